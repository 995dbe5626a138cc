/*
 * Builds one lighting asset from a JSON file; the context carries the file and field names that an
 * error reports.
 */
#include "mission/LightSettingsCostum.h"

#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/LoadContext.h"

std::shared_ptr<const LightSettingsCostum> LightSettingsCostum::Load(const std::filesystem::path& path,
                                                                     const std::string& name) {
    const nlohmann::json j = engine::Assets::ReadJson(path);
    engine::LoadContext ctx(engine::World::current());
    ctx.file = path.string();
    auto asset = std::make_shared<LightSettingsCostum>();
    asset->name = name;
    // This test comes first because operator[] on a const json must not be given a missing key.
    if (!j.is_object() || !j.contains("EvnLightSettings")) ctx.Fail("expected an object with \"EvnLightSettings\"");
    ctx.field = "EvnLightSettings";
    engine::ReadField(j["EvnLightSettings"], asset->EvnLightSettings, ctx);
    // Work postponed during the read finishes before the asset is handed out.
    ctx.RunDeferred();
    return asset;
}
