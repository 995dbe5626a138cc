#pragma once
// The saved progress store of the current world, as game code reads and writes it.
#include <string>

#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"

namespace engine::Prefs {
inline int GetInt(const std::string& key, int defaultValue = 0) { return World::current().store().GetInt(key, defaultValue); }
inline float GetFloat(const std::string& key, float defaultValue = 0.0f) {
    return World::current().store().GetFloat(key, defaultValue);
}
inline void SetInt(const std::string& key, int value) { World::current().store().SetInt(key, value); }
inline void SetFloat(const std::string& key, float value) { World::current().store().SetFloat(key, value); }
}  // namespace engine::Prefs
