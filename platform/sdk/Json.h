#pragma once
// Member order matters in the logs (parameters are reported in the order they were given).
#include <nlohmann/json.hpp>

namespace sdk {
using Json = nlohmann::ordered_json;
}  // namespace sdk
