// The mission controller: kill counting, the victory and defeat sequences, player damage,
// alerts, head shots and the way on to the next mission.
#include <fstream>

#include "MissionTestWorld.h"
#include "engine/scene/Assets.h"
#include "combat/PlayerMovemet.h"
#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace missiontest {
namespace {

// Holds a controller that has run its first frame without any environment. Both pointers are
// borrowed from the loaded scene, so they must not be used once a test makes that scene reload.
class ControllerTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        // Stored before the load, because the controller takes its mission number from the saved
        // level when it starts: 4 + 1 = 5.
        SetInt("Level", 4);  // mission 5
        c = LoadController();
        ASSERT_TRUE(c);
        player = c->PlayerMovenet_Script.get();
        ASSERT_TRUE(player);
    }
    GameSceneData_Script* c = nullptr;
    PlayerMovemet* player = nullptr;
};

// Calls made in order to a controller whose mission needs three kills.
enum class Call { Kill, Win, Lose };
// A sequence of calls with the state expected after it. The two flags are never both true, since
// the first outcome to arrive decides the mission.
struct KillCase {
    const char* name;
    std::vector<Call> calls;
    int enemiesLeft;
    bool won;  // saved "Level" advanced and the victory screen comes
    bool lost;
};

// Once the mission is over, further calls change nothing. In kill_after_player_died the first kill
// takes 3 to 2, the defeat ends the mission, and the two later kills leave the count at 2. In
// victory_twice the win is called directly, so 3 enemies remain, and the saved level still moves
// on by one step only.
const KillCase kKills[] = {
    {"two_of_three", {Call::Kill, Call::Kill}, 1, false, false},
    {"third_kill_wins", {Call::Kill, Call::Kill, Call::Kill}, 0, true, false},
    {"kill_after_victory", {Call::Kill, Call::Kill, Call::Kill, Call::Kill}, 0, true, false},
    {"kill_after_player_died", {Call::Kill, Call::Lose, Call::Kill, Call::Kill}, 2, false, true},
    {"defeat_after_victory", {Call::Kill, Call::Kill, Call::Kill, Call::Lose}, 0, true, false},
    {"victory_twice", {Call::Win, Call::Win}, 3, true, false},
};

// ControllerTest already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base in a second time.
class KillCounting : public ControllerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillCounting, CountsUntilTheMissionIsOver) {
    const KillCase& k = GetParam();
    c->TotalEnemies = 3;
    for (Call call : k.calls) {
        if (call == Call::Kill) c->CheckForMissionComplete();
        if (call == Call::Win) c->MissionComplete();
        if (call == Call::Lose) c->MissionFailed();
    }
    EXPECT_EQ(c->TotalEnemies, k.enemiesLeft);
    EXPECT_EQ(c->MissionOver, k.won || k.lost);
    // Victory saves the mission just won at once, before any screen.
    EXPECT_EQ(Int("Level"), k.won ? 5 : 4);
    // The saved level counts from 0 and this number from 1, so a win takes them from 4 to 5 and
    // from 5 to 6.
    EXPECT_EQ(c->Level, k.won ? 6 : 5);
    // Long enough for either ending, about 3.3 s for victory and 3 s for defeat, so a screen still
    // hidden here is not merely late.
    w.StepSeconds(4.0);
    EXPECT_EQ(Active("UI/Victory"), k.won);
    EXPECT_EQ(Active("UI/Defeat"), k.lost);
}

INSTANTIATE_TEST_SUITE_P(Table, KillCounting, ::testing::ValuesIn(kKills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, VictoryScreenComesAfterItsWaitsAndHidesTheHud) {
    // The HUD is switched on first, so the zero alpha and cleared flags below are the work of the
    // victory.
    c->PlayerUIToggle(true);
    auto* hud = Get<engine::CanvasGroup>("UI/HUD");
    c->TotalEnemies = 1;
    c->CheckForMissionComplete();
    EXPECT_FLOAT_EQ(hud->alpha, 0);
    EXPECT_FALSE(hud->interactable);
    EXPECT_FALSE(hud->blocksRaycasts);
    EXPECT_FALSE(Get<engine::GraphicRaycaster>("UI/HUD")->enabled());
    // The waits add up to 3.3 s: at 3.2 s the screen must still be hidden, and at 3.4 s it must be
    // up.
    w.StepSeconds(3.2);  // 2.3 s, no key award, 1 s
    EXPECT_FALSE(Active("UI/Victory"));
    w.StepSeconds(0.2);
    EXPECT_TRUE(Active("UI/Victory"));
}

TEST_F(ControllerTest, DefeatScreenComesThreeSecondsLaterAndKeepsTheLevel) {
    c->MissionFailed();
    w.StepSeconds(2.9);
    EXPECT_FALSE(Active("UI/Defeat"));
    w.StepSeconds(0.2);
    EXPECT_TRUE(Active("UI/Defeat"));
    EXPECT_EQ(Int("Level"), 4);
}

TEST_F(ControllerTest, PlayerDamage) {
    struct Case {
        const char* name;
        float health;
        bool invulnerable, over;
        float damage;
        float wantHealth;
        bool flash, dead;
    };
    // A blow that is ignored must not play the flash either. The lethal row takes 20 - 20 = 0 and
    // ends the mission; already_dead starts at 0 and must not end it again. With lethal last, the
    // defeat it sets off cannot disturb another row.
    const Case cases[] = {
        {"hit", 100, false, false, 30, 70, true, false},
        {"invulnerable", 100, true, false, 30, 100, false, false},
        {"already_dead", 0, false, false, 30, 0, false, false},
        {"mission_over", 100, false, true, 30, 100, false, false},
        {"lethal", 20, false, false, 20, 0, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto* flash = Get<engine::Animation>("UI/Hurt");
        // Stops a flash still playing from the row before, which would otherwise pass for this
        // row's own.
        flash->Stop();
        c->MissionOver = k.over;
        player->CurrentHealth = k.health;
        player->IsInvunerable = k.invulnerable;
        c->PlayerHurt(Damage(k.damage, 0));
        EXPECT_FLOAT_EQ(player->CurrentHealth, k.wantHealth);
        EXPECT_EQ(flash->isPlaying(), k.flash);
        EXPECT_EQ(c->MissionOver, k.over || k.dead);
        c->MissionOver = false;
    }
}

TEST_F(ControllerTest, HealthBarFollowsThePlayer) {
    player->CurrentHealth = 25;
    // The bar is brought up to date by the frame, not by the assignment, so one step is needed
    // before reading it.
    w.Step();
    EXPECT_FLOAT_EQ(Get<engine::Image>("UI/HUD/Health")->fillAmount, 0.25f);
}

TEST_F(ControllerTest, AlertShowsForItsDelay) {
    c->AlertText("BOSS MISSION", 2.0f);
    EXPECT_TRUE(Active("UI/Alert"));
    EXPECT_EQ(Get<engine::Text>("UI/Alert/Label")->text, "BOSS MISSION");
    // The checks at 1.9 s and 2.1 s bracket the requested 2 s.
    w.StepSeconds(1.9);
    EXPECT_TRUE(Active("UI/Alert"));
    w.StepSeconds(0.2);
    EXPECT_FALSE(Active("UI/Alert"));
}

TEST_F(ControllerTest, HeadShotCountsAndShowsACopy) {
    c->ShowHeadShot();
    c->ShowHeadShot();
    EXPECT_FLOAT_EQ(c->TotalHeadShots, 2);
    int shown = 0;
    // Counts just the active objects of that name directly under UI, so an inactive one is left
    // out. Two calls without a frame between them must leave two showing, which fails if one
    // object is reused.
    for (engine::Transform* t : Obj("UI")->transform()->children())
        if (t->gameObject()->name() == "HeadShot" && t->gameObject()->activeSelf()) ++shown;
    EXPECT_EQ(shown, 2);
}

TEST_F(ControllerTest, StartHidesTheTouchControlsAndReadsTheMissionNumber) {
    EXPECT_FALSE(Active("UI/Controls"));
    EXPECT_EQ(c->Level, 5);
    EXPECT_FALSE(c->AllEnemiesAlert);
}

TEST_F(ControllerTest, WeaponUnlockOkClosesThePopUpsAndLoadsTheNextMission) {
    // Opened by hand, so that the check below shows the call closing it.
    Obj("UI/RifleUnlock")->SetActive(true);
    c->UnlockNewWeaponOK();
    EXPECT_FALSE(Active("UI/RifleUnlock"));
    // The scene change takes effect in this step. The controller held in c goes away with it, so
    // only the static instance may be looked at afterwards.
    w.Step();
    EXPECT_TRUE(w->FindScene("mission_levels"));
    EXPECT_FALSE(GameSceneData_Script::instance);  // the controller scene went with the reload
}

TEST_F(ControllerTest, FreeCashPaysAThousandAndRefreshesTheMenu) {
    SetInt("Cash", 50);
    // Pays 50 + 1000 = 1050 and rewrites the menu text within the call itself, as no frame runs
    // before the checks.
    c->GiveFreeCash();
    EXPECT_EQ(Int("Cash"), 1050);
    EXPECT_EQ(Get<engine::Text>("UI/Menu/Cash")->text, "1050");
}

// A kill target below zero could never be met (and would wrap at the first kill): a content error.
TEST_F(ControllerTest, ANegativeKillTargetIsAContentError) {
    const auto dir = testing_support::MakeTempDir("mission-kill-target");
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it. The value is the smallest 32-bit int, from which not even one kill
    // could be subtracted.
    std::ofstream(dir / "scenes" / "negative_target.json")
        << R"({"objects": [{"name": "Env", "components": [{"type": "LevelStartScript", "TotalEnemies": -2147483648}]}]})";
    // The folder is added to the existing search path instead of replacing it, so the other
    // fixtures can still be found.
    auto roots = engine::Assets::SearchPath();
    roots.push_back(dir);
    engine::Assets::SetSearchPath(roots);
    EXPECT_FALSE(w->LoadSceneNow("negative_target"));
    // The message has to name the file, the object and the field, so that the author of the scene
    // can find the bad value.
    EXPECT_TRUE(engine::Log::CapturedContains("negative_target.json: object 'Env': field 'LevelStartScript.TotalEnemies'"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace missiontest
