/*
 * Collects a dialog's texts and its positive listener in a builder, then shows the dialog on the
 * hub's overlays. Create copies the builder's content and listener, so later setter calls don't
 * alter a dialog already made. A press runs the overlay callback, which marks the dialog closed,
 * and then a callback posted on the hub, which runs the listener.
 */
#include "android/AlertDialog.h"

#include "android/Activity.h"
#include "sdk/SdkHub.h"

namespace android {

AlertDialogBuilder& AlertDialogBuilder::SetTitle(std::string title) {
    content_.title = std::move(title);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::SetMessage(std::string message) {
    content_.message = std::move(message);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::SetPositiveButton(std::string text, std::function<void()> onClick) {
    content_.positiveButton = std::move(text);
    onPositive_ = std::move(onClick);
    return *this;
}

AlertDialogBuilder& AlertDialogBuilder::SetCancelable(bool cancelable) {
    content_.cancelable = cancelable;
    return *this;
}

std::shared_ptr<AlertDialog> AlertDialogBuilder::Create() const {
    context_->Hub().LogCall("android", "AlertDialog.Builder.create",
                            {{"title", content_.title}, {"button", content_.positiveButton}, {"cancelable", content_.cancelable}});
    return std::make_shared<AlertDialog>(*context_, content_, onPositive_);
}

void AlertDialog::Show() {
    sdk::SdkHub& hub = context_->Hub();
    hub.LogCall("android", "AlertDialog.show", {{"title", content_.title}});
    // The call is logged first, so a repeated Show is recorded without opening a second overlay.
    if (showing_) return;
    showing_ = true;
    std::weak_ptr<AlertDialog> weak = weak_from_this();
    // The lambdas hold weak references: a dialog that nobody owns any more drops the press. The
    // token is tested first because hubp is a raw pointer.
    hub.Overlays().ShowDialog(content_, [hubp = &hub, token = hub.LifeToken(), weak] {
        if (token.expired()) return;
        auto self = weak.lock();
        if (!self || !self->showing_) return;
        self->showing_ = false;
        hubp->PostCallback(0, "android", "AlertDialog.onClick", {{"title", self->content_.title}}, [weak] {
            if (auto dialog = weak.lock())
                if (dialog->onPositive_) dialog->onPositive_();
        });
    });
}

}  // namespace android
