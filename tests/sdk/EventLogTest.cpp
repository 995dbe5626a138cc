/*
 * Checks what the hub records about SDK calls, callbacks and analytics events, in its two
 * JSON-lines files and in memory. Each test drives several SDK services through a hub tied to a
 * temporary directory, lets the hub go out of scope, and then inspects the directory. Together
 * they pin the record format, the scrubbing of keys and tokens, and the rule that an empty data
 * directory means no files.
 */
#include "sdk/EventLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SdkTestUtil.h"
#include "sdk/adjust/Adjust.h"
#include "sdk/appmetrica/AppMetrica.h"
#include "sdk/ga/GameAnalytics.h"
#include "sdk/max/MaxSdk.h"

namespace {

// Owns a directory path that is unique to the running test and deletes whatever is there at both
// ends of its life. It does not create the directory, so a hub given this path has to do so
// itself.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("sdk-log-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run that ended before its destructor; old lines would
        // otherwise upset the exact counts.
        std::filesystem::remove_all(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Parses one JSON value per line. A file that can't be opened gives an empty vector instead of an
// error, so callers check for emptiness or an exact size.
std::vector<sdk::Json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<sdk::Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(sdk::Json::parse(line));
    return lines;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(EventLog, WritesCallsCallbacksAndAnalyticsAsJsonLines) {
    // The extra scope below destroys the hub before the files are read, so the test doesn't depend
    // on when the log is flushed.
    TempDir dir;
    {
        sdk::SdkHub hub(sdk::Profile::Defaults(), dir.path() / "data");
        hub.AppMetrica().Activate({"0f1e2d3c-aaaa-bbbb-cccc-0123456789ab"});
        hub.Max().SetSdkKey(sdktest::kMaxSdkKey);
        hub.Max().InitializeSdk();
        sdktest::RunFor(hub, 1);
        hub.AppMetrica().ReportEvent("level_start", {{"level", 12}, {"level_type", "normal"}});
    }
    auto events = ReadLines(dir.path() / "data" / "sdk-events.jsonl");
    auto analytics = ReadLines(dir.path() / "data" / "analytics.jsonl");
    ASSERT_FALSE(events.empty());
    bool sawCall = false, sawCallback = false;
    for (const auto& e : events) {
        EXPECT_TRUE(e.contains("t") && e["t"].is_number());
        EXPECT_TRUE(e.contains("sdk") && e.contains("args"));
        // Comparing the two booleans for inequality acts as an exclusive or: a record names a call
        // or a callback, but not both and not neither.
        EXPECT_NE(e.contains("call"), e.contains("callback"));
        if (e.value("call", "") == "InitializeSdk") sawCall = true;
        if (e.value("callback", "") == "OnSdkInitializedEvent") {
            sawCallback = true;
            EXPECT_GT(e["t"].get<double>(), 0.4);  // the start's delay
        }
    }
    EXPECT_TRUE(sawCall && sawCallback);
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["service"], "appmetrica");
    EXPECT_EQ(analytics[0]["event"], "level_start");
    // The dumped text is compared, so the order of the parameters is pinned as well as their
    // values.
    EXPECT_EQ(analytics[0]["params"].dump(), R"({"level":12,"level_type":"normal"})");
}

TEST(EventLog, NoKeyOrTokenEverReachesALog) {
    TempDir dir;
    const std::string gaGame = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
    const std::string gaSecret = "fedcba9876543210fedcba9876543210fedcba98";
    const std::string metricaKey = "0f1e2d3c-aaaa-bbbb-cccc-0123456789ab";
    const std::string adjustToken = "2fm9gkqubvpc";
    const std::string eventToken = "abc123xyz789";
    // Filled with the hub's in-memory records just before the hub is destroyed, because those must
    // be free of secrets too.
    std::vector<sdk::SdkEventRecord> memory;
    {
        sdk::SdkHub hub(sdk::Profile::Defaults(), dir.path());
        hub.Max().SetSdkKey(sdktest::kMaxSdkKey);
        hub.Max().InitializeSdk();
        hub.GameAnalytics().SetGameKeys(gaGame, gaSecret);
        hub.GameAnalytics().Initialize();
        hub.AppMetrica().Activate({metricaKey});
        hub.Adjust().InitSdk({adjustToken});
        sdk::adjust::AdjustEvent event{eventToken, {}, {}, {}};
        hub.Adjust().TrackEvent(event);
        // Even a key that the game itself puts in an event text is scrubbed.
        hub.AppMetrica().ReportEvent("oops", {{"text", "key=" + sdktest::kMaxSdkKey}});
        hub.GameAnalytics().NewDesignEvent("oops:" + gaSecret);
        sdktest::RunFor(hub, 3);
        memory = hub.Events();
    }
    const std::string all = ReadAll(dir.path() / "sdk-events.jsonl") + ReadAll(dir.path() / "analytics.jsonl");
    ASSERT_FALSE(all.empty());
    // Each secret is looked for in the joined text of both files and in the arguments of each
    // in-memory record.
    for (const auto& secret : {sdktest::kMaxSdkKey, gaGame, gaSecret, metricaKey, adjustToken, eventToken}) {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
        for (const auto& e : memory) EXPECT_EQ(e.args.dump().find(secret), std::string::npos) << secret;
    }
    // These two checks keep the test from passing merely because the arguments were left out: the
    // redaction marker and the note that a key was present must both appear.
    EXPECT_NE(all.find("<redacted>"), std::string::npos);
    EXPECT_NE(all.find(R"("sdkKey":"present")"), std::string::npos);
}

TEST(EventLog, WithoutADataDirNothingIsWritten) {
    TempDir dir;
    std::filesystem::create_directories(dir.path());
    const auto cwd = std::filesystem::current_path();
    // With the working directory moved here, a file written to a relative path would land in this
    // empty directory and be noticed. The directory has to exist first, hence the explicit
    // creation above.
    std::filesystem::current_path(dir.path());
    {
        sdk::SdkHub hub(sdk::Profile::Defaults(), "");
        hub.AppMetrica().Activate({"0f1e2d3c-aaaa-bbbb-cccc-0123456789ab"});
        hub.AppMetrica().ReportEvent("level_start");
        // The event is still kept in memory when there is nowhere to write it.
        EXPECT_EQ(hub.AnalyticsEvents().size(), 1u);
    }
    // Restored before TempDir deletes the directory, and so that later tests in this process start
    // from the usual place.
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
