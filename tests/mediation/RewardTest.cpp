// Reward dispatch by VideoType to the game handlers that exist, and payouts that grant nothing.
#include <gtest/gtest.h>

#include "MediationHarness.h"
#include "engine/store/Prefs.h"
#include "mission/GameSceneData_Script.h"
#include "mission/MissionModule.h"
#include "mission/SavedProgress.h"
#include "progression/MissionCompleteScript.h"
#include "progression/MissionFailedScript.h"
#include "progression/ProgressionModule.h"

namespace {

using medtest::Layer;

// A mission controller with its two result screens, as the handlers reach them.
struct Controller {
    // Borrowed pointers: the objects are created through the world, so a Controller must not be
    // used after its Layer has gone.
    GameSceneData_Script* data = nullptr;
    MissionCompleteScript* complete = nullptr;
    MissionFailedScript* failed = nullptr;

    // Each test registers the mission types before it builds this, and builds it after the Layer
    // whose world it fills.
    explicit Controller(engine::World& w) {
        engine::GameObject* obj = w.CreateObject("Controller");
        data = obj->AddComponent<GameSceneData_Script>();
        engine::GameObject* screens = w.CreateObject("Screens");
        screens->SetActive(false);  // the result screens pay their own cash when they become active
        complete = screens->AddComponent<MissionCompleteScript>();
        failed = screens->AddComponent<MissionFailedScript>();
        // Links that scene data would otherwise supply. The meter reward depends on the first one,
        // as its amount is read from the complete screen.
        data->missionCompleteScript = complete;
        data->missionFailedScript = failed;
    }
};

struct DispatchCase {
    // Kept as a plain number so that a row can hold a value without an enumerator, such as 99.
    int type;
    bool paid;        // counts as paid out (analytics event)
    int cashDelta;    // what the handler grants here
    bool skipsLevel;  // the lost mission counts as passed
};

class MediationRewardDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(MediationRewardDispatch, EachVideoTypeReachesItsHandler) {
    const DispatchCase& c = GetParam();
    Layer layer;
    RegisterMissionTypes();
    RegisterProgressionTypes();
    Controller controller(layer.w.world());
    layer.w.Step(1);
    // The source of the 250 expected in the row for type 1. It is set after the first step, so
    // start-up code cannot overwrite it.
    controller.complete->RewardGained = 250;
    // A known level, so that rows without a skip can prove it stays 4. The cash is compared as a
    // difference instead, whatever the saved amount is.
    engine::Prefs::SetInt(SavedProgress::Level, 4);
    const int cash = engine::Prefs::GetInt(SavedProgress::Cash, 0);
    layer.ads->AdTime = 30;
    // Set far below AdTime so that a restart is visible: after the payout the value must be back
    // near 30. The limit of 29 allows for what one step takes off.
    layer.ads->AdTimeExtra = 3;

    const auto type = static_cast<VideoType>(c.type);
    // The payout takes its type and text from this pending request; GiveReward itself is told only
    // which network paid. The text holds the type number, so a mix-up between rows would show.
    layer.ads->SetPendingReward(type, "text " + std::to_string(c.type));
    layer.reward->GiveReward("admob");
    layer.w.Step(1);

    EXPECT_EQ(engine::Prefs::GetInt(SavedProgress::Cash, 0) - cash, c.cashDelta) << c.type;
    // For a skip, the saved level is compared with the controller's own count, which is one higher
    // than the saved value. It is read after the payout, so it includes whatever the handler
    // changed.
    EXPECT_EQ(engine::Prefs::GetInt(SavedProgress::Level, 0), c.skipsLevel ? controller.data->Level - 1 : 4) << c.type;
    // Fatal on a mismatch, because the next check reads element 0.
    ASSERT_EQ(layer.rec->rewarded.size(), c.paid ? 1u : 0u) << c.type;
    if (c.paid) {
        EXPECT_EQ(layer.rec->rewarded[0], (std::pair<std::string, std::string>{"admob", "text " + std::to_string(c.type)}));
    }
    EXPECT_GT(layer.ads->AdTimeExtra, 29.0f) << c.type;  // the pacing timer restarts in every case
    // Paid or not, the request is used up, so a later payout cannot pick it up again.
    EXPECT_FALSE(layer.ads->RewardPending());
    if (!c.paid) {
        EXPECT_TRUE(medtest::LogHas("Nothing"));
    }
}

// Being paid and changing the cash are separate things: types 0, 2, 4, 5 and 12 are recorded as
// paid with a difference of 0, while type 1 adds 250 and type 13 adds 1000. Only 99 is recorded
// nowhere and logs "Nothing" instead.
INSTANTIATE_TEST_SUITE_P(
    VideoTypes, MediationRewardDispatch,
    ::testing::Values(DispatchCase{0, true, 0, false},      // GiveCoins: no handler
                      DispatchCase{1, true, 250, false},    // meter reward: the base reward again
                      DispatchCase{2, true, 0, true},       // skip level
                      DispatchCase{4, true, 0, false},      // one more key: key cards not in the game yet
                      DispatchCase{5, true, 0, false},      // shop rewards: shop not in the game yet
                      DispatchCase{12, true, 0, false},
                      DispatchCase{13, true, 1000, false},  // free cash
                      DispatchCase{99, false, 0, false}),   // outside the table
    [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST(MediationReward, TryRewardReloadsTheLevelScene) {
    Layer layer;
    RegisterMissionTypes();
    Controller controller(layer.w.world());
    layer.w.Step(1);
    // No level or cash is checked here; the effect of this reward is a scene load, which shows up
    // in the log.
    layer.ads->SetPendingReward(VideoType::OnVictoryTryReward, "OnVictoryTryReward");
    layer.reward->GiveReward("max");
    layer.w.Step(1);
    EXPECT_TRUE(medtest::LogHas("All_Evns"));  // the load of the level scene was asked for
    EXPECT_EQ(layer.rec->rewarded.size(), 1u);
}

TEST(MediationReward, AMissingOwnerRunsNoHandlerButStillCountsAsPaid) {
    Layer layer;
    // No Controller is built in this test, so the handler that would add the 1000 has no owner to
    // run on. The payout must get past that and still record the event.
    layer.ads->SetPendingReward(VideoType::OnFreeCash, "OnFreeCash");
    const int cash = engine::Prefs::GetInt(SavedProgress::Cash, 0);
    layer.reward->GiveReward("max");
    EXPECT_EQ(engine::Prefs::GetInt(SavedProgress::Cash, 0), cash);
    EXPECT_EQ(layer.rec->rewarded.size(), 1u);
}

TEST(MediationReward, APayoutWithNothingPendingGrantsNothing) {
    Layer layer;
    RegisterMissionTypes();
    Controller controller(layer.w.world());
    layer.w.Step(1);
    layer.ads->SetPendingReward(VideoType::OnFreeCash, "OnFreeCash");
    layer.reward->GiveReward("max");
    // Read after the first payout, so the 1000 it granted is already in the baseline and a second
    // grant would show as a difference.
    const int cash = engine::Prefs::GetInt(SavedProgress::Cash, 0);
    layer.reward->GiveReward("max");  // a second payout for the same request
    EXPECT_EQ(engine::Prefs::GetInt(SavedProgress::Cash, 0), cash);
    EXPECT_EQ(layer.rec->rewarded.size(), 1u);
}

TEST(MediationReward, AVideoWatchedToTheEndPaysTheFreeCash) {
    Layer layer;
    RegisterMissionTypes();
    Controller controller(layer.w.world());
    ASSERT_TRUE(layer.Start());
    // Gives the networks time to load a video before it is asked for.
    layer.Run(3);
    const int cash = engine::Prefs::GetInt(SavedProgress::Cash, 0);
    // Unlike the tests above, nothing calls GiveReward by hand: the payout has to come from the
    // video's own end, through the network that showed it.
    layer.ads->ShowRewardedVideo(VideoType::OnFreeCash, "OnFreeCash");
    layer.Run(4);
    EXPECT_EQ(engine::Prefs::GetInt(SavedProgress::Cash, 0) - cash, 1000);
    ASSERT_EQ(layer.rec->rewarded.size(), 1u);
    EXPECT_EQ(layer.rec->rewarded[0], (std::pair<std::string, std::string>{"max", "OnFreeCash"}));
}

// One row per network. The profile decides both which network shows the video and that it is
// closed before its end.
struct EarlyCase {
    const char* name;
    const char* profile;
};

class MediationClosedEarly : public ::testing::TestWithParam<EarlyCase> {};

TEST_P(MediationClosedEarly, AVideoClosedEarlyPaysNothing) {
    Layer layer(GetParam().profile);
    RegisterMissionTypes();
    Controller controller(layer.w.world());
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    const int cash = engine::Prefs::GetInt(SavedProgress::Cash, 0);
    layer.ads->ShowRewardedVideo(VideoType::OnFreeCash, "OnFreeCash");
    layer.Run(4);
    // Proves that a video really opened. Without this, the checks for no cash and no event would
    // also pass if nothing had been shown.
    ASSERT_EQ(layer.overlays().FullscreenHistory().size(), 1u);
    EXPECT_EQ(engine::Prefs::GetInt(SavedProgress::Cash, 0), cash);
    EXPECT_TRUE(layer.rec->rewarded.empty());
    // The flag has to be cleared without a reward too, or later show requests would be refused.
    EXPECT_FALSE(SDKManager::IsAdShowing);
}

// MAX is asked first, so the AdMob row also takes away MAX's fill; otherwise MAX would show the
// video and AdMob's early close would not be reached.
INSTANTIATE_TEST_SUITE_P(
    Networks, MediationClosedEarly,
    ::testing::Values(EarlyCase{"Max", R"({"max": {"rewarded": {"watchedToEnd": false}}})"},
                      EarlyCase{"Admob", R"({"max": {"rewarded": {"fill": false}}, "admob": {"rewarded": {"watchedToEnd": false}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
