#pragma once
// AlertDialog and its Builder. The positive button's listener runs on the UI thread (the next
// Tick after the press), and the dialog closes.
#include <functional>
#include <memory>
#include <string>

#include "sdk/OverlayHost.h"

namespace android {

class Activity;

class AlertDialog : public std::enable_shared_from_this<AlertDialog> {
public:
    AlertDialog(const Activity& context, sdk::DialogContent content, std::function<void()> onPositive)
        : context_(&context), content_(std::move(content)), onPositive_(std::move(onPositive)) {}

    void Show();
    bool IsShowing() const { return showing_; }
    const sdk::DialogContent& Content() const { return content_; }

private:
    const Activity* context_;
    sdk::DialogContent content_;
    std::function<void()> onPositive_;
    bool showing_ = false;
};

class AlertDialogBuilder {
public:
    explicit AlertDialogBuilder(const Activity& context) : context_(&context) {}

    AlertDialogBuilder& SetTitle(std::string title);
    AlertDialogBuilder& SetMessage(std::string message);
    AlertDialogBuilder& SetPositiveButton(std::string text, std::function<void()> onClick);
    AlertDialogBuilder& SetCancelable(bool cancelable);
    std::shared_ptr<AlertDialog> Create() const;

private:
    const Activity* context_;
    sdk::DialogContent content_;
    std::function<void()> onPositive_;
};

}  // namespace android
