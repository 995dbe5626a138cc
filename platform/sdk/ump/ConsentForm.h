#pragma once
// A loaded consent form; it can be shown once. Showing it puts it on the overlays until the user
// dismisses it (headless: after the profile's show delay); the consent status then takes the
// profile's statusAfterShow.
#include <memory>

#include "sdk/ump/ConsentInformation.h"

namespace sdk::ump {

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    explicit ConsentForm(ConsentInformation& info) : info_(info) {}
    void Show(ConsentInformation::ErrorCallback onDismissed);

private:
    ConsentInformation& info_;
    bool used_ = false;
};

}  // namespace sdk::ump
