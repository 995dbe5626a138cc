/*
 * Reads the two analytics keys from one JSON file. Load finds and parses the file and Text picks
 * each entry; a missing file, a parse error or a bad entry is logged and leaves empty strings, so
 * the caller still gets a struct.
 */
#include "analytics/AnalyticsSettings.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace {

// The value itself never reaches the log, only its name.
std::string Text(const nlohmann::json& root, const std::string& file, const char* section, const char* key) {
    // Names the entry in the log, as in "adjust.appToken".
    const std::string name = std::string(section) + "." + key;
    auto s = root.find(section);
    if (s != root.end() && s->is_object()) {
        auto v = s->find(key);
        // An empty text counts as present and is returned without a log line.
        if (v != s->end() && v->is_string()) return v->get<std::string>();
    }
    engine::Log::Error("analytics settings '" + file + "': '" + name + "' is missing or not a text");
    return {};
}

}  // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::string& name) {
    AnalyticsSettings s;
    const auto path = engine::Assets::Locate("sdk", name, ".json");
    if (path.empty()) {
        engine::Log::Error("analytics settings: sdk/" + name + ".json is not on the content path");
        return s;
    }
    nlohmann::json root;
    try {
        root = engine::Assets::ReadJson(path);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("analytics settings: ") + e.what());
        return s;
    }
    if (!root.is_object()) {
        engine::Log::Error("analytics settings '" + path.string() + "': expected an object");
        return s;
    }
    // Both entries are read whichever client asks, so a missing Adjust token is also logged when
    // AppMetrica loads its key.
    s.appMetricaApiKey = Text(root, path.string(), "appmetrica", "apiKey");
    s.adjustAppToken = Text(root, path.string(), "adjust", "appToken");
    return s;
}
