/*
 * Checks which settings and lights the renderer would use, without drawing anything.
 * RenderSettings::Active chooses among the components of the world and falls back to shared
 * defaults, so the first test follows its answer as objects are added, deactivated and destroyed.
 * Light::DrawnLights picks and orders the lights of a world.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

TEST(RenderSettingsActive, LastEnabledComponentWinsThenTheDefaults) {
    RegisterRenderTypes();
    // The defaults outlive a single world, so values left by an earlier test are cleared before
    // they are read.
    RenderSettings::ResetDefaults();
    testing_support::TestWorld w;
    RenderEnvironment& none = RenderSettings::Active();
    EXPECT_FALSE(none.fog);

    auto* level = w->CreateObject("Level")->AddComponent<RenderSettings>();
    auto* extra = w->CreateObject("Extra")->AddComponent<RenderSettings>();
    // Addresses are compared, not values: Active must return the component itself, so that writing
    // through it changes that component.
    EXPECT_EQ(&RenderSettings::Active(), static_cast<RenderEnvironment*>(extra));
    RenderSettings::Active().fog = true;  // as a level applying its lighting asset does
    EXPECT_TRUE(extra->fog);
    extra->gameObject()->SetActive(false);
    EXPECT_EQ(&RenderSettings::Active(), static_cast<RenderEnvironment*>(level));
    w->Destroy(level->gameObject());
    // The destroyed level is looked for after a step. `extra` still exists but is inactive, so no
    // component is left to choose.
    w.Step();
    EXPECT_EQ(&RenderSettings::Active(), &none);
    EXPECT_FALSE(RenderSettings::Active().fog) << "a destroyed scene's lighting does not leak into the defaults";

    // A skybox material decides the sky colours.
    auto sky = std::make_shared<Material>();
    sky->skyTop = {0, 0, 1, 1};
    sky->skyBottom = {1, 1, 1, 1};
    RenderEnvironment env;
    env.skybox = sky;
    EXPECT_EQ(env.SkyTop(), (Color{0, 0, 1, 1}));
    env.skybox.reset();
    // Without a skybox the environment's own colour applies again.
    EXPECT_EQ(env.SkyTop(), env.skyTopColor);
}

// The lights are created out of order of strength, so the expected list shows sorting and not
// creation order. The point light is left out although its 5.0 is the highest intensity. Among the
// rest 1.0, 0.9 and 0.6 win; once the 0.9 light is disabled, the 0.2 one moves up into third
// place.
TEST(DrawnLights, StrongestThreeDirectionalOnes) {
    RegisterRenderTypes();
    testing_support::TestWorld w;
    auto add = [&](float intensity, LightType type = LightType::Directional) {
        auto* l = w->CreateObject("Light")->AddComponent<Light>();
        l->intensity = intensity;
        l->type = type;
        return l;
    };
    Light* a = add(0.2f);
    Light* b = add(1.0f);
    add(5.0f, LightType::Point);
    Light* c = add(0.6f);
    Light* d = add(0.9f);
    add(0.0f);
    std::vector<Light*> drawn = Light::DrawnLights(w.world());
    EXPECT_EQ(drawn, (std::vector<Light*>{b, d, c}));
    d->setEnabled(false);
    EXPECT_EQ(Light::DrawnLights(w.world()), (std::vector<Light*>{b, c, a}));
}

}  // namespace
