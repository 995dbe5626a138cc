/*
 * Turns SDK profile JSON into typed settings and checks that bad input is refused with an error
 * naming the source and the field. Parse takes the text and a name to use in messages, while Load
 * takes a path; settings the JSON leaves out keep their built-in defaults. Accepted input is
 * checked through the resulting Profile, and refused input through the text of the ProfileError it
 * throws. The malformed documents share one parameterised test, fed by a table that pairs each
 * text with a fragment its message must contain.
 */
#include "sdk/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using sdk::Profile;
using sdk::ProfileError;

TEST(Profile, DefaultFileMatchesTheBuiltInDefaults) {
    Profile file = Profile::Load(std::filesystem::path(SNIPER_CONTENT_DIR) / "sdk" / "default.json");
    // The file also spells out remote values; the built-ins leave every remote key absent.
    EXPECT_FALSE(file.remoteConfig.values.empty());
    EXPECT_FALSE(file.gameAnalytics.remoteConfigs.empty());
    // The parts that may differ are levelled first: remote values are emptied and the source
    // copied across. The whole-profile comparison then catches a default changed in the code but
    // not in the JSON file, or the reverse.
    file.remoteConfig.values = sdk::Json::object();
    file.gameAnalytics.remoteConfigs.clear();
    file.source = Profile::Defaults().source;
    EXPECT_EQ(file, Profile::Defaults());
}

// One document mixes the accepted forms: startup as a bare word or as an object with an outcome
// and error, and outcomes as a single value or a list. The "_note" key passes, although other
// unknown names are refused.
TEST(Profile, ReadsPlansSequencesAndOutcomes) {
    Profile p = Profile::Parse(R"({
        "admob": {"startup": "never", "interstitial": {"fill": [false, false, true], "loadLatency": 2}},
        "max": {"startup": {"outcome": "failure", "error": "boom"}, "rewarded": {"watchedToEnd": false}},
        "gameanalytics": {"remoteConfigsReadyAfter": null, "remoteConfigs": {"AdTime": 12, "X": "y"}},
        "network": {"reachability": "NotReachable", "pingMs": [10, 500]},
        "consent": {"status": "Required", "formAvailable": true},
        "_note": "comments are skipped"
    })", "p.json");
    EXPECT_EQ(p.admob.startup.outcome, sdk::Outcome::Never);
    const auto& fill = p.admob.Format(sdk::AdFormat::Interstitial).fill;
    // The index is the attempt number from zero, so this list means two loads without an ad and
    // then a filled one.
    EXPECT_FALSE(fill.At(0));
    EXPECT_FALSE(fill.At(1));
    EXPECT_TRUE(fill.At(2));
    EXPECT_TRUE(fill.At(9));  // the last value repeats
    EXPECT_EQ(p.admob.Format(sdk::AdFormat::Interstitial).loadLatency, 2);
    EXPECT_TRUE(p.admob.Format(sdk::AdFormat::Banner).fill.At(0));  // untouched formats keep defaults
    EXPECT_EQ(p.max.startup.outcome, sdk::Outcome::Failure);
    EXPECT_EQ(p.max.startup.error, "boom");
    // A single value acts as a sequence of one, read through At like a list.
    EXPECT_FALSE(p.max.Format(sdk::AdFormat::Rewarded).watchedToEnd.At(0));
    // An explicit null means no value at all, which is different from a delay of zero.
    EXPECT_FALSE(p.gameAnalytics.remoteConfigsReadyAfter.has_value());
    // Asserted because the next check indexes the list. Numbers are kept as text, so the JSON 12
    // is read back as "12".
    ASSERT_EQ(p.gameAnalytics.remoteConfigs.size(), 2u);
    EXPECT_EQ(p.gameAnalytics.remoteConfigs[0].second, "12");
    EXPECT_EQ(p.network.reachability, sdk::Reachability::NotReachable);
    EXPECT_EQ(p.network.pingMs.At(1), 500);
    EXPECT_EQ(p.consent.status, sdk::ump::ConsentStatus::Required);
}

struct BadProfile {
    const char* text;
    const char* field;  // what the message must name
};

// GoogleTest finds this by argument-dependent lookup and prints the JSON text for a failing row
// instead of the struct's raw bytes.
void PrintTo(const BadProfile& b, std::ostream* os) { *os << b.text; }

class ProfileErrors : public ::testing::TestWithParam<BadProfile> {};

TEST_P(ProfileErrors, NameTheFileAndTheField) {
    // FAIL is reached only if Parse accepts the text. An exception of another type is not caught
    // here and fails the test as well, so bad input has to surface as ProfileError.
    try {
        Profile::Parse(GetParam().text, "bad.json");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ProfileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

// The rows run from broken syntax and numbers too large for a double, through a wrong top-level
// type, to single fields: unknown names, wrong types, empty lists, negative times and unknown enum
// words. Some fields are valid for one format or SDK and refused for another, such as watchedToEnd
// on a banner. Fields are named by their dotted path, so "fil" is reported as
// 'admob.interstitial.fil'.
INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileErrors,
    ::testing::Values(BadProfile{R"({"admob": )", "not valid JSON"},
                      BadProfile{R"({"network": {"pingMs": 1e999}})", "not valid JSON"},
                      BadProfile{R"({"max": {"startup": {"delay": 1e400}}})", "not valid JSON"},
                      BadProfile{R"([1, 2])", "expected a JSON object"},
                      BadProfile{R"({"admobb": {}})", "'admobb': unknown field"},
                      BadProfile{R"({"admob": {"interstitial": {"fil": true}}})", "'admob.interstitial.fil'"},
                      BadProfile{R"({"admob": {"interstitial": {"fill": "yes"}}})", "'admob.interstitial.fill'"},
                      BadProfile{R"({"admob": {"interstitial": {"fill": []}}})", "'admob.interstitial.fill'"},
                      BadProfile{R"({"admob": {"banner": {"watchedToEnd": true}}})", "'admob.banner.watchedToEnd'"},
                      BadProfile{R"({"max": {"appOpen": {}}})", "'max.appOpen'"},
                      BadProfile{R"({"max": {"startup": {"delay": -1}}})", "'max.startup.delay'"},
                      BadProfile{R"({"firebase": {"dependencyCheck": "sometimes"}})", "'firebase.dependencyCheck'"},
                      BadProfile{R"({"gameanalytics": {"startup": "never"}})", "'gameanalytics.startup'"},
                      BadProfile{R"({"gameanalytics": {"remoteConfigs": {"AdTime": [1]}}})", "'gameanalytics.remoteConfigs.AdTime'"},
                      BadProfile{R"({"remoteconfig": {"values": [1]}})", "'remoteconfig.values'"},
                      BadProfile{R"({"network": {"reachability": "Wifi"}})", "'network.reachability'"},
                      BadProfile{R"({"network": {"pingMs": -3}})", "'network.pingMs'"},
                      BadProfile{R"({"consent": {"statusAfterShow": "Yes"}})", "'consent.statusAfterShow'"},
                      BadProfile{R"({"overlays": {"adDuration": "long"}})", "'overlays.adDuration'"}));

TEST(Profile, UnreadableFileIsNamed) {
    // The path is only composed, never created, so Load has nothing to open and the message must
    // carry the full path.
    const auto missing = std::filesystem::temp_directory_path() / "no-such-sdk-profile.json";
    try {
        Profile::Load(missing);
        FAIL();
    } catch (const ProfileError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
    }
}

}  // namespace
