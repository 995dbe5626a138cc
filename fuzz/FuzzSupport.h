#pragma once
// What every fuzz target shares: one headless world with every type registered, built once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace fuzz {

// The world the targets build into; content/ is on its search path.
engine::World& SharedWorld();
// A fresh private folder for this process (removed at exit).
const std::filesystem::path& ScratchDir();
inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
