/*
 * Checks how glTF models are read, refused and drawn. Model::Load reads one file by its path and
 * throws a SceneError for a fault, while Model::Get looks a model up by name and answers a fault
 * with a logged error and a placeholder. The broken files therefore go through both: first Load,
 * for the words or the field of the error, then Get, for the placeholder and the log, with a
 * TestWorld alive to capture it. The last two tests draw a frame offscreen and are skipped where
 * there is no GL context.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "RenderTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Assets.h"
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
        // The unit box runs from -0.5 to 0.5 on each axis, so a part may stick out by 0.02.
        EXPECT_GE(m->boundsMin[i], -0.52f);
        EXPECT_LE(m->boundsMax[i], 0.52f);
    }
    // The two limits above would also pass a model that is far too small, so its height must fill
    // at least 0.95 of the box.
    EXPECT_GT(m->boundsMax.y - m->boundsMin.y, 0.95f);
    EXPECT_FALSE(m->placeholder);
    // Boots are darker than the trousers: vertex colours come through.
    auto part = [&](const char* n) { return *std::find_if(m->parts.begin(), m->parts.end(), [&](auto& p) { return p.name == n; }); };
    // The first vertex stands for its whole part. The red of every base colour was checked to be 1
    // above, so the difference has to come from the vertices.
    EXPECT_LT(part("Boots").vertices[0].color.r, part("Legs").vertices[0].color.r);
}

// A broken fixture and the words that its error must contain.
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
    // Get takes the name without its extension: broken.gltf is asked for as "broken", and the log
    // must still give the full file name.
    const std::string name = path.stem().string();
    auto m = Model::Get(name, "object 'Crate'");
    EXPECT_TRUE(m->placeholder);
    EXPECT_TRUE(Log::CapturedContains(name + ".gltf")) << "the error names the file";
    EXPECT_TRUE(Log::CapturedContains("object 'Crate'"));
}

// The last argument names each case after its file. GoogleTest allows just letters, digits and
// underscores there, so the extension is cut off: bad_indices.gltf runs as bad_indices.
INSTANTIATE_TEST_SUITE_P(Files, BrokenModel,
                         ::testing::Values(BadFile{"broken.gltf", "not a readable glTF"},
                                           BadFile{"garbage.gltf", "not a readable glTF"},
                                           BadFile{"bad_indices.gltf", "past the vertices"},
                                           BadFile{"missing.gltf", "no such model file"}),
                         [](const auto& info) { return std::filesystem::path(info.param.file).stem().string(); });

// Structurally broken models, each one field of a good model changed: every reference and byte
// range is checked before anything is read, so none reads outside its buffer (offsets near 2^64
// included) or passes without a word. Each is an error naming the file and the field, and the
// renderer draws the placeholder for it.
TEST(Model, EveryBrokenReferenceOrByteRangeIsAnErrorNamingTheField) {
    using nlohmann::json;
    const auto good = std::filesystem::path(SNIPER_CONTENT_DIR) / "models" / "soldier_cap.gltf";
    const json base = json::parse(std::ifstream(good));
    // One fault: `change` edits a copy of the good model, and `field` is the JSON path that the
    // error must carry, with array positions in brackets.
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        const char* field;
        const char* readerSays = nullptr;  // the glTF reader itself refuses it, in these words
    };
    // The first offset is 2^64 - 4: adding a length of 4 or more in 64 bits wraps round to a small
    // number, which a plain "offset + length <= size" would accept. The field named is where the
    // check fails, which need not be the one edited: a count too large for its view is reported at
    // the accessor's byteOffset, and a colour count of 35 at the primitive's COLOR_0, since it is
    // wrong just in comparison with the other attributes.
    const Case cases[] = {
        {"offset_wraps", [](json& j) { j["accessors"][0]["byteOffset"] = 18446744073709551612ull; }, "accessors[0].byteOffset"},
        {"offset_past_view", [](json& j) { j["accessors"][0]["byteOffset"] = 4; }, "accessors[0].byteOffset"},
        {"offset_unaligned", [](json& j) { j["accessors"][3]["byteOffset"] = 1; }, "accessors[3].byteOffset"},
        {"count_past_view", [](json& j) { j["accessors"][1]["count"] = 4000000000ull; }, "accessors[1].byteOffset"},
        {"count_zero", [](json& j) { j["accessors"][1]["count"] = 0; }, "accessors[1].count"},
        {"accessor_view_missing", [](json& j) { j["accessors"][2]["bufferView"] = 99; }, "accessors[2].bufferView"},
        {"component_type_unknown", [](json& j) { j["accessors"][0]["componentType"] = 5130; }, "accessors[0].componentType"},
        {"accessor_sparse",
         [](json& j) {
             j["accessors"][0]["sparse"] = {{"count", 1},
                                            {"indices", {{"bufferView", 3}, {"componentType", 5123}}},
                                            {"values", {{"bufferView", 0}}}};
         },
         "accessors[0].sparse"},
        {"view_buffer_missing", [](json& j) { j["bufferViews"][1]["buffer"] = 3; }, "bufferViews[1].buffer"},
        {"view_past_buffer", [](json& j) { j["bufferViews"][2]["byteLength"] = 3000; }, "bufferViews[2].byteOffset"},
        {"view_offset_wraps", [](json& j) { j["bufferViews"][2]["byteOffset"] = 18446744073709551000ull; }, "bufferViews[2].byteOffset"},
        {"view_stride_odd", [](json& j) { j["bufferViews"][0]["byteStride"] = 6; }, "", "`byteStride' must be the multiple of 4"},
        {"view_stride_short", [](json& j) { j["bufferViews"][0]["byteStride"] = 8; }, "bufferViews[0].byteStride"},
        {"material_missing", [](json& j) { j["meshes"][0]["primitives"][0]["material"] = 2; }, "meshes[0].primitives[0].material"},
        {"indices_missing", [](json& j) { j["meshes"][0]["primitives"][0]["indices"] = 99; }, "", "indices accessor out of bounds"},
        {"indices_not_integers", [](json& j) { j["meshes"][0]["primitives"][0]["indices"] = 1; }, "meshes[0].primitives[0].indices"},
        {"position_missing", [](json& j) { j["meshes"][1]["primitives"][0]["attributes"]["POSITION"] = 42; },
         "meshes[1].primitives[0].attributes.POSITION"},
        {"position_wrong_type", [](json& j) { j["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 2; },
         "meshes[0].primitives[0].attributes.POSITION"},
        {"normal_short", [](json& j) { j["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 3; },
         "meshes[0].primitives[0].attributes.NORMAL"},
        {"colour_count_differs", [](json& j) { j["accessors"][2]["count"] = 35; }, "meshes[0].primitives[0].attributes.COLOR_0"},
        {"node_mesh_missing", [](json& j) { j["nodes"][1]["mesh"] = 7; }, "nodes[1].mesh"},
        {"node_child_missing", [](json& j) { j["nodes"][0]["children"] = {5}; }, "nodes[0].children[0]"},
        {"node_scale_huge", [](json& j) { j["nodes"][0]["scale"] = {1e300, 1, 1}; }, "nodes[0].scale"},
        {"scene_node_missing", [](json& j) { j["scenes"][0]["nodes"] = {0, 9}; }, "scenes[0].nodes[1]"},
        {"default_scene_missing", [](json& j) { j["scene"] = 3; }, "scene"},
        {"buffer_outside_folder", [](json& j) { j["buffers"][0]["uri"] = "../../../../../../etc/hostname"; }, "",
         "is outside the model's folder"},
        {"buffer_from_a_device", [](json& j) { j["buffers"][0]["uri"] = "/dev/zero"; }, "", "not found"},
    };
    const auto dir = testing_support::MakeTempDir("sniper-models");
    std::filesystem::create_directories(dir / "models");
    testing_support::TestWorld tw;
    auto roots = Assets::SearchPath();
    // The temporary folder goes in front of the existing roots, so that Get finds the files
    // written below by name.
    roots.insert(roots.begin(), dir);
    Assets::SetSearchPath(roots);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that the faults do not add up.
        json j = base;
        c.change(j);
        const auto path = dir / "models" / (std::string(c.name) + ".gltf");
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before Load opens it.
        std::ofstream(path) << j.dump();
        try {
            Model::Load(path, c.name);
            // Unlike FAIL, this does not return from the test, so the remaining cases still run
            // and the folder is removed at the end.
            ADD_FAILURE() << "loaded a broken model";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.file(), path.string());
            EXPECT_EQ(e.field(), c.field) << e.what();
            if (c.readerSays) {
                EXPECT_NE(std::string(e.what()).find(c.readerSays), std::string::npos) << e.what();
            }
        }
        // Emptied here so that the file name found in the log below comes from Get and not from
        // anything logged earlier.
        Log::ClearCaptured();
        EXPECT_TRUE(Model::Get(c.name, "object 'Crate'")->placeholder);
        EXPECT_TRUE(Log::CapturedContains(std::string(c.name) + ".gltf"));
    }
    std::filesystem::remove_all(dir);
}

// The scene loads and shows the fault: a magenta box where the model should be.
TEST(Model, SceneWithAMissingModelStillDrawsAPlaceholder) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 96, 64, &why);
    if (!r) GTEST_SKIP() << "no GL context here: " << why;
    // Full ambient light shows the box in its own colour although the scene has no sun.
    tw->CreateObject("Lighting")->AddComponent<RenderSettings>()->ambientLight = {1, 1, 1, 1};
    GameObject* cam = tw->CreateObject("Camera");
    cam->transform()->setPosition({0, 0, -3});
    cam->AddComponent<Camera>();
    GameObject* box = tw->CreateObject("Crate");
    auto* mr = box->AddComponent<MeshRenderer>();
    // Setting the name raises no error here; the fault shows in the frame and in the log after the
    // step.
    mr->model = "no_such_model";
    tw.Step(1);
    render_test::Pixels px = render_test::Grab(*r);
    Vec4 c = px.At(0.5f, 0.5f);
    // Magenta is high red and blue with little green. The limits leave room for shading, yet a
    // grey or white pixel fails on green.
    EXPECT_GT(c.x, 0.7f);
    EXPECT_LT(c.y, 0.2f);
    EXPECT_GT(c.z, 0.7f);
    EXPECT_TRUE(Log::CapturedContains("no_such_model.gltf"));
    EXPECT_TRUE(Log::CapturedContains("Crate"));
}

// A figure a few pixels tall is drawn as its parts' boxes: far fewer triangles, still drawn.
TEST(Model, AFarAwayModelIsDrawnAsItsPartsBoxes) {
    RegisterRenderTypes();
    // Every call builds a world of its own, so the triangle count and the picture belong to that
    // distance alone. Without a renderer it returns empty pixels, whose width of 0 makes the test
    // skip.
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
        // The far plane moves with the camera, 8 m at a distance of 4 and 300 m at 150, so the
        // head is never clipped away and a lower count has to come from the simpler drawing.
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
    // At most half the near count: with 100 triangles up close, no more than 50 may be drawn from
    // afar.
    EXPECT_LE(farTris, nearTris / 2);
    EXPECT_GT(farTris, 0) << "still drawn";
    int covered = 0;
    // The head may cover just a few pixels, so nine points around the centre are tried, 0.01 of
    // the picture apart (1.6 pixels across, 1.2 down). One that differs from the near frame's
    // corner is enough.
    for (float dx : {-0.01f, 0.0f, 0.01f})
        for (float dy : {-0.01f, 0.0f, 0.01f}) covered += farPx.At(0.5f + dx, 0.5f + dy) != nearPx.At(0.02f, 0.02f);
    EXPECT_GT(covered, 0) << "in the middle of the picture";
}

}  // namespace
