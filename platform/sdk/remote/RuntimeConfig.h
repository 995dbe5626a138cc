#pragma once
// The fetched configuration, read by key with a default. A value of another type than the read
// asks for yields the default; GetType tells the caller what the key holds, so that a wrongly
// typed value can be reported.
#include <string>
#include <vector>

#include "sdk/Json.h"

namespace sdk::remote {

enum class ConfigValueType { Missing, Bool, Int, Float, String, Json };

class RuntimeConfig {
public:
    RuntimeConfig() = default;
    explicit RuntimeConfig(Json values) : values_(std::move(values)) {}

    bool HasKey(const std::string& key) const;
    std::vector<std::string> GetKeys() const;
    ConfigValueType GetType(const std::string& key) const;

    bool GetBool(const std::string& key, bool defaultValue = false) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;  // whole numbers that fit an int
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    // The JSON text of an object or array value, or a text value as it stands (it may not parse).
    std::string GetJson(const std::string& key, const std::string& defaultValue = "{}") const;

private:
    const Json* Find(const std::string& key) const;
    Json values_ = Json::object();
};

}  // namespace sdk::remote
