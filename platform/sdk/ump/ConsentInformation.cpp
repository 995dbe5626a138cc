/*
 * Answers consent requests from the hub's profile, the network state and the debug settings.
 * Update decides its result when called and stores it when its callback runs; LoadConsentForm
 * relies on that stored state and hands out a ConsentForm, which reports back through
 * OnFormDismissed. Once consent is obtained it outranks the planned status until Reset.
 */
#include "sdk/ump/ConsentInformation.h"

#include "sdk/Network.h"
#include "sdk/SdkHub.h"
#include "sdk/ump/ConsentForm.h"

namespace sdk::ump {
namespace {

// The consent SDK's form error codes.
constexpr int kInternalError = 1;
constexpr int kInternetError = 2;
// ConsentForm::Show uses the same code, written as a plain 3, for a form that was already shown.
constexpr int kInvalidOperation = 3;

Json ErrorArgs(const std::optional<FormError>& e) {
    if (!e) return {{"error", nullptr}};
    return {{"error", {{"code", e->errorCode}, {"message", e->message}}}};
}

const char* GeographyName(DebugGeography g) {
    switch (g) {
        case DebugGeography::Disabled: return "Disabled";
        case DebugGeography::EEA: return "EEA";
        case DebugGeography::NotEEA: return "NotEEA";
    }
    return "?";
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters, ErrorCallback onUpdated) {
    const ConsentPlan& plan = hub_.GetProfile().consent;
    Json args = {{"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent}};
    if (parameters.debugSettings) {
        args["debugGeography"] = GeographyName(parameters.debugSettings->debugGeography);
        args["testDevices"] = parameters.debugSettings->testDeviceHashedIds.size();
    }
    hub_.LogCall("consent", "Update", std::move(args));
    if (plan.update.outcome == Outcome::Never) return;

    std::optional<FormError> error;
    // Checked ahead of the planned outcome, so being offline gives the internet error even where
    // the profile plans success or another failure.
    if (!hub_.Net().IsReachable()) {
        error = FormError{kInternetError, "Error making request: no internet connection."};
    } else if (plan.update.outcome == Outcome::Failure) {
        error = FormError{kInternalError, plan.update.error.empty() ? "Consent information update failed." : plan.update.error};
    }
    ConsentStatus status = plan.status;
    const bool formAvailable = plan.formAvailable;
    const auto& debug = parameters.debugSettings;
    // The debug geography counts only with at least one test device listed. With an empty list, or
    // with Disabled, the profile's status stands.
    if (debug && !debug->testDeviceHashedIds.empty()) {
        if (debug->debugGeography == DebugGeography::EEA)
            status = formAvailable ? ConsentStatus::Required : ConsentStatus::NotRequired;
        else if (debug->debugGeography == DebugGeography::NotEEA)
            status = ConsentStatus::NotRequired;
    }
    Json cbArgs = ErrorArgs(error);
    if (!error) {
        cbArgs["status"] = ConsentStatusName(obtained_ ? ConsentStatus::Obtained : status);
        cbArgs["formAvailable"] = formAvailable;
    }
    hub_.PostCallback(plan.update.delay, "consent", "Update.Completed", std::move(cbArgs),
                      [this, error, status, formAvailable, onUpdated] {
                          // A failed update leaves the results of an earlier successful one in
                          // place.
                          if (!error) {
                              updated_ = true;
                              formAvailable_ = formAvailable;
                              // obtained_ is read when the callback runs, so consent given during
                              // the delay is not overwritten by the planned status.
                              status_ = obtained_ ? ConsentStatus::Obtained : status;
                          }
                          if (onUpdated) onUpdated(error);
                      });
}

// Back to the state before the first update: LoadConsentForm is refused until another Update
// succeeds.
void ConsentInformation::Reset() {
    hub_.LogCall("consent", "Reset");
    updated_ = false;
    formAvailable_ = false;
    obtained_ = false;
    status_ = ConsentStatus::Unknown;
}

void ConsentInformation::LoadConsentForm(FormCallback onLoaded) {
    const StepPlan& step = hub_.GetProfile().consent.load;
    hub_.LogCall("consent", "LoadConsentForm");
    std::optional<FormError> error;
    double delay = step.delay;
    // The two state checks come before the profile's outcome and answer without delay, so a caller
    // who skipped Update hears of it even under a "never" profile.
    if (!updated_) {
        error = FormError{kInvalidOperation, "Consent information has not been updated."};
        delay = 0;
    } else if (!formAvailable_) {
        error = FormError{kInvalidOperation, "No consent form is available."};
        delay = 0;
    } else if (step.outcome == Outcome::Never) {
        return;
    } else if (!hub_.Net().IsReachable()) {
        error = FormError{kInternetError, "Error loading the form: no internet connection."};
    } else if (step.outcome == Outcome::Failure) {
        error = FormError{kInternalError, step.error.empty() ? "The consent form failed to load." : step.error};
    }
    hub_.PostCallback(delay, "consent", "LoadConsentForm.Completed", ErrorArgs(error), [this, error, onLoaded] {
        if (!onLoaded) return;
        if (error) {
            onLoaded(nullptr, error);
        } else {
            // Each load makes a new form, good for one successful show. The form keeps a reference
            // to this object, which therefore has to outlive it.
            onLoaded(std::make_shared<ConsentForm>(*this), std::nullopt);
        }
    });
}

void ConsentInformation::OnFormDismissed(ConsentStatus status) {
    status_ = status;
    // Keeps consent across updates: after Obtained, a later update that plans Required still ends
    // in Obtained. Another status changes status_ but leaves obtained_ alone.
    if (status == ConsentStatus::Obtained) obtained_ = true;
}

}  // namespace sdk::ump
