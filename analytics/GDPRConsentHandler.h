#pragma once
// The consent flow: once the remote configuration has arrived, asks the consent SDK whether
// consent for personalised ads is needed and shows its form when it is required. Reports the
// outcome to the SDK manager as GDPRInitialization. Runs once per game start; stores nothing
// itself (the consent SDK keeps the user's choice).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "mediation/MediationEnums.h"
#include "sdk/ump/ConsentTypes.h"

namespace sdk::ump {
class ConsentForm;
}

class GDPRConsentHandler : public engine::Component {
public:
    std::shared_ptr<sdk::ump::ConsentForm> consentForm;  // the form last loaded; empty until then
    bool FormShowing = false;                            // the consent form is on screen

    void Start() override;

    // Clears the consent SDK's stored consent information.
    void ResetConsentInformation();
    void GetGDPRStatus();

private:
    engine::Routine StartUp();
    void OnConsentInfoUpdated(const std::optional<sdk::ump::FormError>& error);
    // A step that does not answer would keep the start-up waiting: after its time-out it counts
    // as failed (logged) and the start-up goes on; its answer is still acted on when it comes.
    // Returns the flag the step's answer sets.
    std::shared_ptr<bool> StartStepTimeOut(std::string step, float seconds);
    engine::Routine StepTimeOut(std::shared_ptr<bool> answered, std::string step, float seconds);
    void SetFormShowing(bool showing);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<sdk::ump::ConsentForm> form, const std::optional<sdk::ump::FormError>& error);
    void OnShowForm(const std::optional<sdk::ump::FormError>& error);

    static void SetStatus(InitializationProcess status);
    static void Fail(const std::string& error);
};
