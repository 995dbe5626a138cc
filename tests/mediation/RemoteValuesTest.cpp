// Remote values arrive as text: malformed or wrongly typed ones keep their default and are
// reported by key; the ad order only ever changes to a list of known request names.
#include <gtest/gtest.h>

#include "MediationHarness.h"
#include "mediation/RemoteText.h"

namespace {

using medtest::Layer;

// `value` is pasted unquoted into the profile, so it must itself be valid JSON. Broken remote text
// therefore has to be wrapped in a JSON string, as MalformedText does.
struct OrderCase {
    const char* name;
    const char* value;  // JSON of the remote "AdsRequesrOrder" value
    std::vector<std::string> expect;
    // Whether the log must mention the quoted key; when false, the mention must be absent.
    bool expectError;
};

class MediationRemoteOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(MediationRemoteOrder, OnlyAWellFormedListOfKnownNamesReplacesTheAuthoredOrder) {
    const OrderCase& c = GetParam();
    // The prefix opens three objects and the suffix closes them. The authored order differs from
    // the harness default, so a kept order can be told from a reset one.
    Layer layer(std::string(R"({"remoteconfig": {"values": {"AdsRequesrOrder": )") + c.value + "}}}",
                [](Layer& l) { l.order->AdsCallingOrder = {"AdmobIntersitial", "MaxBanner"}; });
    // Launched by hand to stop as soon as the fetch has settled, and the order is checked at that
    // point; the call to Start further down waits for the rest.
    layer.ads->StartMediationPlugin();
    ASSERT_TRUE(layer.RunUntil([&] { return layer.sdkManager->RemoteValuesFetched == InitializationProcess::Successfull; }, 5));
    EXPECT_EQ(layer.order->AdsCallingOrder, c.expect) << c.name;
    EXPECT_EQ(medtest::LogHas("'AdsRequesrOrder'"), c.expectError) << c.name;
    EXPECT_TRUE(layer.Start()) << c.name;  // never stops the start-up
}

// Must stay equal to the order set inside the test above, since the cases that keep the order
// compare against this copy.
const std::vector<std::string> kAuthored = {"AdmobIntersitial", "MaxBanner"};

// Repeats and unknown entries are dropped one by one: MaxBanner, AdmobBanner, MaxBanner, MaxBanner
// becomes MaxBanner, AdmobBanner, and of MaxBanner, Bogus, 7 only MaxBanner stays. A wrong type
// for the value or its list keeps the authored order whole. A missing list is no error, so
// EmptyObjectKeeps expects a silent log.
INSTANTIATE_TEST_SUITE_P(
    Values, MediationRemoteOrder,
    ::testing::Values(OrderCase{"Replaced", R"({"AdsCallingOrder": ["MaxRewardedVideo", "AdmobBanner"]})",
                                {"MaxRewardedVideo", "AdmobBanner"}, false},
                      OrderCase{"EmptyObjectKeeps", R"({})", kAuthored, false},
                      OrderCase{"OtherMembersIgnored", R"({"ShowVerbose": true, "Extra": [1]})", kAuthored, false},
                      OrderCase{"RepeatsDropped",
                                R"({"AdsCallingOrder": ["MaxBanner", "AdmobBanner", "MaxBanner", "MaxBanner"]})",
                                {"MaxBanner", "AdmobBanner"}, true},
                      OrderCase{"UnknownNamesSkipped", R"({"AdsCallingOrder": ["MaxBanner", "Bogus", 7]})", {"MaxBanner"}, true},
                      OrderCase{"MalformedText", R"("{\"AdsCallingOrder\": [\"MaxBanner\"")", kAuthored, true},
                      OrderCase{"NotAnObject", R"(["MaxBanner"])", kAuthored, true},
                      OrderCase{"OrderNotAList", R"({"AdsCallingOrder": "MaxBanner"})", kAuthored, true},
                      OrderCase{"WrongType", "42", kAuthored, true},
                      OrderCase{"Null", "null", kAuthored, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediationRemoteValues, WronglyTypedSettingsKeepTheirDefaultsAndNameTheKey) {
    Layer layer(R"({"remoteconfig": {"values": {"bannerAds": "no", "GAFetchTime": 2.5, "pingThresholdForMed": "fast",
                                                "reviewbool": 1}}})",
                [](Layer& l) {
                    // Deliberately unlike the values expected below (true and 120), which shows
                    // that a bad remote value falls back to the remote default and not to what the
                    // scene had.
                    l.sdkManager->Banner = false;
                    l.sdkManager->PingThreshold = 50;
                });
    ASSERT_TRUE(layer.Start());
    EXPECT_TRUE(layer.sdkManager->Banner);
    // Had 2.5 been cut to 2, the counter could not be this high.
    EXPECT_GE(layer.sdkManager->GAConfigValuesCallCounter, 8);  // the default 10, less the attempts made
    EXPECT_EQ(layer.sdkManager->PingThreshold, 120);
    // The number 1 is not accepted as a boolean.
    EXPECT_FALSE(layer.sdkManager->ReviewBool);
    for (const char* key : {"'bannerAds'", "'GAFetchTime'", "'pingThresholdForMed'", "'reviewbool'"})
        EXPECT_TRUE(medtest::LogHas(key)) << key;
}

// GameAnalytics configs that never become ready and a huge "GAFetchTime": the attempts are
// capped (logged), so the start-up ends after at most that many seconds.
TEST(MediationRemoteValues, AHugeGameAnalyticsAttemptCountIsCapped) {
    // The value is the largest 32-bit signed integer, so it parses correctly and only the cap
    // limits it.
    Layer layer(R"({"remoteconfig": {"values": {"GAFetchTime": 2147483647}},
                    "gameanalytics": {"remoteConfigsReadyAfter": null}})");
    // The cap is 30 attempts, so the limit is 35 s; Start's usual 10 s would give up too early.
    ASSERT_TRUE(layer.Start(SDKManager::kMaxGAFetchAttempts + 5)) << layer.Statuses();
    // The values failed, yet Start returned true: the start-up does not depend on them.
    EXPECT_EQ(layer.sdkManager->GAValues, InitializationProcess::Failed);
    EXPECT_TRUE(medtest::LogHas("'GAFetchTime' 2147483647 is more than 30 attempts; using 30"));
}

// Four values are malformed for their field and two are good. "1,5" and "1.5" are both refused
// where an integer is expected, while "2" switches AdOnNextButton on, so a flag is not limited to
// 0 and 1.
TEST(MediationRemoteValues, MalformedGameAnalyticsValuesKeepTheFieldAndSendTheirErrorEvent) {
    Layer layer(R"({"gameanalytics": {"remoteConfigs": {"AdTime": "abc", "NoActiveAd": "nan", "AdType": "1,5",
                                                        "DirectInGame": "1", "TrickyMission": "1.5", "AdOnNextButton": "2"}}})",
                [](Layer& l) {
                    l.ads->AdTime = 30;
                    l.ads->NoActivityTimer = 60;
                    l.ads->interstitialScenerio = 1;
                    // Authored true so that the clearing checked below is visible; the three
                    // numbers above must instead survive.
                    l.ads->TrickyMission = true;
                });
    ASSERT_TRUE(layer.Start());
    EXPECT_FLOAT_EQ(layer.ads->AdTime, 30);
    EXPECT_FLOAT_EQ(layer.ads->NoActivityTimer, 60);
    EXPECT_EQ(layer.ads->interstitialScenerio, 1);
    EXPECT_TRUE(layer.ads->DirectGameplay);
    EXPECT_FALSE(layer.ads->TrickyMission);  // a failed parse clears it
    EXPECT_TRUE(layer.ads->AdOnNextButton);
    // Single bad values do not turn the whole step into a failure.
    EXPECT_EQ(layer.sdkManager->GAValues, InitializationProcess::Successfull);
    std::vector<std::string> prefixes;
    // Keeps the text up to and including the first colon and space, dropping the parser's own
    // message. Without that separator, npos + 2 wraps to 1 and a single character is left, so the
    // comparison fails.
    for (const auto& e : layer.rec->errors) prefixes.push_back(e.substr(0, e.find(": ") + 2));
    // The events name fields, not remote keys: AdTime is reported as AdTimeExtra and NoActiveAd as
    // NoActivityTimer. The order matters as well.
    EXPECT_EQ(prefixes, (std::vector<std::string>{"Error On AdTimeExtra: ", "Error On NoActivityTimer: ",
                                                  "Error On interstitialScenerio: ", "Error On TrickyMission: "}));
    EXPECT_TRUE(medtest::LogHas("GameAnalytics remote value 'AdTime'"));
}

// A decimal comma is refused outright instead of being read as 12. Integers may have spaces around
// them but no fraction, and floats are written in their short form, so 0.1f does not become
// 0.100000001.
TEST(MediationRemoteValues, NumbersReadTheSameInEveryLocale) {
    const auto v = ParseRemoteFloat("12.5");
    ASSERT_TRUE(v.has_value());
    EXPECT_FLOAT_EQ(*v, 12.5f);
    EXPECT_FALSE(ParseRemoteFloat("12,5").has_value());
    EXPECT_FALSE(ParseRemoteFloat("inf").has_value());
    EXPECT_FALSE(ParseRemoteInt("3.0").has_value());
    EXPECT_EQ(ParseRemoteInt(" 7 "), 7);
    EXPECT_EQ(RemoteText(30.0f), "30");
    EXPECT_EQ(RemoteText(0.1f), "0.1");
}

}  // namespace
