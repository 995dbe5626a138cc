/*
 * Checks that broken controller and clip JSON is refused with a precise error, and that good
 * assets load by name with their references resolved. The two broken-input tests push tables of
 * small documents through Parse and compare the file, field and text of the SceneError that comes
 * back. The last test goes through Assets instead, so it needs the fixtures that the TestWorld
 * member puts within reach.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"

using namespace engine;

namespace {

// One rejected document and the error it must cause. The field is compared whole, the message only
// as a substring, so the wording around it may change but a path such as states[0].clip may not.
struct BadFile {
    const char* json;
    const char* field;    // the field the error must name
    const char* message;  // a part of the error text
};

class AnimAssets : public ::testing::Test {
protected:
    void SetUp() override { RegisterAnimTypes(); }
    testing_support::TestWorld w;  // puts the fixtures on the asset search path
};

TEST_F(AnimAssets, BrokenControllersNameTheFileAndField) {
    // Give each row a single fault: Parse reports by throwing, so a second fault could be the one
    // that gets named. Indexes in the paths count from 0. A fault of a whole object, such as a
    // transition with neither conditions nor an exit time, is reported at the object's own path,
    // transitions[0].
    const BadFile cases[] = {
        {R"({"states": []})", "states", "at least one state"},
        {R"({"states": [{"name": "A", "clip": "no_such_clip"}]})", "states[0].clip", "no_such_clip"},
        {R"({"states": [{"name": "A", "speedd": 1}]})", "states[0].speedd", "unknown field"},
        {R"({"parameters": [{"name": "p", "type": "double"}], "states": [{"name": "A"}]})", "parameters[0].type",
         "unknown parameter type"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "transitions[0].to",
         "no state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "transitions[0]",
         "conditions or an exit time"},
        {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}],
             "transitions": [{"from": "Any State", "to": "A", "conditions": [{"parameter": "f", "mode": "If"}]}]})",
         "transitions[0].conditions[0].mode", "bool and trigger"},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "n", "mode": "Greater"}]}]})",
         "transitions[0].conditions[0].threshold", "missing"},
        {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "defaultState", "no state 'Z'"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // "ctl.json" is just the label that must come back from e.file(); the JSON itself
            // comes from the table.
            AnimatorController::Parse(nlohmann::json::parse(c.json), "ctl.json", "ctl");
            // Reached only if Parse did not throw. ADD_FAILURE does not leave the test, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.file(), "ctl.json");
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimAssets, BrokenClipsNameTheFileAndField) {
    // Where two values conflict, the path shows which one is blamed: with key times 0.5 then 0.2
    // it is the later key, keys[1]. The last row has a component in place of a property, and such
    // a track must also name a field.
    const BadFile cases[] = {
        {R"({"loop": true})", "length", "missing"},
        {R"({"length": 0})", "length", "above 0"},
        {R"({"length": 1, "events": [{"time": 2, "function": "F"}]})", "events[0].time", "clip length"},
        {R"({"length": 1, "events": [{"time": 0.5, "function": "F", "int": 1, "string": "x"}]})", "events[0]",
         "at most one argument"},
        {R"({"length": 1, "tracks": [{"path": "A", "property": "colour", "keys": [[0, 1]]}]})", "tracks[0].property",
         "unknown property"},
        {R"({"length": 1, "tracks": [{"path": "A", "property": "position", "keys": [[0, [1, 2]]]}]})",
         "tracks[0].keys[0]", "3 numbers"},
        {R"({"length": 1, "tracks": [{"path": "A", "property": "active", "keys": [[0.5, true], [0.2, false]]}]})",
         "tracks[0].keys[1]", "ascending"},
        {R"({"length": 1, "tracks": [{"path": "A", "component": "Image", "keys": [[0, 1]]}]})", "tracks[0].field",
         "missing"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            AnimationClip::Parse(nlohmann::json::parse(c.json), "clip.json", "clip");
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& e) {
            // Only a SceneError is caught here. A syntax error in a row's JSON throws a different
            // type, which escapes the loop and fails the test.
            EXPECT_EQ(e.file(), "clip.json");
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimAssets, ControllersLoadByNameWithTheirClips) {
    auto c = Assets::Load<AnimatorController>("anim_soldier");
    ASSERT_EQ(c->states.size(), 4u);
    EXPECT_EQ(c->states[c->defaultState].name, "Idle");
    // States refer to each other by index: defaultState and the result of FindState both subscript
    // the states vector.
    const AnimatorState& fire = c->states[c->FindState("Fire")];
    // Fatal on purpose, because the next line dereferences the clip.
    ASSERT_TRUE(fire.clip);
    EXPECT_EQ(fire.clip->name, "anim_fire");
    EXPECT_FLOAT_EQ(fire.length(), 0.5f);
    // The speed parameter is stored in the form FindParameter returns, not as the name written in
    // the file.
    EXPECT_EQ(fire.speedParameter, c->FindParameter("RifleFireRate"));
    EXPECT_EQ(c->anyStateTransitions.size(), 2u);
    // Events are kept in time order whatever the file's order.
    auto beat = Assets::Load<AnimationClip>("anim_beat");
    ASSERT_EQ(beat->events.size(), 2u);
    EXPECT_LT(beat->events[0].time, beat->events[1].time);
}

}  // namespace
