/*
 * Reads SDK keys and ad unit ids from a JSON file into a struct of strings. Load parses the whole
 * file and then fetches each entry through Text, so one bad entry does not stop the rest. Get
 * locates the file, calls Load and keeps the result for later callers.
 */
#include "mediation/MediationSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace {

// Reads one text entry by its dotted path; the value itself never reaches the log.
std::string Text(const nlohmann::json& root, const std::string& file, const std::string& section, const std::string& key) {
    const std::string name = section + "." + key;
    auto s = root.find(section);
    if (s == root.end() || !s->is_object()) {
        engine::Log::Error("mediation settings '" + file + "': section '" + section + "' is missing");
        return {};
    }
    auto v = s->find(key);
    // A number or null counts as missing too, because get<std::string>() would throw on it.
    if (v == s->end() || !v->is_string()) {
        engine::Log::Error("mediation settings '" + file + "': '" + name + "' is missing or not a text");
        return {};
    }
    return v->get<std::string>();
}

// The braces fill AdMobUnitIds by position, so this order must match the struct's members; swapped
// lines would still compile.
AdMobUnitIds Units(const nlohmann::json& root, const std::string& file, const std::string& section) {
    return {Text(root, file, section, "banner"), Text(root, file, section, "squareBanner"),
            Text(root, file, section, "interstitial"), Text(root, file, section, "rewarded"),
            Text(root, file, section, "appOpen")};
}

}  // namespace

MediationSettings MediationSettings::Load(const std::filesystem::path& file) {
    MediationSettings s;
    const std::string name = file.string();
    nlohmann::json root;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("mediation settings '" + name + "': cannot open the file");
        return s;
    }
    try {
        std::stringstream ss;
        ss << in.rdbuf();
        root = nlohmann::json::parse(ss.str());
    } catch (const std::exception& e) {
        engine::Log::Error("mediation settings '" + name + "': not valid JSON: " + e.what());
        return s;
    }
    // Text such as [1] is valid JSON but has no sections. Stopping here gives one clear message
    // instead of one for each entry.
    if (!root.is_object()) {
        engine::Log::Error("mediation settings '" + name + "': expected an object");
        return s;
    }
    s.maxSdkKey = Text(root, name, "max", "sdkKey");
    s.maxInterstitialAdUnitId = Text(root, name, "max", "interstitialAdUnitId");
    s.maxRewardedAdUnitId = Text(root, name, "max", "rewardedAdUnitId");
    s.maxBannerAdUnitId = Text(root, name, "max", "bannerAdUnitId");
    s.maxMRecAdUnitId = Text(root, name, "max", "mrecAdUnitId");
    s.admob = Units(root, name, "admob");
    s.admobTest = Units(root, name, "admobTest");
    s.gameAnalyticsGameKey = Text(root, name, "gameAnalytics", "gameKey");
    s.gameAnalyticsSecretKey = Text(root, name, "gameAnalytics", "secretKey");
    s.pingAddress = Text(root, name, "connectivity", "pingAddress");
    return s;
}

const MediationSettings& MediationSettings::Get() {
    // The lambda runs on the first call only. A failed load is kept as well, so a file added or
    // corrected later is not seen until the next start.
    static const MediationSettings settings = [] {
        auto path = engine::Assets::Locate("sdk", "settings", ".json");
        if (path.empty()) {
            engine::Log::Error("mediation settings: sdk/settings.json is not on the content path");
            return MediationSettings{};
        }
        return Load(path);
    }();
    return settings;
}
