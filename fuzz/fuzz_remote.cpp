// A set of remote config values as the server could send them: every key read the ways the
// game reads them (typed getters, JSON text, and the remote number parsers on the text).
#include "FuzzSupport.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"
#include "mediation/RemoteText.h"
#include "sdk/remote/RuntimeConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json values;
    try {
        values = engine::Assets::ParseJson(fuzz::Text(data, size), "fuzz-remote.json");
    } catch (const engine::SceneError&) {
        return 0;
    }
    if (!values.is_object()) return 0;
    const sdk::remote::RuntimeConfig config(values);
    for (const std::string& key : config.GetKeys()) {
        (void)config.GetType(key);
        (void)config.GetBool(key, true);
        (void)config.GetInt(key, 7);
        (void)config.GetFloat(key, 0.5f);
        const std::string text = config.GetString(key, "x");
        (void)config.GetJson(key, "{}");
        std::string reason;
        if (auto f = ParseRemoteFloat(text, &reason)) (void)RemoteText(*f);
        (void)ParseRemoteInt(text, &reason);
    }
    return 0;
}
