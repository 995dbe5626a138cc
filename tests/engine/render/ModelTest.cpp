#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneError.h"

using namespace engine;

namespace {

TEST(Model, LoadsItsPartsMaterialsAndBounds) {
    auto m = Model::Load(std::filesystem::path(SNIPER_CONTENT_DIR) / "models" / "soldier_legs.gltf", "soldier_legs");
    ASSERT_TRUE(m);
    std::vector<std::string> names;
    for (const ModelPart& p : m->parts) {
        names.push_back(p.name);
        EXPECT_EQ(p.material, "vertex_colour");
        EXPECT_FLOAT_EQ(p.baseColor.r, 1.0f);
        EXPECT_NEAR(p.roughness, 0.9f, 1e-6);
        EXPECT_EQ(p.indices.size() % 3, 0u);
        EXPECT_FALSE(p.vertices.empty());
    }
    for (const char* want : {"Legs", "Boots", "Belt", "Hips", "Knees"})
        EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;
    // A part model fills the unit box of the collider it stands in for.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(m->boundsMin[i], -0.52f);
        EXPECT_LE(m->boundsMax[i], 0.52f);
    }
    EXPECT_GT(m->boundsMax.y - m->boundsMin.y, 0.95f);
    EXPECT_FALSE(m->placeholder);
    // Boots are darker than the trousers: vertex colours come through.
    auto part = [&](const char* n) { return *std::find_if(m->parts.begin(), m->parts.end(), [&](auto& p) { return p.name == n; }); };
    EXPECT_LT(part("Boots").vertices[0].color.r, part("Legs").vertices[0].color.r);
}

struct BadFile {
    const char* file;
    const char* says;
};

class BrokenModel : public ::testing::TestWithParam<BadFile> {};

TEST_P(BrokenModel, IsAnErrorNamingTheFileAndDrawsAsThePlaceholder) {
    const auto path = std::filesystem::path(SNIPER_FIXTURES_DIR) / "models" / GetParam().file;
    try {
        Model::Load(path, "x");
        FAIL() << "loaded a broken file";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
    testing_support::TestWorld tw;  // fixtures on the search path, the log captured
    const std::string name = path.stem().string();
    auto m = Model::Get(name, "object 'Crate'");
    EXPECT_TRUE(m->placeholder);
    EXPECT_TRUE(Log::CapturedContains(name + ".gltf")) << "the error names the file";
    EXPECT_TRUE(Log::CapturedContains("object 'Crate'"));
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenModel,
                         ::testing::Values(BadFile{"broken.gltf", "not a readable glTF"},
                                           BadFile{"garbage.gltf", "not a readable glTF"},
                                           BadFile{"bad_indices.gltf", "past the vertices"},
                                           BadFile{"missing.gltf", "no such model file"}),
                         [](const auto& info) { return std::filesystem::path(info.param.file).stem().string(); });

// The scene loads and shows the fault: a magenta box where the model should be.
TEST(Model, SceneWithAMissingModelStillDrawsAPlaceholder) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 96, 64, &why);
    if (!r) GTEST_SKIP() << "no GL context here: " << why;
    tw->CreateObject("Lighting")->AddComponent<RenderSettings>()->ambientLight = {1, 1, 1, 1};
    GameObject* cam = tw->CreateObject("Camera");
    cam->transform()->setPosition({0, 0, -3});
    cam->AddComponent<Camera>();
    GameObject* box = tw->CreateObject("Crate");
    auto* mr = box->AddComponent<MeshRenderer>();
    mr->model = "no_such_model";
    tw.Step(1);
    render_test::Pixels px = render_test::Grab(*r);
    Vec4 c = px.At(0.5f, 0.5f);
    EXPECT_GT(c.x, 0.7f);
    EXPECT_LT(c.y, 0.2f);
    EXPECT_GT(c.z, 0.7f);
    EXPECT_TRUE(Log::CapturedContains("no_such_model.gltf"));
    EXPECT_TRUE(Log::CapturedContains("Crate"));
}

// A figure a few pixels tall is drawn as its parts' boxes: far fewer triangles, still drawn.
TEST(Model, AFarAwayModelIsDrawnAsItsPartsBoxes) {
    RegisterRenderTypes();
    auto frame = [](float distance, int* triangles) {
        testing_support::TestWorld tw;
        std::string why;
        RenderService* r = render_test::AddRenderer(tw.world(), 160, 120, &why);
        if (!r) return render_test::Pixels{};
        auto* env = tw->CreateObject("Lighting")->AddComponent<RenderSettings>();
        env->ambientLight = {1, 1, 1, 1};
        env->fog = false;
        GameObject* cam = tw->CreateObject("Camera");
        cam->transform()->setPosition({0, 0, -distance});
        cam->AddComponent<Camera>()->farClipPlane = distance * 2;
        auto* mr = tw->CreateObject("Head")->AddComponent<MeshRenderer>();
        mr->model = "soldier_head";
        mr->castShadows = false;
        tw.Step(1);
        *triangles = r->stats().triangles;
        return render_test::Grab(*r);
    };
    int nearTris = 0, farTris = 0;
    render_test::Pixels nearPx = frame(4, &nearTris);
    if (nearPx.width == 0) GTEST_SKIP() << "no GL context here";
    render_test::Pixels farPx = frame(150, &farTris);
    EXPECT_GT(nearTris, 60);
    EXPECT_LE(farTris, nearTris / 2);
    EXPECT_GT(farTris, 0) << "still drawn";
    int covered = 0;
    for (float dx : {-0.01f, 0.0f, 0.01f})
        for (float dy : {-0.01f, 0.0f, 0.01f}) covered += farPx.At(0.5f + dx, 0.5f + dy) != nearPx.At(0.02f, 0.02f);
    EXPECT_GT(covered, 0) << "in the middle of the picture";
}

}  // namespace
