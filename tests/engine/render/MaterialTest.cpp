/*
 * Writes small material files into a temporary directory and loads them through Material::Load.
 * One test checks the values and fallbacks of good files, the other the SceneError raised for bad
 * ones. The fixture creates the directory before a test and deletes it afterwards, so files
 * written by one test are not seen by the next.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <fstream>

#include "TestWorld.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneError.h"

using namespace engine;

namespace {

class MaterialFiles : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::MakeTempDir("render-material"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& name, const std::string& json) {
        auto p = dir / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller can load it.
        std::ofstream(p) << json;
        return p;
    }
    std::filesystem::path dir;
};

TEST_F(MaterialFiles, ReadsColoursTextureAndSkyGradient) {
    const uint8_t px[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
    // The image must exist before the material that names it is loaded. The last argument is the
    // row stride: 2 pixels of 4 bytes are 8.
    ASSERT_TRUE(stbi_write_png((dir / "stripe.png").string().c_str(), 2, 1, 4, px, 8));
    auto m = Material::Load(Write("ground.json", R"({"color": "#80402080", "texture": "stripe.png", "tiling": [4, 2],
                                                     "unlit": true, "emission": [0.1, 0.2, 0.3]})"),
                            "ground");
    // Hex 80 is 128, so the channel becomes 128 / 255, about 0.502.
    EXPECT_NEAR(m->color.r, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(m->color.a, 128 / 255.0f, 1e-6f);
    ASSERT_TRUE(m->texture);
    EXPECT_EQ(m->texture->width, 2);
    EXPECT_EQ(m->texture->pixels[4 * 1 + 2], 255);  // second pixel blue, top row first
    EXPECT_EQ(m->texture->pixels[4 * 1 + 3], 128);
    EXPECT_EQ(m->tiling, Vec2(4, 2));
    EXPECT_TRUE(m->unlit);
    EXPECT_FLOAT_EQ(m->emission.b, 0.3f);

    auto sky = Material::Load(Write("sky.json", R"({"skyTop": [0, 0, 1], "skyBottom": "#ffffff"})"), "sky");
    // Colours given without alpha, as three numbers or six hex digits, come out with alpha 1.
    EXPECT_EQ(sky->skyTop, (Color{0, 0, 1, 1}));
    EXPECT_EQ(sky->skyBottom, (Color{1, 1, 1, 1}));
    auto flat = Material::Load(Write("flat.json", R"({"color": [0.5, 0.6, 0.7]})"), "flat");
    EXPECT_EQ(flat->skyTop, flat->color) << "a plain colour is a flat sky";
    EXPECT_EQ(flat->skyBottom, flat->color);
}

struct BadMaterial {
    const char* json;
    const char* field;
};

// Covers a misspelt key, wrong value types, a colour that is too short and textures that cannot be
// used. An unknown key is an error too, so a typing mistake does not silently leave the default in
// place.
TEST_F(MaterialFiles, ErrorsNameTheFileAndField) {
    const BadMaterial cases[] = {{R"({"colour": [1, 0, 0]})", "colour"},
                                 {R"({"color": "red"})", "color"},
                                 {R"({"color": [1, 0]})", "color"},
                                 {R"({"unlit": 1})", "unlit"},
                                 {R"({"texture": "../secret.png"})", "texture"},
                                 {R"({"texture": "missing.png"})", "texture"}};
    for (const auto& c : cases) {
        auto p = Write("bad.json", c.json);
        try {
            Material::Load(p, "bad");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SceneError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
