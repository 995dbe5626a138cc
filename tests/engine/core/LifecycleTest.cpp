/*
 * Checks when component callbacks run, using probes that write to a shared text journal. Each test
 * builds a small hierarchy in its own world, changes activation, parents or time scale, then steps
 * frames and compares the journal or counters with the expected order. Activation callbacks fire
 * at once, while Start, Update and destruction wait for a step, so where the steps sit between the
 * changes is part of what is tested.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "TestWorld.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::Journal;
using coretest::JournalText;
using coretest::Probe;

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::RegisterProbe();
        // The journal is static and outlives the world, so entries of an earlier test would
        // otherwise show up in this one.
        Journal().clear();
    }
    testing_support::TestWorld w;
};

TEST_F(Lifecycle, AwakeWaitsForFirstActivationAndOnEnableRunsEachTime) {
    GameObject* obj = w->CreateObject("a");
    obj->SetActive(false);
    obj->AddComponent<Probe>();
    w.Step();
    EXPECT_EQ(JournalText(), "");
    obj->SetActive(true);
    EXPECT_EQ(JournalText(), "a.Awake a.OnEnable");
    // Three updates run here, but the probe journals just the first, so the count is checked
    // separately below.
    w.Step(3);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(JournalText(), "a.Awake a.OnEnable a.Start a.Update a.OnDisable a.OnEnable");
    EXPECT_EQ(obj->GetComponent<Probe>()->updates, 3);
}

TEST_F(Lifecycle, StartOnceBeforeFirstUpdateEvenAcrossReactivation) {
    GameObject* obj = w->CreateObject("a");
    auto* p = obj->AddComponent<Probe>();
    w.Step();
    obj->SetActive(false);
    obj->SetActive(true);
    w.Step();
    int starts = 0;
    for (auto& e : Journal()) starts += e == "a.Start";
    EXPECT_EQ(starts, 1);
    // One update per step: toggling between the steps costs none.
    EXPECT_EQ(p->updates, 2);
}

TEST_F(Lifecycle, SubtreeActivationRunsInHierarchyOrder) {
    GameObject* root = w->CreateObject("root");
    root->SetActive(false);
    GameObject* a = w->CreateObject("a", root->transform());
    GameObject* a1 = w->CreateObject("a1", a->transform());
    GameObject* b = w->CreateObject("b", root->transform());
    // Probes are added in the reverse of hierarchy order, so the two orders give different texts.
    // Under the inactive root none of them awakes yet.
    b->AddComponent<Probe>();
    a1->AddComponent<Probe>();
    a->AddComponent<Probe>();
    root->AddComponent<Probe>();
    root->SetActive(true);
    w.Step();
    // Updates run in creation order; activation and Start follow the hierarchy.
    EXPECT_EQ(JournalText(),
              "root.Awake root.OnEnable a.Awake a.OnEnable a1.Awake a1.OnEnable b.Awake b.OnEnable "
              "root.Start a.Start a1.Start b.Start b.Update a1.Update a.Update root.Update");
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotStarted) {
    GameObject* obj = w->CreateObject("a");
    obj->SetActive(false);
    auto* p = obj->AddComponent<Probe>();
    // Awake depends on the object being active; OnEnable and Start also need the component
    // enabled.
    p->setEnabled(false);
    obj->SetActive(true);
    w.Step(2);
    EXPECT_EQ(JournalText(), "a.Awake");
    p->setEnabled(true);
    w.Step();
    EXPECT_EQ(JournalText(), "a.Awake a.OnEnable a.Start a.Update");
}

TEST_F(Lifecycle, DestructionIsDeferredAndEveryRefReadsEmpty) {
    GameObject* obj = w->CreateObject("a");
    GameObject* child = w->CreateObject("child", obj->transform());
    auto* p = obj->AddComponent<Probe>();
    Ref<GameObject> objRef(obj), childRef(child);
    Ref<Probe> probeRef(p);
    Ref<Transform> tRef(child->transform());
    w.Step();
    w->Destroy(obj);
    EXPECT_TRUE(objRef);  // still there until the end of the frame
    w.Step();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(tRef);
    // The child carries no probe, so the last entry comes from the parent.
    EXPECT_EQ(Journal().back(), "a.OnDestroy");
    w->Destroy(objRef.get());  // destroying the gone object again is harmless
    w.Step();
}

TEST_F(Lifecycle, DelayedDestructionRunsInGameTime) {
    GameObject* obj = w->CreateObject("a");
    Ref<GameObject> ref(obj);
    w->Destroy(obj, 1.0f);
    w->time().timeScale = 0.5f;
    // 1.5 s at half speed is 0.75 s of game time, short of the 1 s delay; 0.6 s more makes 1.05 s.
    w.StepSeconds(1.5);
    EXPECT_TRUE(ref);
    w.StepSeconds(0.6);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPoseAndFollowsActivation) {
    GameObject* a = w->CreateObject("a");
    a->transform()->setPosition({10, 0, 0});
    a->transform()->setEulerAngles({0, 90, 0});
    GameObject* b = w->CreateObject("b");
    b->transform()->setPosition({10, 0, 5});
    b->AddComponent<Probe>();
    w.Step();
    b->transform()->SetParent(a->transform());
    EXPECT_NEAR(glm::length(b->transform()->position() - Vec3(10, 0, 5)), 0, 1e-4);
    EXPECT_NEAR(b->transform()->localPosition().x, -5, 1e-4);  // a faces +X, so +Z in the world is to its left
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(Journal().back(), "b.OnDisable");
    b->transform()->SetParent(nullptr);
    // Its own active flag was never cleared, so leaving the inactive parent is enough to enable it
    // again.
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(Journal().back(), "b.OnEnable");
    EXPECT_EQ(w->Find("b"), b);
}

TEST_F(Lifecycle, FrameOrderPutsFixedUpdateBeforeUpdateAndScalesWithTime) {
    GameObject* obj = w->CreateObject("a");
    auto* p = obj->AddComponent<Probe>();
    w.StepSeconds(1.0);
    // About 50 fixed steps of 0.02 s fit in one second; the tolerance allows for one step at the
    // edge.
    EXPECT_NEAR(p->fixedUpdates, 50, 1);
    w->time().timeScale = 0;
    int before = p->fixedUpdates;
    w.Step(30);
    EXPECT_EQ(p->fixedUpdates, before);
    // Frames still run at zero time scale, so 30 more come on top of those of the first second.
    EXPECT_GT(p->updates, 60);
}

TEST_F(Lifecycle, FindByNameTagAndType) {
    GameObject* a = w->CreateObject("enemy");
    a->setTag("EnemyBody");
    GameObject* b = w->CreateObject("hidden");
    b->setTag("EnemyBody");
    b->AddComponent<Probe>();
    b->SetActive(false);
    EXPECT_EQ(w->FindWithTag("EnemyBody"), a);
    // Both objects carry the tag, but the inactive one is skipped.
    EXPECT_EQ(w->FindGameObjectsWithTag("EnemyBody").size(), 1u);
    EXPECT_EQ(w->Find("hidden"), nullptr);
    EXPECT_EQ(w->FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(w->FindObjectOfType<Probe>(true), nullptr);
}
