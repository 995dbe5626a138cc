// Scene data past the content limits (ContentLimits.h) is refused at load, with an error naming
// the file, the object, the field and the limit, before anything costly is built from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/anim/AnimModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentLimits.h"

using namespace engine;

namespace {

// Joins n copies of item with commas and none at the end, so the result fits between JSON
// brackets: Repeat("null", 3) gives null,null,null. With n = 0 the result is empty.
std::string Repeat(const std::string& item, size_t n) {
    std::string s;
    s.reserve((item.size() + 1) * n);
    for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + item;
    return s;
}

// Gives each test its own temporary asset folder and world. A test writes JSON files with Write,
// loads them by name and searches the log text that LoadFails returns.
class ContentLimits : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterAnimTypes();
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        auto roots = Assets::SearchPath();
        // In front of the existing roots, so the files written here are found first while the
        // other roots stay in the list.
        roots.insert(roots.begin(), dir);
        Assets::SetSearchPath(roots);
        Log::SetCapture(true);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& folder, const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before a load reads it.
        std::ofstream(dir / folder / (name + ".json")) << text;
    }
    // Loads the scene and returns everything logged while doing so.
    std::string LoadFails(const std::string& name) {
        // Messages from an earlier load must go, or they could satisfy the search of the next
        // case.
        Log::ClearCaptured();
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_FALSE(w->LoadSceneNow(name)) << name;
        std::string all;
        for (auto& l : Log::Captured()) all += l.text + "\n";
        return all;
    }

    std::filesystem::path dir = testing_support::MakeTempDir("sniper-limits");
    testing_support::TestWorld w;
};

TEST_F(ContentLimits, SizesPastTheWorldBoundAreErrorsNamingTheFieldAndTheBound) {
    // Puts the fields on an object one level down, so the error has to give the path Dam/Cliff and
    // not just a name.
    auto object = [](const std::string& fields) { return R"({"objects": [{"name": "Dam", "children": [{"name": "Cliff", )" + fields + "}]}]}"; };
    auto collider = [&](const std::string& c) { return object(R"("components": [)" + c + "]"); };
    // The override_scale case sets a huge scale on this template's Mesh child, so values from
    // overrides must meet the same limit as values written directly.
    Write("templates", "limits_block", R"({"name": "Block", "children": [{"name": "Mesh"}]})");
    struct Case {
        std::string name, text, field, bound;
    } cases[] = {
        {"position_2e32", object(R"("position": [0, 4294967296, 0])"), "position", "the world bound"},
        {"position_1e18", object(R"("position": [-1e18, 0, 0])"), "position", "the world bound"},
        {"scale_2e32", object(R"("scale": [20, 34, 4294967296])"), "scale", "the largest scale"},
        {"scale_negative_1e18", object(R"("scale": [-1e18, 1, 1])"), "scale", "the largest scale"},
        {"box_size", collider(R"({"type": "BoxCollider", "size": [1, 4294967296, 1]})"), "BoxCollider.size", "the world bound"},
        {"box_center", collider(R"({"type": "BoxCollider", "center": [1e18, 0, 0]})"), "BoxCollider.center", "the world bound"},
        {"sphere_radius", collider(R"({"type": "SphereCollider", "radius": 1e18})"), "SphereCollider.radius", "the world bound"},
        {"capsule_height", collider(R"({"type": "CapsuleCollider", "height": 4294967296})"), "CapsuleCollider.height", "the world bound"},
        {"override_scale",
         R"({"objects": [{"name": "Dam", "children": [{"template": "limits_block", "name": "Cliff", "overrides": {"Mesh": {"scale": [1, 1e18, 1]}}}]}]})",
         "scale", "the largest scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("scenes", c.name, c.text);
        const std::string all = LoadFails(c.name);
        // The quote after Dam/Cliff is left open so that the path may go on to a deeper object, as
        // with the Mesh child in the override case. The number 10000 is expected for both kinds of
        // bound.
        for (const std::string& needle : {c.name + ".json", std::string("object 'Dam/Cliff"), "field '" + c.field + "'",
                                          "is past " + c.bound, std::string("10000")})
            EXPECT_NE(all.find(needle), std::string::npos) << needle << " in " << all;
    }
    // At the bound itself the scene loads.
    Write("scenes", "at_the_bound", object(R"("position": [10000, -10000, 0], "scale": [10000, 1, 1], "components": [{"type": "BoxCollider", "size": [10000, 1, 1]}])"));
    // The bound is inclusive and holds for both signs. Each value is judged alone: scale 10000 on
    // a box of size 10000 passes, though the product is far larger.
    EXPECT_TRUE(w->LoadSceneNow("at_the_bound"));
}

// Arrays that would cost the builder more than linear time are refused whole, at once.
TEST_F(ContentLimits, HugeArraysAreErrorsNamingTheLimit) {
    const std::string child = R"({"name": "C"})";
    const std::string box = R"({"type": "BoxCollider"})";
    // 4000 children stay under the 4096 one object may hold, so the template is valid by itself.
    // With its root it counts 4001 objects: 12 instances make 48012, while 13 make 52013 and pass
    // the 50000 limit.
    Write("templates", "limits_thousand", R"({"name": "T", "children": [)" + Repeat(child, 4000) + "]}");
    struct Case {
        std::string name, text;
        std::vector<std::string> mustContain;
    } cases[] = {
        {"children_200000", R"({"objects": [{"name": "Root", "children": [)" + Repeat(child, 200000) + "]}]}",
         {"object 'Root'", "field 'children'", "200000 children", "4096 one object may hold"}},
        {"components_200000", R"({"objects": [{"name": "Root", "components": [)" + Repeat(box, 200000) + "]}]}",
         {"object 'Root'", "field 'components'", "200000 components", "64 one object may carry"}},
        {"list_200000",
         R"({"objects": [{"name": "Root", "components": [{"type": "Animation", "clips": [)" + Repeat("null", 200000) + "]}]}]}",
         {"object 'Root'", "field 'Animation.clips'", "200000 entries", "10000 one list field may hold"}},
        {"objects_per_file",
         R"({"objects": [{"name": "Root", "children": [)" +
             Repeat(R"({"name": "Block", "children": [)" + Repeat(child, 4000) + "]}", 13) + "]}]}",
         {"object 'Root'", "field 'children'", "more than 50000 objects"}},
        {"overrides_20000",
         R"({"objects": [{"template": "limits_thousand", "name": "Root", "overrides": {)" +
             [] {
                 // Builds 20000 different keys, "P0" to "P19999", since equal keys in a JSON
                 // object could be merged and counted once.
                 std::string o;
                 for (int i = 0; i < 20000; ++i) {
                     if (i) o += ",";
                     o += "\"P" + std::to_string(i) + "\": {}";
                 }
                 return o;
             }() + "}}]}",
         {"object 'Root'", "field 'overrides'", "20000 overridden objects", "10000 one instance may override"}},
        {"objects_through_templates", R"({"objects": [)" + Repeat(R"({"template": "limits_thousand"})", 13) + "]}",
         {"field 'objects'", "more than 50000 objects", "templates counted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("scenes", c.name, c.text);
        const std::string all = LoadFails(c.name);
        EXPECT_NE(all.find(c.name + ".json"), std::string::npos) << all;
        // The needles carry the limits as plain numbers, so a changed limit needs changed needles
        // as well.
        for (const std::string& needle : c.mustContain) EXPECT_NE(all.find(needle), std::string::npos) << needle << " in " << all;
    }
    // Up to the limits the scene loads.
    Write("scenes", "within", R"({"objects": [{"name": "Root", "components": [)" + Repeat(box, limits::kMaxComponents) +
                                  R"(], "children": [)" + Repeat(child, limits::kMaxChildren) + "]}]}");
    // One object holds the full number of components and of children at once, so the limits
    // themselves are allowed values. The sizes come from the constants, so this scene follows a
    // changed limit by itself.
    EXPECT_TRUE(w->LoadSceneNow("within"));
}

}  // namespace
