/*
 * Tests fetching remote settings and reading them with types. StartAndFetch goes through
 * initialisation, anonymous sign-in and the fetch, and hands back the response if one came. The
 * tests then look at the response and at the config left in the service, for a good fetch, one
 * without sign-in, and one that stays unanswered.
 */
#include "sdk/remote/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SdkTestUtil.h"

namespace {

using namespace sdk::remote;

// Initialise, sign in, fetch: the start-up the mediation layer makes.
std::optional<ConfigResponse> StartAndFetch(sdk::SdkHub& hub, std::string* signInError = nullptr) {
    auto& rc = hub.RemoteConfig();
    std::optional<ConfigResponse> response;
    rc.FetchCompleted += [&](const ConfigResponse& r) { response = r; };
    rc.InitializeAsync([&](const AsyncResult& init) {
        if (!init.succeeded) {
            if (signInError) *signInError = init.error;
            return;
        }
        rc.SignInAnonymouslyAsync([&](const AsyncResult& r) {
            if (!r.succeeded && signInError) *signInError = r.error;
        });
    });
    // Gives initialisation and sign-in time to finish, as the fetch depends on the sign-in. The
    // fetch below is made even when that failed, which the second test relies on.
    sdktest::RunFor(hub, 1);
    rc.SetEnvironmentID("production");
    rc.FetchConfigs(sdk::Json::object(), sdk::Json::object());
    sdktest::RunFor(hub, 1);
    return response;
}

TEST(RemoteConfig, TypedReadsFallBackToTheDefaultOnMissingOrWrongTypes) {
    // The values are chosen for mismatches: a text where a number is asked for, a fraction read as
    // an int, an object, and a text that is not valid JSON.
    sdk::SdkHub hub(sdktest::ProfileFrom(R"({"remoteconfig": {"values": {
        "ShowVerbose": true, "GAFetchTime": 7, "pingThresholdForMed": "fast", "ratio": 0.5,
        "AdsRequesrOrder": {"AdsCallingOrder": ["AdmobBanner"]}, "broken": "{not json"}}})"),
                    "");
    auto response = StartAndFetch(hub);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestStatus, ConfigRequestStatus::Success);
    const RuntimeConfig& c = hub.RemoteConfig().AppConfig();
    EXPECT_TRUE(c.GetBool("ShowVerbose", false));
    EXPECT_EQ(c.GetInt("GAFetchTime", 10), 7);
    EXPECT_EQ(c.GetInt("pingThresholdForMed", 120), 120);  // a text is no int
    EXPECT_EQ(c.GetType("pingThresholdForMed"), ConfigValueType::String);
    // The fraction is neither cut to 0 nor rounded; for an int read it counts as the wrong type,
    // so the default 3 comes back.
    EXPECT_EQ(c.GetInt("ratio", 3), 3);
    EXPECT_FLOAT_EQ(c.GetFloat("ratio", 0), 0.5f);
    EXPECT_TRUE(c.GetBool("missing", true));
    EXPECT_EQ(c.GetType("missing"), ConfigValueType::Missing);
    // An object is returned as compact JSON text.
    EXPECT_EQ(c.GetJson("AdsRequesrOrder", "{}"), R"({"AdsCallingOrder":["AdmobBanner"]})");
    EXPECT_EQ(c.GetJson("broken", "{}"), "{not json");  // the text as the service holds it
}

TEST(RemoteConfig, AFetchWithoutSignInCompletesFailedAndEmpty) {
    sdk::SdkHub hub(sdktest::ProfileFrom(R"({"remoteconfig": {"signIn": {"outcome": "failure", "error": "auth down"},
                                             "values": {"bannerAds": false}}})"),
                    "");
    std::string error;
    auto response = StartAndFetch(hub, &error);
    EXPECT_EQ(error, "auth down");
    EXPECT_FALSE(hub.RemoteConfig().IsSignedIn());
    ASSERT_TRUE(response);  // the fetch still completes
    EXPECT_EQ(response->requestStatus, ConfigRequestStatus::Failed);
    // The profile does hold bannerAds, so its absence here shows that a failed fetch delivers no
    // values.
    EXPECT_FALSE(hub.RemoteConfig().AppConfig().HasKey("bannerAds"));
}

TEST(RemoteConfig, NeverFetchedNeverCompletes) {
    sdk::SdkHub hub(sdktest::ProfileFrom(R"({"remoteconfig": {"fetch": "never"}})"), "");
    // The fetch gets a full second of hub time, and FetchCompleted is still not raised.
    EXPECT_FALSE(StartAndFetch(hub).has_value());
}

}  // namespace
