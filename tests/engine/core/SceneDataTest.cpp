/*
 * Loads scenes from JSON and checks what the world holds afterwards, or which errors were logged.
 * A probe component with many kinds of field is registered by name, so that scene files can fill
 * it and the tests can compare the values. Further tests cover template instances, children built
 * on activation, rejected files and numbers, and the replacing or adding of scenes. Immediate
 * loads can be checked at once, while queued and asynchronous ones need the world to step first. A
 * shared journal records the order of component calls and is cleared before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Probe.h"
#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Register.h"

using namespace engine;

namespace {

enum class Gun { Sniper = 0, Rifle = 1, RPG = 2 };
// Scene data knows this struct as "Damage", the name given at registration, not by its C++ name.
struct Hit {
    float damage = 0;
    float force = 0;
};

// Target for the loader, with plain values, an enum, lists, a nested struct, a template and
// references to objects, transforms and components. The defaults differ from what the tests
// expect, so a field the loader skipped shows up.
class FieldProbe : public Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string title;
    Vec3 offset{0, 0, 0};
    Color tint;
    Gun gun = Gun::Sniper;
    std::vector<int> list;
    Ref<GameObject> target;
    Ref<Transform> targetTransform;
    Ref<FieldProbe> peer;
    TemplateRef spawn;
    Hit damage;
    std::vector<Ref<GameObject>> targets;
    // Registered with a lower limit of 0, unlike the other fields, so that a number that fits the
    // type can still be refused.
    float size = 0;
};

// Ties the names used in scene files to members. The enum and the struct are registered first,
// ahead of the component whose fields use them.
void RegisterFieldProbe() {
    RegisterEnum<Gun>({{"Sniper", 0}, {"Rifle", 1}, {"RPG", 2}});
    RegisterStruct<Hit>("Damage").Field("damage", &Hit::damage).Field("force", &Hit::force);
    RegisterComponent<FieldProbe>("FieldProbe")
        .Field("count", &FieldProbe::count)
        .Field("speed", &FieldProbe::speed)
        .Field("flag", &FieldProbe::flag)
        .Field("title", &FieldProbe::title)
        .Field("offset", &FieldProbe::offset)
        .Field("tint", &FieldProbe::tint)
        .Field("gun", &FieldProbe::gun)
        .Field("list", &FieldProbe::list)
        .Field("target", &FieldProbe::target)
        .Field("targetTransform", &FieldProbe::targetTransform)
        .Field("peer", &FieldProbe::peer)
        .Field("spawn", &FieldProbe::spawn)
        .Field("damage", &FieldProbe::damage)
        .Field("targets", &FieldProbe::targets)
        .Field("size", &FieldProbe::size, AtLeast(0));
}

}  // namespace

class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::RegisterProbe();
        RegisterFieldProbe();
        // The journal is shared between tests, and some compare its whole text, so entries from an
        // earlier test would break them.
        coretest::Journal().clear();
    }
    testing_support::TestWorld w;
};

TEST_F(SceneData, EveryFieldKindIsSetByName) {
    ASSERT_TRUE(w->LoadSceneNow("core_fields"));
    GameObject* holder = w->Find("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->tag(), "Player");
    EXPECT_EQ(holder->layer(), 2);
    EXPECT_NEAR(holder->transform()->eulerAngles().y, 90, 1e-3);
    auto* p = holder->GetComponent<FieldProbe>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    // The spelling and the trailing space belong to the value: text arrives exactly as written.
    EXPECT_EQ(p->title, "MISSISON ");
    EXPECT_EQ(p->offset, Vec3(1, 2, 3));
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(p->gun, Gun::Rifle);
    EXPECT_EQ(p->list, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->name(), "Child");
    // A reference reaches an inactive object, although World::Find would not return it.
    EXPECT_FALSE(p->target->activeSelf());
    // A Transform reference leads to the component on the very object that the GameObject
    // reference names.
    EXPECT_EQ(p->targetTransform.get(), p->target->transform());
    ASSERT_TRUE(p->peer);
    EXPECT_EQ(p->peer->gameObject()->name(), "Other");
    ASSERT_TRUE(p->spawn);
    EXPECT_FLOAT_EQ(p->damage.damage, 20);
    EXPECT_FLOAT_EQ(p->damage.force, 500);
}

TEST_F(SceneData, TemplateInstancesResolveInsideThemselvesAndTakeOverrides) {
    ASSERT_TRUE(w->LoadSceneNow("core_fields"));
    GameObject* s = w->Find("Soldier 1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->tag(), "EnemyBody");
    EXPECT_EQ(s->transform()->position(), Vec3(5, 0, 0));
    auto* rootProbe = s->GetComponent<FieldProbe>();
    auto* modelProbe = s->transform()->Find("Model")->gameObject()->GetComponent<FieldProbe>();
    EXPECT_EQ(rootProbe->count, 1);
    EXPECT_EQ(modelProbe->count, 9);
    // The root points at its model and the model back at its root, so references inside an
    // instance work in both directions, whichever object is made first.
    EXPECT_EQ(rootProbe->target.get(), modelProbe->gameObject());
    EXPECT_EQ(modelProbe->target.get(), s);
    // The instance's longer list of references replaces the template's one.
    ASSERT_EQ(rootProbe->targets.size(), 3u);
    // Holder and Child are objects of the scene, so a list given on an instance can reach outside
    // that instance.
    EXPECT_EQ(rootProbe->targets[0]->name(), "Holder");
    EXPECT_EQ(rootProbe->targets[2]->name(), "Child");

    // Two instances made at run time are independent of each other.
    auto* holder = w->Find("Holder")->GetComponent<FieldProbe>();
    GameObject* a = w->Instantiate(holder->spawn, {1, 0, 0}, Quat(1, 0, 0, 0));
    GameObject* b = w->Instantiate(holder->spawn, {2, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    // Each copy's target must be its own child. If the references were shared, both would lead to
    // the same object and one of these two checks would fail.
    EXPECT_EQ(a->GetComponent<FieldProbe>()->target->transform()->parent(), a->transform());
    EXPECT_EQ(b->GetComponent<FieldProbe>()->target->transform()->parent(), b->transform());
    // Copies a live object instead of a template; the result is called plain "Soldier", with
    // nothing added to mark it as a copy.
    GameObject* clone = w->Instantiate(a, {3, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Soldier");
}

// An environment among many builds its geometry only when it is switched on: the others cost
// nothing but their roots, and references into the held-back part resolve once it is built.
TEST_F(SceneData, HeldBackChildrenAreBuiltWhenTheirObjectFirstBecomesActive) {
    ASSERT_TRUE(w->LoadSceneNow("core_held"));
    GameObject* a = w->Find("EnvA");
    ASSERT_EQ(a, nullptr);  // inactive: Find sees active objects only
    std::vector<GameObject*> roots;
    // The scene's root list includes inactive objects, which makes it the way to reach the
    // environments here.
    for (GameObject* r : w->activeScene()->roots) roots.push_back(r);
    ASSERT_EQ(roots.size(), 2u);
    a = roots[0];
    GameObject* geometry = a->transform()->Find("Geometry")->gameObject();
    // Only the children are held back. Geometry itself exists from the start, so a reference to it
    // resolves before anything below it is built.
    EXPECT_EQ(a->GetComponent<FieldProbe>()->target.get(), geometry);
    EXPECT_TRUE(geometry->hasPendingChildren());
    EXPECT_EQ(geometry->transform()->children().size(), 0u);

    a->SetActive(true);
    EXPECT_EQ(geometry->transform()->children().size(), 0u);  // Geometry itself is still off
    // The children are built inside this call, since the next line finds them without a frame in
    // between.
    geometry->SetActive(true);
    ASSERT_EQ(geometry->transform()->children().size(), 3u);
    EXPECT_FALSE(geometry->hasPendingChildren());
    GameObject* crate = geometry->transform()->Find("Crate")->gameObject();
    GameObject* leaf = geometry->transform()->Find("Inner/Leaf")->gameObject();
    // A nested held-back part resolves in the same template, back into what was built before it.
    EXPECT_EQ(crate->GetComponent<FieldProbe>()->target.get(), leaf->transform()->parent()->gameObject());
    EXPECT_EQ(leaf->GetComponent<FieldProbe>()->target.get(), crate);
    EXPECT_EQ(geometry->transform()->Find("Guard/Model")->gameObject()->GetComponent<FieldProbe>()->count, 7);
    // Awake and OnEnable run during the activation, one object after the other, and nothing else
    // does; Start waits for the next frame.
    EXPECT_EQ(coretest::JournalText(), "Crate.Awake Crate.OnEnable Leaf.Awake Leaf.OnEnable");
    w->Frame(1.0f / 60);
    EXPECT_NE(coretest::JournalText().find("Leaf.Start"), std::string::npos);

    // Off and on again: built once.
    geometry->SetActive(false);
    geometry->SetActive(true);
    EXPECT_EQ(geometry->transform()->children().size(), 3u);
    // The other environment was never switched on and holds nothing yet.
    EXPECT_EQ(roots[1]->transform()->Find("Geometry")->children().size(), 0u);
}

// A scene that must fail to load, with the pieces of text that the log must contain. Their order
// does not matter.
struct ErrorCase {
    const char* scene;
    std::vector<std::string> mustContain;
};

// Adds a parameter to the fixture above, so the failing loads run with the same registered types
// and a fresh world.
class SceneErrors : public SceneData, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneErrors, LoadFailsWithMessageNamingFileObjectAndField) {
    // A good scene is loaded first; the failed single load must leave it in place.
    ASSERT_TRUE(w->LoadSceneNow("core_second"));
    // Messages from the good load are dropped, so only the failing one can supply the expected
    // text.
    Log::ClearCaptured();
    EXPECT_FALSE(w->LoadSceneNow(GetParam().scene));
    std::string all;
    // The lines are joined before the search, so the file, object and field may be named in one
    // message or spread over several.
    for (auto& l : Log::Captured()) all += l.text + "\n";
    for (const auto& needle : GetParam().mustContain) EXPECT_NE(all.find(needle), std::string::npos) << needle << " in " << all;
    EXPECT_NE(w->Find("Second"), nullptr);
    // Objects are counted after a frame, so anything the failed load had left waiting would have
    // had its chance to join or go.
    w.Step();
    EXPECT_EQ(w->objects().size(), 1u);  // nothing half-built left behind
}

// Each row runs as a test of its own. Objects are named by their path from the root, as 'A/B', and
// component fields as 'FieldProbe.count'. The malformed and the missing scene fail before any
// object is known, so those rows ask only for the file and the reason.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneErrors,
    ::testing::Values(
        ErrorCase{"core_err_malformed", {"core_err_malformed.json", "malformed JSON"}},
        ErrorCase{"core_err_unknown_field", {"core_err_unknown_field.json", "object 'A/B'", "field 'FieldProbe.cout'", "unknown field"}},
        ErrorCase{"core_err_wrong_type", {"core_err_wrong_type.json", "object 'A/B'", "field 'FieldProbe.count'", "expected an integer, got a string"}},
        ErrorCase{"core_err_broken_ref", {"core_err_broken_ref.json", "object 'A/B'", "field 'FieldProbe.target'", "no object at path 'A/Nope'"}},
        ErrorCase{"core_err_unknown_type", {"core_err_unknown_type.json", "object 'A'", "unknown component type 'NoSuchThing'"}},
        ErrorCase{"core_err_missing_template", {"core_err_missing_template.json", "field 'template'", "no_such_template"}},
        ErrorCase{"core_err_bad_enum", {"core_err_bad_enum.json", "FieldProbe.gun", "unknown value 'Cannon'"}},
        ErrorCase{"core_err_bad_override", {"core_err_bad_override.json", "object 'S/Model'", "FieldProbe.count", "expected an integer"}},
        ErrorCase{"core_err_held_ref", {"core_err_held_ref.json", "object 'A/B'", "buildWhenActive", "template content"}},
        ErrorCase{"core_missing_scene", {"scenes/core_missing_scene.json", "scene not found"}}));

// Numbers outside what a field can hold are errors naming the field, never wrapped or cast blindly.
TEST_F(SceneData, OutOfRangeNumbersAndDeepNestingAreErrorsNamingTheField) {
    const auto dir = testing_support::MakeTempDir("sniper-range");
    std::filesystem::create_directories(dir / "scenes");
    // SetSearchPath takes the whole list, so the current roots are copied and the new folder is
    // added to them.
    auto roots = Assets::SearchPath();
    roots.push_back(dir);
    Assets::SetSearchPath(roots);
    // Wraps the given fields into a scene with a single object called A. The probe helper below
    // goes one level further and puts its field on a FieldProbe of that object.
    auto object = [](const std::string& fields) {
        return R"({"objects": [{"name": "A", )" + fields + "}]}";
    };
    auto probe = [&](const std::string& field) { return object(R"("components": [{"type": "FieldProbe", )" + field + "}]"); };
    std::string deep = R"({"name": "N"})";
    // Built from the inside out: each pass makes the text so far the only child of a new object,
    // giving 20000 levels. The loader has to refuse this with a message instead of running out of
    // stack.
    for (int i = 0; i < 20000; ++i) deep = R"({"name": "N", "children": [)" + deep + "]}";
    // Several values would look harmless if merely cut to 32 bits: 4294967299 is 2^32 + 3 and
    // would read as 3, 4294967296 would become 0, which is Gun::Sniper, and 18446744073709551615
    // would become -1. 1e300 fits a double but not a float, so the field refuses it, while 1e999
    // does not even fit a double and already fails as JSON. The size of -2147483648 is a valid
    // float and fails only on the field's lower limit.
    struct Case { std::string name, text; std::vector<std::string> mustContain; } cases[] = {
        {"huge_float_int", probe(R"("count": 1e308)"), {"object 'A'", "FieldProbe.count", "out of range"}},
        {"wrapping_int", probe(R"("count": 4294967299)"), {"FieldProbe.count", "out of range"}},
        {"int64_min", probe(R"("count": -9223372036854775808)"), {"FieldProbe.count", "out of range"}},
        {"uint64_max", probe(R"("count": 18446744073709551615)"), {"FieldProbe.count", "out of range"}},
        {"enum_too_big", probe(R"("gun": 4294967296)"), {"FieldProbe.gun", "out of range"}},
        {"float_too_big", probe(R"("speed": 1e300)"), {"FieldProbe.speed", "out of range"}},
        {"vector_too_big", probe(R"("offset": [0, 1e300, 0])"), {"FieldProbe.offset", "out of range"}},
        {"negative_size", probe(R"("size": -2147483648)"), {"FieldProbe.size", "below the least allowed"}},
        {"layer_int64_min", object(R"("layer": -9223372036854775808)"), {"object 'A'", "field 'layer'", "0-31"}},
        {"position_too_big", object(R"("position": [1e300, 0, 0])"), {"field 'position'", "out of range"}},
        {"number_beyond_double", probe(R"("speed": 1e999)"), {"malformed JSON"}},
        {"deep_children", R"({"objects": [)" + deep + "]}", {"malformed JSON", "nested deeper"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the load reads it.
        std::ofstream(dir / "scenes" / (c.name + ".json")) << c.text;
        Log::ClearCaptured();
        EXPECT_FALSE(w->LoadSceneNow(c.name));
        std::string all;
        for (auto& l : Log::Captured()) all += l.text + "\n";
        EXPECT_NE(all.find(c.name + ".json"), std::string::npos) << all;
        for (const auto& needle : c.mustContain) EXPECT_NE(all.find(needle), std::string::npos) << needle << " in " << all;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(SceneData, SingleLoadKeepsSurvivorsAndReplacesTheRest) {
    ASSERT_TRUE(w->LoadSceneNow("core_survivor"));
    w.Step();
    // Held as Ref because the load destroys one of them: a Ref then reads as empty, where a plain
    // pointer would dangle.
    Ref<GameObject> keeper(w->Find("Keeper")), level(w->Find("Level"));
    // The load is only requested here; the step below carries it out.
    w->LoadScene("core_second");
    w.Step();
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(level);
    EXPECT_NE(w->Find("Second"), nullptr);
    ASSERT_NE(w->activeScene(), nullptr);
    EXPECT_EQ(w->activeScene()->name, "core_second");
}

namespace {
// A "first created wins" slot, as long-lived game components keep them.
class SlotHolder : public Component {
public:
    static inline Ref<SlotHolder> instance;
    // Takes the slot only if it reads empty, so a later holder never pushes out one that is still
    // alive.
    void Awake() override {
        if (!instance) instance = this;
    }
};
}  // namespace

// The slot is static and outlives the scene. If it still seemed filled when the new holder awoke,
// that holder would not claim it, and the slot would be empty once the old object was gone.
TEST_F(SceneData, SlotsOfTheUnloadedSceneReadEmptyWhenTheNextSceneAwakes) {
    RegisterComponent<SlotHolder>("SlotHolder");
    ASSERT_TRUE(w->LoadSceneNow("core_slot"));
    // Kept only to compare addresses; after the second load it must not be followed.
    SlotHolder* first = SlotHolder::instance.get();
    ASSERT_NE(first, nullptr);
    w->LoadScene("core_slot");
    w.Step();
    ASSERT_TRUE(SlotHolder::instance);
    EXPECT_NE(SlotHolder::instance.get(), first);
    EXPECT_EQ(SlotHolder::instance->gameObject()->scene(), w->activeScene()->handle);
}

TEST_F(SceneData, AsyncAdditiveLoadCompletesOnALaterFrame) {
    ASSERT_TRUE(w->LoadSceneNow("core_survivor"));
    uint64_t requestedAt = w->time().frameCount;
    // Zero stands for "not called yet"; the callback overwrites it with the frame count.
    uint64_t completedAt = 0;
    bool ok = false;
    bool awakeBeforeCallback = false;
    w->LoadSceneAsync("core_second", LoadSceneMode::Additive, [&](bool success) {
        ok = success;
        completedAt = w->time().frameCount;
        // Looked up inside the callback, because afterwards the journal could no longer tell which
        // of the two came first.
        awakeBeforeCallback = coretest::JournalText().find("second.Awake") != std::string::npos;
    });
    w.Step();
    EXPECT_EQ(completedAt, 0u);
    EXPECT_EQ(w->Find("Second"), nullptr);
    w.Step();
    EXPECT_TRUE(ok);
    // The load may not finish in the frame right after the request: asked for at count 0, it would
    // be too early at 1 and passes from 2 on.
    EXPECT_GT(completedAt, requestedAt + 1);
    EXPECT_TRUE(awakeBeforeCallback);
    EXPECT_NE(w->Find("Level"), nullptr);  // additive: the first scene stays
    EXPECT_EQ(w->scenes().size(), 3u);      // both scenes and the survivors
}

TEST_F(SceneData, AsyncLoadOfABrokenSceneReportsFailure) {
    bool called = false, ok = true;
    // Both flags start opposite to what is expected, so a callback that never ran cannot pass. Two
    // steps are given because an asynchronous load does not complete in the first.
    w->LoadSceneAsync("core_err_broken_ref", LoadSceneMode::Additive, [&](bool s) { called = true; ok = s; });
    w.Step(2);
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
}
