// The models the content names: every one is a file that loads, and a mission's colour override
// of a template's renderer still tints the model drawn there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../engine/render/RenderTestKit.h"
#include "app/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneBuilder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Every "model" a renderer (or an override of one) names, with the first file naming it.
void CollectModels(const nlohmann::json& j, const std::string& file, std::map<std::string, std::string>& out) {
    // Goes through the whole tree depth first, since overrides can nest a renderer at any depth;
    // strings, numbers and other plain values end the descent.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Empty names are passed over here. emplace leaves an existing entry alone, so a model
            // keeps the first file that named it, and meeting the same key again during the
            // descent changes nothing.
            if (it.key() == "model" && it->is_string() && !it->get<std::string>().empty())
                out.emplace(it->get<std::string>(), file);
            if (it.key() == "MeshRenderer" && it->is_object() && it->contains("model"))
                out.emplace((*it)["model"].get<std::string>(), file);
            CollectModels(*it, file, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectModels(e, file, out);
    }
}

// Gathers the names from both folders first and loads each model once, however many files use it.
TEST(ContentModels, EveryModelNamedInScenesAndTemplatesLoads) {
    std::map<std::string, std::string> models;
    for (const char* dir : {"scenes", "templates"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(SNIPER_CONTENT_DIR) / dir)) {
            if (e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            CollectModels(nlohmann::json::parse(in), e.path().string(), models);
        }
    // An empty map would let the loop below pass without loading anything.
    ASSERT_FALSE(models.empty());
    for (const auto& [name, file] : models) {
        SCOPED_TRACE(name + " (named in " + file + ")");
        // A name maps straight to a file: "building_walls" is models/building_walls.gltf.
        const fs::path path = fs::path(SNIPER_CONTENT_DIR) / "models" / (name + ".gltf");
        ASSERT_TRUE(fs::exists(path)) << path;
        std::shared_ptr<const Model> m;
        // A file that cannot be loaded is expected to throw, and the assertion reports that under
        // the traced name instead of ending the loop with a bare exception.
        ASSERT_NO_THROW(m = Model::Load(path, name));
        ASSERT_FALSE(m->parts.empty());
        size_t triangles = 0;
        // Three indices make a triangle, so a part with 36 indices adds 12.
        for (const ModelPart& p : m->parts) triangles += p.indices.size() / 3;
        EXPECT_GT(triangles, 0u);
        EXPECT_GT(m->boundingRadius, 0.0f);
    }
}

// A building whose walls a mission paints red through the template's overrides, and one painted
// blue: each model is drawn in its mission's colour.
TEST(ContentModels, AnOverriddenColourTintsTheModel) {
    // The scene text below names its components by string, so the types are registered before it
    // is parsed and built.
    app::RegisterAllTypes();
    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 128, 64, &why);
    if (!r) GTEST_SKIP() << "no GL context here: " << why;
    auto* env = tw->CreateObject("Lighting")->AddComponent<RenderSettings>();
    // Full white ambient light, with tone mapping and shadows off, keeps the picture close to the
    // authored colours, so simple channel limits can tell red from blue.
    env->ambientLight = {1, 1, 1, 1};
    env->toneMapping = false;
    env->shadows = false;
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"template": "props/Building", "name": "Red", "position": [-3, 0, 10], "scale": [5, 5, 5],
         "overrides": {"Walls": {"MeshRenderer": {"color": "#ff0000"}}}},
        {"template": "props/Building", "name": "Blue", "position": [3, 0, 10], "scale": [5, 5, 5],
         "overrides": {"Walls": {"MeshRenderer": {"color": "#0000ff"}}}}]})");
    auto desc = SceneBuilder::ParseSceneJson("tint", scene, "tint.json");
    for (const auto& root : desc->roots) {
        GameObject* b = tw->Instantiate(root);
        ASSERT_TRUE(b);
        Transform* t = b->transform()->Find("Walls");
        ASSERT_TRUE(t) << b->name();
        GameObject* walls = t->gameObject();
        // The override gives a colour and no model, so the name expected here has to come from the
        // template.
        EXPECT_EQ(walls->GetComponent<MeshRenderer>()->model, "building_walls") << "the override keeps the model";
    }
    GameObject* cam = tw->CreateObject("Camera");
    cam->transform()->setPosition({0, 2.5f, 0});
    cam->AddComponent<Camera>()->fieldOfView = 60;
    tw.Step(1);
    // The two sample points are fractions of the picture, equally far left and right of the
    // middle, to match the buildings at x = -3 and x = 3.
    render_test::Pixels px = render_test::Grab(*r);
    // High on the walls, above the windows.
    const Vec4 red = px.At(0.3f, 0.36f), blue = px.At(0.7f, 0.36f);
    // The gap between the limits leaves room for shading and texture, yet an untinted grey wall
    // fails, since its channels are nearly equal, and so do swapped colours.
    EXPECT_GT(red.x, 0.5f);
    EXPECT_LT(red.y, 0.2f);
    EXPECT_LT(red.z, 0.2f);
    EXPECT_GT(blue.z, 0.5f);
    EXPECT_LT(blue.x, 0.2f);
    EXPECT_LT(blue.y, 0.2f);
}

}  // namespace
