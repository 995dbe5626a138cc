// The victory and defeat screens: the cash they pay, their counters, the reward meter, the
// skip-level reward and the coin shower.
#include "../mission/MissionTestWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mission/LevelHolder.h"
#include "progression/CoinExplosionUIScript.h"
#include "progression/CoinMovementScript.h"
#include "progression/MissionCompleteScript.h"
#include "progression/MissionFailedScript.h"
#include "progression/NeedleScript.h"

namespace missiontest {
namespace {

// There is no SetUp here, because each test picks its own saved level and cash and calls Load
// first.
class ResultTest : public MissionTest {
protected:
    // Both values are stored before the scene loads, so that the controller starts from them. A
    // test may call this again for a fresh controller, which also replaces the three pointers.
    void Load(int savedLevel, int cash = 100) {
        SetInt("Level", savedLevel);
        SetInt("Cash", cash);
        c = LoadController();
        ASSERT_TRUE(c);
        victory = Get<MissionCompleteScript>("UI/Victory");
        defeat = Get<MissionFailedScript>("UI/Defeat");
        ASSERT_TRUE(victory && defeat);
    }
    std::string Label(const std::string& path) { return Get<engine::Text>(path)->text; }
    // Shows a screen and runs its counters to the end.
    void ShowAndCount(const std::string& screen) {
        Obj(screen)->SetActive(true);
        // The frame lets the newly shown screen start up and pay. The counters only animate labels
        // afterwards, and one second is enough for them to finish.
        w.Step();
        // Calling by name lets one helper drive both the victory and the defeat script.
        Obj(screen)->GetComponent<engine::Component>()->CallMethod("StartRewardSystem");
        w.StepSeconds(1.0);
    }
    GameSceneData_Script* c = nullptr;
    MissionCompleteScript* victory = nullptr;
    MissionFailedScript* defeat = nullptr;
};

// A screen pays 20 for the level plus 25 for each head shot, with at least one head shot counted.
// Three give 20 + 75 = 95, and none gives 20 + 25 = 45 with the label "+01".
struct PayCase {
    const char* name;
    const char* screen;
    float headShots;
    int paid;
    const char* headShotLabel;
};

const PayCase kPays[] = {
    {"victory_three_head_shots", "UI/Victory", 3, 95, "+03"},
    {"defeat_three_head_shots", "UI/Defeat", 3, 95, "+03"},
    {"victory_no_head_shots", "UI/Victory", 0, 45, "+01"},
    {"defeat_no_head_shots", "UI/Defeat", 0, 45, "+01"},
};

class ScreenPay : public ResultTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ScreenPay, PaysOnceWhenShownAndCountsUp) {
    const PayCase& p = GetParam();
    Load(4);
    c->TotalHeadShots = p.headShots;
    ShowAndCount(p.screen);
    EXPECT_EQ(Int("Cash"), 100 + p.paid);
    EXPECT_EQ(Label(std::string(p.screen) + "/CashText"), std::to_string(100 + p.paid));
    // The minimum of one is written back to the controller's own count and is not just used for
    // the sum.
    EXPECT_FLOAT_EQ(c->TotalHeadShots, p.headShots > 0 ? p.headShots : 1);
    EXPECT_EQ(Label(std::string(p.screen) + "/LevelText"), "+20");
    EXPECT_EQ(Label(std::string(p.screen) + "/HeadShotText"), p.headShotLabel);
    // Hiding and showing the screen again pays nothing more.
    Obj(p.screen)->SetActive(false);
    Obj(p.screen)->SetActive(true);
    w.Step();
    EXPECT_EQ(Int("Cash"), 100 + p.paid);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenPay, ::testing::ValuesIn(kPays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, NeedleZones) {
    Load(0);
    NeedleScript* needle = Get<NeedleScript>("UI/Victory/Meter");
    // Inside the zones the amount is 500 times the value, so 3 gives 1500. Multiplier takes a
    // value outside them too, but Amount and its text stay as they were.
    struct Case { int value; int amount; const char* text; };
    // Each case follows the previous one: values outside 2..5 keep the last amount.
    const Case cases[] = {{1, 0, ""}, {2, 1000, "1000"}, {6, 1000, "1000"}, {3, 1500, "1500"},
                          {4, 2000, "2000"}, {5, 2500, "2500"}, {1, 2500, "2500"}};
    for (const Case& k : cases) {
        needle->UpdateMultiplier(k.value);
        EXPECT_EQ(needle->Multiplier, k.value);
        EXPECT_EQ(needle->Amount, k.amount);
        EXPECT_EQ(needle->AmountText->text, k.text);
    }
}

TEST_F(ResultTest, MeterInTheThreeTimesZonePays1520Once) {
    Load(2);  // mission 3
    c->TotalHeadShots = 3;
    c->MissionComplete();  // controller Level 4
    w.StepSeconds(3.5);
    ASSERT_TRUE(Active("UI/Victory"));
    EXPECT_TRUE(Active("UI/Victory/VideoIcon"));
    EXPECT_TRUE(Active("UI/Victory/Next"));
    // The screen has already paid its normal 95 on top of the 100 loaded: 20 plus three head shots
    // at 25.
    EXPECT_EQ(Int("Cash"), 195);
    // No frame runs from here to the payout, so the needle cannot move to another zone in between.
    victory->needleScript->UpdateMultiplier(3);
    victory->StartRewardSystem();
    victory->OnVideoButtonClicked();  // asks for a video: nothing is paid yet
    EXPECT_EQ(Int("Cash"), 195);
    victory->GiveMeterReward();       // the video paid out
    // The meter's 1500 plus the level's 20. The head shots were paid with the screen and are not
    // paid again.
    EXPECT_FLOAT_EQ(victory->RewardGained, 1520);
    EXPECT_EQ(Int("Cash"), 195 + 1520);
    EXPECT_FALSE(Get<engine::Button>("UI/Victory/VideoButton")->interactable);
    // A reward reported twice must not pay twice; the first payout also leaves the video button
    // disabled.
    victory->GiveMeterReward();
    EXPECT_EQ(Int("Cash"), 195 + 1520);
    // The saved cash is already complete; only the labels need time to count up to it.
    w.StepSeconds(1.0);
    EXPECT_EQ(Label("UI/Victory/LevelText"), "+1520");
    EXPECT_EQ(Label("UI/Victory/CashText"), std::to_string(195 + 1520));
}

TEST_F(ResultTest, AfterMissionOneTheMeterPaysWithoutVideoAndMovesOn) {
    Load(0);
    c->MissionComplete();  // controller Level 2
    w.StepSeconds(3.5);
    EXPECT_FALSE(Active("UI/Victory/VideoIcon"));
    EXPECT_FALSE(Active("UI/Victory/Next"));
    // Read after the screen has paid, so that the difference below is the meter reward alone: 1000
    // for zone 2 plus 20.
    const int before = Int("Cash");
    victory->needleScript->UpdateMultiplier(2);
    victory->OnVideoButtonClicked();
    EXPECT_EQ(Int("Cash"), before + 1020);
    // With no Next button the payout itself leads on, after a wait of between 2.2 and 2.4 s. Until
    // then only the controller scene is loaded, so finding the level scene proves the move.
    w.StepSeconds(2.2);
    EXPECT_FALSE(w->FindScene("mission_levels"));
    w.StepSeconds(0.2);
    EXPECT_TRUE(w->FindScene("mission_levels"));
    EXPECT_TRUE(Active("Env2"));  // mission 2
}

// Without the skip the saved 2 stays and Env3 is played again. With it the saved number becomes 3
// and the next load brings up Rnd2. Load(2) resets the saved level between the cases.
TEST_F(ResultTest, SkipMakesTheNextLoadPlayTheNextMission) {
    struct Case { bool skip; const char* env; int saved; };
    const Case cases[] = {{false, "Env3", 2}, {true, "Rnd2", 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.skip);
        Load(2);  // mission 3 (Env3)
        c->MissionFailed();
        w.StepSeconds(3.2);
        ASSERT_TRUE(Active("UI/Defeat"));
        if (k.skip) {
            defeat->SkipThisLevel();
            defeat->SkipThisLevel();  // pays once
            EXPECT_EQ(c->Level, 4);
            EXPECT_FALSE(Active("UI/Defeat/Restart"));
            EXPECT_TRUE(Active("UI/Defeat/NextLook"));
            EXPECT_FALSE(Get<engine::Button>("UI/Defeat/VideoButton")->interactable);
        }
        EXPECT_EQ(Int("Level"), k.saved);
        // A slowed clock stands for a screen that has changed the time scale. NextButton must
        // restore it to 1, or the next mission would run at a tenth of its speed.
        engine::Time::setTimeScale(0.1f);
        defeat->NextButton();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        w.Step(2);
        EXPECT_TRUE(Active(k.env));
    }
}

TEST_F(ResultTest, CoinShowerScattersThenFliesEachCoinHome) {
    Load(0);
    Obj("UI/Victory")->SetActive(true);
    w.Step();
    CoinExplosionUIScript* shower = Get<CoinExplosionUIScript>("UI/Victory/Coins");
    auto coinsUnder = [&](const std::string& path) {
        int n = 0;
        for (engine::Transform* t : Obj(path)->transform()->children())
            if (t->gameObject()->name() == "Coin" && t->gameObject()->activeSelf()) ++n;
        return n;
    };
    // Coins begin as children of the shower, moving in its local space to scattered targets within
    // 15 units on each axis. They later move under "UI" for the flight to the cash display.
    shower->StartCoin();
    ASSERT_EQ(shower->Cash.size(), 3u);
    EXPECT_EQ(coinsUnder("UI/Victory/Coins"), 3);
    for (auto& coin : shower->Cash) {
        EXPECT_TRUE(coin->isLocal);
        EXPECT_FALSE(coin->CanBeDestroyed);
        EXPECT_FLOAT_EQ(coin->speed, 500);
        EXPECT_LE(std::abs(coin->Target.x), 15.0f);
        EXPECT_LE(std::abs(coin->Target.y), 15.0f);
    }
    // The coins leave one after another, so just past the delay exactly one has changed parent.
    w.StepSeconds(0.52);  // past the delay: the first coin left for the cash display
    EXPECT_EQ(coinsUnder("UI"), 1);
    w.StepSeconds(1.5);
    EXPECT_EQ(coinsUnder("UI"), 0);  // all arrived and removed
    // The list must drop arrived coins as well, since their objects are destroyed.
    EXPECT_TRUE(shower->Cash.empty());
}

}  // namespace
}  // namespace missiontest
