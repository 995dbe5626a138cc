// Every path of the consent flow and the status it reports to the SDK manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "AnalyticsTestUtil.h"
#include "analytics/GDPRConsentHandler.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceService.h"
#include "mediation/AdsManager.h"
#include "mediation/SDKManager.h"
#include "sdk/Network.h"
#include "sdk/ump/ConsentInformation.h"

namespace {

using analyticstest::AnalyticsWorld;

// One row of the table below. Rows are filled by position, so a member inserted in the middle
// shifts the values after it. A row that leaves out errorLogged gets null, which skips the log
// check.
struct ConsentCase {
    const char* name;
    const char* consentProfile;  // the profile's "consent" object
    InitializationProcess remote = InitializationProcess::Successfull;
    bool useGDPR = true;
    bool online = true;
    bool testAds = false;
    InitializationProcess expected;
    int updates, loads, shows;  // calls that reached the consent SDK
    const char* errorLogged = nullptr;
};

// The event list holds callbacks as well as calls; leaving the callbacks out keeps the count to
// requests made.
int Calls(AnalyticsWorld& a, const std::string& name) {
    int n = 0;
    for (auto& e : a.hub().Events())
        if (e.sdk == "consent" && !e.callback && e.name == name) ++n;
    return n;
}

// Later tests take rows 7 and 9 by index, so new rows belong at the end. A form that is shown and
// dismissed gives two loads, because the next form is loaded after it. Row 9 differs from row 5
// only in testAds, and that alone turns one load and no show into two loads and one show.
const ConsentCase kCases[] = {
    {"remote fetch failed", "{}", InitializationProcess::Failed, true, true, false, InitializationProcess::Failed, 0, 0, 0},
    {"switched off remotely", R"({"formAvailable": true, "status": "Required"})", InitializationProcess::Successfull, false,
     true, false, InitializationProcess::Failed, 0, 0, 0},
    {"no network", R"({"formAvailable": true, "status": "Required"})", InitializationProcess::Successfull, true, false,
     false, InitializationProcess::Failed, 0, 0, 0},
    {"update error", R"({"update": {"outcome": "failure", "error": "consent server said no"}})",
     InitializationProcess::Successfull, true, true, false, InitializationProcess::Failed, 1, 0, 0, "consent server said no"},
    {"no form available", R"({"formAvailable": false, "status": "Required"})", InitializationProcess::Successfull, true,
     true, false, InitializationProcess::Successfull, 1, 0, 0},
    {"form not required", R"({"formAvailable": true, "status": "NotRequired"})", InitializationProcess::Successfull, true,
     true, false, InitializationProcess::Successfull, 1, 1, 0},
    {"form load error", R"({"formAvailable": true, "status": "Required", "load": {"outcome": "failure", "error": "form broke"}})",
     InitializationProcess::Successfull, true, true, false, InitializationProcess::Failed, 1, 1, 0, "form broke"},
    {"form required, shown and dismissed",
     R"({"formAvailable": true, "status": "Required", "statusAfterShow": "Obtained"})", InitializationProcess::Successfull,
     true, true, false, InitializationProcess::Successfull, 1, 2, 1},
    {"form show error", R"({"formAvailable": true, "status": "Required", "show": {"outcome": "failure", "error": "cannot show"}})",
     InitializationProcess::Successfull, true, true, false, InitializationProcess::Failed, 1, 1, 1, "cannot show"},
    {"test ads: the EEA makes it required", R"({"formAvailable": true, "status": "NotRequired"})",
     InitializationProcess::Successfull, true, true, true, InitializationProcess::Successfull, 1, 2, 1},
};

struct ConsentWorld {
    AnalyticsWorld a;
    SDKManager* manager = nullptr;
    engine::DeviceService* device = nullptr;

    explicit ConsentWorld(const ConsentCase& c)
        : a(std::string(R"({"consent": )") + c.consentProfile + R"(, "network": {"reachability": ")" +
            (c.online ? "ReachableViaLocalAreaNetwork" : "NotReachable") + R"("}})") {
        device = a.w->AddService(std::make_unique<engine::DeviceService>(a.w.world()));
        // Being offline is set twice, in the SDK profile above and on the device service, so that
        // both report no network.
        if (!c.online) device->SetInternetReachability(engine::NetworkReachability::NotReachable);
        engine::GameObject* obj = a.w->CreateObject("Mediation");
        manager = obj->AddComponent<SDKManager>();
        manager->ShowVerbose = true;
        manager->UseGDPR = c.useGDPR;
        auto* ads = obj->AddComponent<AdsManager>();
        ads->UseTestAds = c.testAds;
        obj->AddComponent<GDPRConsentHandler>();
    }
};

TEST(ConsentFlow, EveryPathEndsInTheStatusItReports) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ConsentWorld cw(c);
        AnalyticsWorld& a = cw.a;
        a.w.StepSeconds(1);
        // Nothing happens before the remote configuration is in.
        EXPECT_EQ(cw.manager->GDPRInitialization, InitializationProcess::None);
        EXPECT_EQ(Calls(a, "Update"), 0);

        cw.manager->RemoteValuesFetched = c.remote;
        // Two steps are enough to start the update but not to get its answer, so a row that asks
        // for one must be in progress here.
        a.w.Step(2);
        if (c.updates > 0) {
            EXPECT_EQ(cw.manager->GDPRInitialization, InitializationProcess::InProgress);
        }
        // A shown form is dismissed after about 0.3 + 0.3 + 1 = 1.6 s, when the second load is
        // requested, which leaves 0.6 s to spare.
        a.w.StepSeconds(2.2);  // update, load and a shown form's 1 s
        EXPECT_EQ(cw.manager->GDPRInitialization, c.expected);
        EXPECT_EQ(Calls(a, "Update"), c.updates);
        EXPECT_EQ(Calls(a, "LoadConsentForm"), c.loads);
        EXPECT_EQ(Calls(a, "ConsentForm.Show"), c.shows);
        if (c.errorLogged) {
            EXPECT_TRUE(engine::Log::CapturedContains(c.errorLogged));
        }
    }
}

TEST(ConsentFlow, TestAdsAskAsATestDeviceInTheEea) {
    ConsentCase c = kCases[9];
    ConsentWorld cw(c);
    cw.manager->RemoteValuesFetched = InitializationProcess::Successfull;
    cw.a.w.StepSeconds(0.5);
    std::string id = cw.device->deviceUniqueIdentifier();
    // The log line is expected to hold the device id in capitals. The cast to unsigned char is
    // needed because std::toupper is undefined for negative char values.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    EXPECT_TRUE(engine::Log::CapturedContains("GDPRTAG : ID : " + id));
    // Without this flag the test would pass when no Update was sent, as the checks inside the loop
    // would not run.
    bool sawUpdate = false;
    for (auto& e : cw.a.hub().Events())
        if (e.sdk == "consent" && e.name == "Update" && !e.callback) {
            sawUpdate = true;
            EXPECT_EQ(e.args["debugGeography"], "EEA");
            EXPECT_EQ(e.args["testDevices"], 1);
            EXPECT_EQ(e.args["tagForUnderAgeOfConsent"], false);
        }
    EXPECT_TRUE(sawUpdate);
}

TEST(ConsentFlow, DismissedWhileStillRequiredShowsTheFormAgain) {
    ConsentCase c = kCases[7];
    c.consentProfile = R"({"formAvailable": true, "status": "Required", "statusAfterShow": "Required"})";
    ConsentWorld cw(c);
    cw.manager->RemoteValuesFetched = InitializationProcess::Successfull;
    cw.a.w.StepSeconds(2.0);  // update 0.3 + load 0.3 + shown 1 s
    // The first dismissal, at about 1.6 s, already counts as success, though the status is still
    // Required. The second form comes up after another load, near 1.9 s, and stays until about 2.9
    // s, so at 2.5 s the count is exactly 2.
    EXPECT_EQ(cw.manager->GDPRInitialization, InitializationProcess::Successfull);
    cw.a.w.StepSeconds(0.5);
    EXPECT_EQ(Calls(cw.a, "ConsentForm.Show"), 2);
}

TEST(ConsentFlow, ResetClearsTheStoredConsent) {
    ConsentCase c = kCases[7];
    ConsentWorld cw(c);
    cw.manager->RemoteValuesFetched = InitializationProcess::Successfull;
    // Three seconds take the flow past the dismissed form, so the status is Obtained first and the
    // later Unknown shows the effect of the reset.
    cw.a.w.StepSeconds(3);
    EXPECT_EQ(cw.a.hub().Consent().GetConsentStatus(), sdk::ump::ConsentStatus::Obtained);
    cw.manager->gameObject()->GetComponent<GDPRConsentHandler>()->CallMethod("ResetConsentInformation");
    EXPECT_EQ(cw.a.hub().Consent().GetConsentStatus(), sdk::ump::ConsentStatus::Unknown);
}

}  // namespace

// A consent step that never answers counts as failed after its time-out (logged), so the
// start-up goes on; a form that stays up keeps counting as on screen.
TEST(ConsentFlow, AStepThatNeverAnswersTimesOut) {
    struct Step {
        const char* name;
        const char* consentProfile;
        const char* logged;
        double limit;
        bool formUp;
    };
    const Step steps[] = {
        {"update", R"({"update": "never"})", "the consent information update did not answer within 3 s", 3, false},
        {"form load", R"({"formAvailable": true, "status": "Required", "load": "never"})",
         "the consent form load did not answer within 3 s", 3, false},
        {"form show", R"({"formAvailable": true, "status": "Required", "show": "never"})",
         "the consent form did not answer within 5 s", 5, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ConsentCase c{s.name, s.consentProfile, InitializationProcess::Successfull, true, true, false,
                      InitializationProcess::Failed, 0, 0, 0};
        ConsentWorld cw(c);
        // Both limits are set before the remote values start the flow: 3 s for the update and the
        // load, 5 s for the form.
        cw.manager->SdkStartTimeOut = 3;
        cw.manager->ConsentFormTimeOut = 5;
        cw.manager->RemoteValuesFetched = InitializationProcess::Successfull;
        // Stops 0.2 s short of the limit, so at 2.8 s or 4.8 s the step must still be waiting.
        cw.a.w.StepSeconds(s.limit - 0.2);
        EXPECT_EQ(cw.manager->GDPRInitialization, InitializationProcess::InProgress);
        // The extra time covers the steps answered before the silent one: for the form, 0.3 + 0.3
        // + 5 = 5.6 s, and the test is then at 6.3 s.
        cw.a.w.StepSeconds(1.5);
        EXPECT_EQ(cw.manager->GDPRInitialization, InitializationProcess::Failed);
        EXPECT_TRUE(engine::Log::CapturedContains(s.logged));
        // Running out of time fails the flow but does not take the form away, so consent stays
        // unresolved while it is up. After a silent update or load no form is showing, and consent
        // counts as resolved.
        EXPECT_EQ(cw.manager->ConsentFormShowing, s.formUp);
        EXPECT_EQ(cw.manager->ConsentResolved(), !s.formUp);
    }
}

// A remote fetch that failed ends the flow Failed at once; one that completes later still asks.
TEST(ConsentFlow, ALateRemoteFetchStillAsksForConsent) {
    ConsentCase c{"late fetch", R"({"formAvailable": false})", InitializationProcess::Failed, true, true, false,
                  InitializationProcess::Successfull, 1, 0, 0};
    ConsentWorld cw(c);
    // ConsentWorld does not apply the case's remote value, so each test sets RemoteValuesFetched
    // itself.
    cw.manager->RemoteValuesFetched = InitializationProcess::Failed;
    cw.a.w.StepSeconds(1);
    EXPECT_EQ(cw.manager->GDPRInitialization, InitializationProcess::Failed);
    EXPECT_EQ(Calls(cw.a, "Update"), 0);
    // The same world goes on from Failed, and the new value alone restarts the flow. With no form
    // available it ends after the update, about 0.3 s in, well within the second that follows.
    cw.manager->RemoteValuesFetched = InitializationProcess::Successfull;
    cw.a.w.StepSeconds(1);
    EXPECT_EQ(Calls(cw.a, "Update"), 1);
    EXPECT_EQ(cw.manager->GDPRInitialization, InitializationProcess::Successfull);
}
