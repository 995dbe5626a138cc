#pragma once
// Scene-wide lighting: ambient light, exposure, sun shadows, distance fog and the sky (which
// fades into the fog colour at the horizon). A scene carries it as a
// RenderSettings component; game code reads and changes the settings in use at run time through
// RenderSettings::Active() (a level applying its lighting asset, for instance).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"

namespace engine {

struct RenderEnvironment {
    Color ambientLight{0.5f, 0.5f, 0.5f, 1.0f};
    float ambientIntensity = 1.0f;     // multiplies ambientLight
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;     // linear fog, distances along the view direction
    float fogEndDistance = 300.0f;
    std::shared_ptr<const Material> skybox;  // when set, its sky gradient is the sky
    Color skyTopColor{0.33f, 0.55f, 0.86f, 1.0f};     // without a skybox material
    Color skyBottomColor{0.74f, 0.84f, 0.94f, 1.0f};
    bool toneMapping = true;           // lit colours through a filmic curve (off: plain clamp)
    float exposure = 1.0f;             // scales light before the filmic tone curve
    bool shadows = true;               // the sun (the strongest directional light that asks) casts them
    float shadowDistance = 90.0f;      // metres of view covered by the sun's shadow map

    Color SkyTop() const { return skybox ? skybox->skyTop : skyTopColor; }
    Color SkyBottom() const { return skybox ? skybox->skyBottom : skyBottomColor; }
};

class RenderSettings : public Component, public RenderEnvironment {
public:
    // The settings in use in the current world: the most recently enabled RenderSettings
    // component, or, when the world has none, one default set shared by the process (changes to
    // it last until ResetDefaults). Scenes that set lighting should carry the component.
    static RenderEnvironment& Active();
    static RenderEnvironment& Active(const World& world);
    static void ResetDefaults();

    void OnEnable() override;
    void OnDisable() override;
    ~RenderSettings() override;

private:
    bool registered_ = false;
};

}  // namespace engine
