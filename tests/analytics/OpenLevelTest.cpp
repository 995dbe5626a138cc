// The one open level: start, finish with its game-time timer, the duplicate sender, and quitting.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AnalyticsTestUtil.h"
#include "engine/core/Time.h"
#include "mediation/AnalyticsHooks.h"
#include "sdk/AppLifecycle.h"

namespace {

using analyticstest::AnalyticsWorld;
using sdk::Json;

// The texts expected for one mission result. A null progression means that GameAnalytics gets the
// start record and nothing for the end.
struct EndCase {
    MissionOverValue value;
    const char* result;
    const char* progression;  // nullptr: none
};

// Plays the same timeline for each result: normal play, a time scale of 0, the app in the
// background, then slow motion. Only scaled time spent in the foreground may count towards "time".
TEST(OpenLevel, FinishReportsGameTimeWithoutPausedTimeForEachResult) {
    const EndCase cases[] = {
        {MissionOverValue::Win, "win", "Win_Level_12_normal"},
        {MissionOverValue::lose, "lose", "Lose_Level_12_normal"},
        {MissionOverValue::leave, "leave", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        AnalyticsWorld a;
        a.ClearEvents();
        analytics_hooks::SendLevelStart(12, "normal");
        // If this were accepted, the level 12 expected in both records below would be 13, or a
        // third record would appear.
        analytics_hooks::SendLevelStart(13, "normal");  // one level at a time: ignored
        a.w.StepSeconds(10.5);
        engine::Time::setTimeScale(0);  // the pause menu
        a.w.StepSeconds(60);
        engine::Time::setTimeScale(1);
        // The time scale is back at 1 here, so these 60 s test the app pause on its own.
        a.hub().App().Pause("test: app in the background");
        a.w.StepSeconds(60);
        a.hub().App().Resume("test: back");
        a.w.StepSeconds(1);
        // 4 s at a scale of 0.25 add 1 s to the timer.
        engine::Time::setTimeScale(0.25f);  // slow motion runs the timer slower
        a.w.StepSeconds(4);
        engine::Time::setTimeScale(1);
        analytics_hooks::SendLevelEnd(c.value, "normal");

        auto metrica = a.Of("appmetrica");
        ASSERT_EQ(metrica.size(), 2u);
        EXPECT_EQ(metrica[0].event, "level_start");
        EXPECT_EQ(metrica[0].params.dump(), Json({{"level", 12}, {"level_type", "normal"}}).dump());
        EXPECT_EQ(metrica[1].event, "level_finish");
        // 10.5 + 1 + 4 x 0.25 = 12.5 s of game time, truncated.
        EXPECT_EQ(metrica[1].params.dump(),
                  Json({{"level", 12}, {"result", c.result}, {"time", 12}, {"level_type", "normal"}}).dump());

        auto ga = a.Of("gameanalytics");
        // Two records for a win or a loss, one for leave; the size is asserted before ga[1] is
        // read.
        ASSERT_EQ(ga.size(), c.progression ? 2u : 1u);
        EXPECT_EQ(ga[0].params.dump(), Json({{"status", "Start"}, {"progression01", "Start_Level_12_normal"}}).dump());
        if (c.progression) {
            EXPECT_EQ(ga[1].params["status"], c.value == MissionOverValue::Win ? "Complete" : "Fail");
            EXPECT_EQ(ga[1].params["progression01"], c.progression);
        }
        // Closing the level resets all of its state, which is what allows the next start to be
        // accepted.
        EXPECT_FALSE(AnalyticsManager::LevelStartEventIsSent);
        EXPECT_EQ(a.manager->currentLevel, 0);
        EXPECT_EQ(a.manager->timer, 0.0f);
        EXPECT_FALSE(a.manager->StartTimer);
    }
}

// An end with no open level sends nothing. After a leave, the same level number can start again
// with its timer back at zero: 2.5 s reports 2 and the retry's 1.5 s reports 1, not 4.
TEST(OpenLevel, EndWithoutStartIsIgnoredAndARetryOpensANewLevel) {
    AnalyticsWorld a;
    a.ClearEvents();
    analytics_hooks::SendLevelEnd(MissionOverValue::Win, "normal");
    EXPECT_TRUE(a.hub().AnalyticsEvents().empty());

    analytics_hooks::SendLevelStart(4, "normal");
    a.w.StepSeconds(2.5);
    analytics_hooks::SendLevelEnd(MissionOverValue::leave, "normal");  // retry from the pause menu
    analytics_hooks::SendLevelStart(4, "normal");
    a.w.StepSeconds(1.5);
    analytics_hooks::SendLevelEnd(MissionOverValue::Win, "normal");

    // Flattens each record to event:result:time. A start has neither result nor time, so the
    // defaults turn it into "level_start::-1".
    std::vector<std::string> seen;
    for (auto& r : a.Of("appmetrica")) seen.push_back(r.event + ":" + r.params.value("result", "") + ":" +
                                                     std::to_string(r.params.value("time", -1)));
    EXPECT_EQ(seen, (std::vector<std::string>{"level_start::-1", "level_finish:leave:2", "level_start::-1",
                                              "level_finish:win:1"}));
}

// The open level's flag is static and thus shared by both managers, so the duplicate's destruction
// must not close the level or reset the flag.
TEST(OpenLevel, ASecondManagerDestroysItselfAndLeavesTheOpenLevelAlone) {
    AnalyticsWorld a;
    analytics_hooks::SendLevelStart(5, "normal");
    a.w.StepSeconds(3.5);
    // Removes the level_start record, which leaves the finish as the only AppMetrica record at the
    // end.
    a.ClearEvents();

    engine::GameObject* second = a.w->CreateObject("Analytics (duplicate)");
    engine::Ref<AnalyticsManager> duplicate(second->AddComponent<AnalyticsManager>());
    a.w.Step(2);
    EXPECT_FALSE(duplicate);  // its object is gone
    EXPECT_EQ(AnalyticsManager::Instance.get(), a.manager);
    EXPECT_TRUE(AnalyticsManager::LevelStartEventIsSent);
    EXPECT_EQ(a.manager->currentLevel, 5);
    EXPECT_TRUE(a.hub().AnalyticsEvents().empty());  // the duplicate's end sent no "leave"

    analytics_hooks::SendLevelStart(6, "normal");  // still open: ignored
    analytics_hooks::SendLevelEnd(MissionOverValue::Win, "normal");
    auto metrica = a.Of("appmetrica");
    ASSERT_EQ(metrica.size(), 1u);
    EXPECT_EQ(metrica[0].params["level"], 5);
    // 3.5 s and the two frames stepped for the duplicate truncate to 3.
    EXPECT_EQ(metrica[0].params["time"], 3);
}

// Builds its own world on a directory, because the results can only be read from the files left
// behind once the world has ended.
TEST(OpenLevel, QuittingClosesAnOpenLevelAsLeaveAndFlushesAppMetrica) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "in a mission" : "in the menus");
        auto dir = testing_support::MakeTempDir("analytics-quit");
        {
            testing_support::TestWorld w(dir);
            RegisterAnalyticsTypes();
            auto* sdk = w->AddService(std::make_unique<SdkService>(sdk::Profile::Defaults(), dir));
            engine::GameObject* obj = w->CreateObject("Mediation");
            // Kept inactive until SettingsFile is set, since the client starts in Awake.
            obj->SetActive(false);
            obj->AddComponent<AppMetricaClient>()->SettingsFile = "analytics_settings";
            obj->AddComponent<AnalyticsManager>();
            obj->SetActive(true);
            w.Step(1);
            if (open) analytics_hooks::SendLevelStart(9, "normal");
            w.StepSeconds(2.5);
            (void)sdk;
        }  // the world ends: the app quits
        std::vector<Json> lines;
        // Opened after the scope above has closed, as the leave record is written while the world
        // shuts down. Each line holds one JSON record: the start first, then the finish with 2.5 s
        // truncated to 2.
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(Json::parse(line));
        std::ifstream calls(dir / "sdk-events.jsonl");
        std::string all((std::istreambuf_iterator<char>(calls)), std::istreambuf_iterator<char>());
        // Checked in both rounds: quitting flushes even when no level was open and there is
        // nothing to report.
        EXPECT_NE(all.find("SendEventsBuffer"), std::string::npos);
        if (open) {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[1]["event"], "level_finish");
            EXPECT_EQ(lines[1]["params"].dump(),
                      Json({{"level", 9}, {"result", "leave"}, {"time", 2}, {"level_type", "normal"}}).dump());
        } else {
            EXPECT_TRUE(lines.empty());
        }
        std::filesystem::remove_all(dir);
    }
}

TEST(OpenLevel, AppPauseAndResumeFlushAppMetrica) {
    AnalyticsWorld a;
    auto flushes = [&] {
        int n = 0;
        for (auto& e : a.hub().Events())
            if (e.sdk == "appmetrica" && e.name == "SendEventsBuffer") ++n;
        return n;
    };
    // Flushes made while the world started are subtracted, so the 2 below covers just the pause
    // and the resume.
    const int before = flushes();
    a.hub().App().Pause("test");
    a.w.Step(2);
    a.hub().App().Resume("test");
    a.w.Step(2);
    EXPECT_EQ(flushes() - before, 2);
}

}  // namespace
