#pragma once
// Toast.makeText(...).show(): a short message on the overlays.
#include <string>

namespace android {

class Activity;

class Toast {
public:
    static constexpr int LENGTH_SHORT = 0;  // 2 s
    static constexpr int LENGTH_LONG = 1;   // 3.5 s

    // Throws JavaException for an unknown duration.
    static Toast MakeText(const Activity& context, std::string text, int duration);
    void Show() const;

private:
    Toast(const Activity& context, std::string text, int duration) : context_(&context), text_(std::move(text)), duration_(duration) {}

    const Activity* context_;
    std::string text_;
    int duration_;
};

}  // namespace android
