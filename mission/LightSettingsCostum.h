#pragma once
// An environment's lighting asset: lighting/<name>.json on the asset search path.
//   {"EvnLightSettings": {"SkyBoxMat": "sky_dusk", "SkyBoxColorIntensity": 1.1,
//     "SunSettingsRed": {"SunColor": [1,0.6,0.5,1], "SunColorIntensity": 0.8}, ...,
//     "IsFogOn": true, "FogColor": [0.7,0.7,0.8,1], "FogStart": 20, "FogEnd": 160,
//     "Exposure": 1.0, "Shadows": true}}
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"

struct MySunSettigns {
    engine::Color SunColor{1, 1, 1, 1};
    float SunColorIntensity = 1.0f;
};

struct MyLightSettings {
    std::shared_ptr<const engine::Material> SkyBoxMat;  // null: keep the scene's sky
    float SkyBoxColorIntensity = 1.0f;
    MySunSettigns SunSettingsRed, SunSettingsBlue, SunSettingsYellow;
    bool IsFogOn = false;
    engine::Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float FogStart = 0.0f;
    float FogEnd = 300.0f;
    float Exposure = 1.0f;  // light before the tone curve: below 1 for glaring sand and snow
    bool Shadows = true;    // the sun casts shadows
};

struct LightSettingsCostum {
    std::string name;
    MyLightSettings EvnLightSettings;

    // Throws SceneError naming the file and field on bad data.
    static std::shared_ptr<const LightSettingsCostum> Load(const std::filesystem::path& path, const std::string& name);
};
