/*
 * Reads typed values out of one JSON object. Each getter looks its key up through Find, checks the
 * stored type and falls back to the caller's default, so a missing key and a wrongly typed one
 * look alike unless GetType is asked.
 */
#include "sdk/remote/RuntimeConfig.h"

#include <climits>

namespace sdk::remote {

const Json* RuntimeConfig::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

bool RuntimeConfig::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::vector<std::string> RuntimeConfig::GetKeys() const {
    std::vector<std::string> keys;
    // key() works on object iterators, so values_ has to be a JSON object.
    for (auto it = values_.begin(); it != values_.end(); ++it) keys.push_back(it.key());
    return keys;
}

ConfigValueType RuntimeConfig::GetType(const std::string& key) const {
    const Json* v = Find(key);
    if (!v) return ConfigValueType::Missing;
    if (v->is_boolean()) return ConfigValueType::Bool;
    // Integers are tested first because is_number() is true for them too. A null value counts as
    // present and ends up as Json.
    if (v->is_number_integer()) return ConfigValueType::Int;
    if (v->is_number()) return ConfigValueType::Float;
    if (v->is_string()) return ConfigValueType::String;
    return ConfigValueType::Json;
}

bool RuntimeConfig::GetBool(const std::string& key, bool defaultValue) const {
    const Json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

int RuntimeConfig::GetInt(const std::string& key, int defaultValue) const {
    const Json* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    // Unsigned values are compared as unsigned, so a huge one cannot turn negative on the way:
    // 2147483648, one above INT_MAX, yields the default.
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(u) : defaultValue;
    }
    auto i = v->get<std::int64_t>();
    return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : defaultValue;
}

float RuntimeConfig::GetFloat(const std::string& key, float defaultValue) const {
    const Json* v = Find(key);
    // Whole numbers are accepted too: a stored 3 reads as 3.0, while GetInt refuses a stored 3.0.
    return v && v->is_number() ? v->get<float>() : defaultValue;
}

std::string RuntimeConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

std::string RuntimeConfig::GetJson(const std::string& key, const std::string& defaultValue) const {
    const Json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_object() || v->is_array()) return v->dump();
    return defaultValue;
}

}  // namespace sdk::remote
