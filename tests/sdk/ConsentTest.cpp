/*
 * Walks the ad consent flow, from update through loading to showing the form, against an SDK hub
 * whose behaviour comes from a JSON profile. RunConsent nests the three steps in each other's
 * callbacks and records every outcome in a Flow. The tests read that record once the hub's clock
 * has run, so an untouched field shows where the flow stopped.
 */
#include "sdk/ump/ConsentInformation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "SdkTestUtil.h"
#include "sdk/Network.h"
#include "sdk/ump/ConsentForm.h"

namespace {

using namespace sdk::ump;

struct Flow {
    // The outer optional tells whether the step's callback ran, the inner one whether it reported
    // an error. An empty outer value means the step was not reached; an outer value holding
    // nullopt means it succeeded.
    std::optional<std::optional<FormError>> update, load, dismissed;
    std::shared_ptr<ConsentForm> form;
};

// Update, then load the form if one is available, then show it if consent is required.
Flow RunConsent(sdk::SdkHub& hub, bool testDeviceInEea) {
    Flow f;
    ConsentRequestParameters params;
    if (testDeviceInEea) params.debugSettings = ConsentDebugSettings{DebugGeography::EEA, {"TEST-DEVICE"}};
    auto& consent = hub.Consent();
    consent.Update(params, [&](const std::optional<FormError>& e) {
        f.update = e;
        // Stopping here leaves load and dismissed empty, which the tests read as "no form was
        // asked for".
        if (e || !consent.IsConsentFormAvailable()) return;
        consent.LoadConsentForm([&](std::shared_ptr<ConsentForm> form, const std::optional<FormError>& le) {
            f.load = le;
            f.form = form;
            if (form && consent.GetConsentStatus() == ConsentStatus::Required)
                form->Show([&](const std::optional<FormError>& se) { f.dismissed = se; });
        });
    });
    // The callbacks write into the local f, so the run must outlast the whole chain before f is
    // returned.
    sdktest::RunFor(hub, 5);
    return f;
}

TEST(Consent, TestDeviceInTheEeaSeesTheFormAndGivesConsent) {
    sdk::SdkHub hub(sdktest::ProfileFrom(R"({"consent": {"formAvailable": true}})"), "");
    Flow f = RunConsent(hub, true);
    ASSERT_TRUE(f.dismissed.has_value());
    EXPECT_FALSE(f.dismissed->has_value());
    EXPECT_EQ(hub.Consent().GetConsentStatus(), ConsentStatus::Obtained);
    ASSERT_EQ(hub.Headless()->FullscreenHistory().size(), 1u);
    EXPECT_EQ(hub.Headless()->FullscreenHistory()[0].content.source, "ump");

    // A form is shown once; a second show reports an error.
    std::optional<FormError> again;
    // This optional has one level, so it stays empty both when no callback comes and when the show
    // succeeds. Only a reported error passes the check below.
    f.form->Show([&](const std::optional<FormError>& e) { again = e; });
    sdktest::RunFor(hub, 1);
    EXPECT_TRUE(again.has_value());
}

TEST(Consent, OutsideTheEeaNoFormIsNeeded) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), "");
    Flow f = RunConsent(hub, false);
    ASSERT_TRUE(f.update.has_value());
    EXPECT_FALSE(f.update->has_value());
    EXPECT_FALSE(f.load.has_value());
    EXPECT_EQ(hub.Consent().GetConsentStatus(), ConsentStatus::NotRequired);
}

TEST(Consent, ErrorsEndTheFlow) {
    struct Case {
        const char* profile;
        bool offline;
        bool updateFails, loadFails;
    };
    // The three cases are an update failing by profile, an update failing because the network is
    // unreachable, and an update that succeeds followed by a failing load.
    for (const Case& c : {Case{R"({"consent": {"update": "failure"}})", false, true, false},
                          Case{R"({})", true, true, false},
                          Case{R"({"consent": {"formAvailable": true, "load": "failure"}})", false, false, true}}) {
        sdk::SdkHub hub(sdktest::ProfileFrom(c.profile), "");
        if (c.offline) hub.Net().SetReachability(sdk::Reachability::NotReachable);
        Flow f = RunConsent(hub, true);
        ASSERT_TRUE(f.update.has_value()) << c.profile;
        EXPECT_EQ(f.update->has_value(), c.updateFails) << c.profile;
        // The first half guards the dereference: load is empty in the two cases where the update
        // fails.
        EXPECT_EQ(f.load.has_value() && f.load->has_value(), c.loadFails) << c.profile;
        EXPECT_FALSE(f.dismissed.has_value()) << c.profile;
    }
}

}  // namespace
