#pragma once
// The consent SDK: consent information update, consent status, form availability and form
// loading. Every answer arrives inside a Tick. With debug settings naming a test device, the
// debug geography decides: EEA makes consent required whenever a form is configured.
#include <functional>
#include <memory>
#include <optional>

#include "sdk/Json.h"
#include "sdk/ump/ConsentTypes.h"

namespace sdk {
class SdkHub;
}

namespace sdk::ump {

class ConsentForm;

class ConsentInformation {
public:
    using ErrorCallback = std::function<void(const std::optional<FormError>& error)>;
    using FormCallback = std::function<void(std::shared_ptr<ConsentForm> form, const std::optional<FormError>& error)>;

    explicit ConsentInformation(SdkHub& hub) : hub_(hub) {}

    void Update(const ConsentRequestParameters& parameters, ErrorCallback onUpdated);
    bool IsConsentFormAvailable() const { return formAvailable_; }
    ConsentStatus GetConsentStatus() const { return status_; }
    bool CanRequestAds() const { return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired; }
    void Reset();

    // Needs a successful update that reported a form available.
    void LoadConsentForm(FormCallback onLoaded);

private:
    friend class ConsentForm;
    void OnFormDismissed(ConsentStatus status);

    SdkHub& hub_;
    bool updated_ = false;
    bool formAvailable_ = false;
    bool obtained_ = false;  // the user gave consent since the last Reset
    ConsentStatus status_ = ConsentStatus::Unknown;
};

}  // namespace sdk::ump
