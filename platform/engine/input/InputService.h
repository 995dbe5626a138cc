#pragma once
// The touch-control layer: named buttons, named axes, track pads, the pointer queue and the
// cursor. Everything written between frames (by the app's device mapping, tests, the bot or
// on-screen controls) is applied at the frame's input phase, so each press and release is seen
// by exactly one frame's GetButtonDown / GetButtonUp, even a press and release made between two
// frames (held for that one frame, released the next).
//
// Axes. raw = the value set with SetAxis (kept until changed) + the input added this frame with
// AddAxisInput (mouse or drag movement, cleared every frame). GetAxis moves towards raw by
// `sensitivity` per second (back towards 0 by `gravity` when raw is 0; snapping to 0 first when
// raw changes sign), on real time.
//
// The app maps devices onto it:
//   mouse / touch -> QueuePointer (the interface routes them; TouchButtons hold "Fire"/"Aim",
//                    the TouchPad feeds "Mouse X"/"Mouse Y");
//   mouse motion while looking -> AddAxisInput("Mouse X"/"Mouse Y", pixels x 0.1);
//   keys -> SetButton(name, held);  cursor: read cursorVisible / cursorLock and apply them.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/PointerEvent.h"

namespace engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

struct AxisSettings {
    float sensitivity = 3.0f;  // units per second towards raw
    float gravity = 3.0f;      // units per second back to 0 when raw is 0
    bool snap = true;          // jump to 0 when raw changes sign
};

// Sees every write made to the layer (the replay recorder; it keeps those made between frames,
// as the writes made during a frame by routed pointers follow from them).
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void OnSetButton(std::string_view name, bool held) = 0;
    virtual void OnPressFor(std::string_view name, float seconds) = 0;
    virtual void OnSetAxis(std::string_view name, float value) = 0;
    virtual void OnAddAxisInput(std::string_view name, float delta) = 0;
    virtual void OnSetTouchPad(std::string_view name, bool pressed) = 0;
    virtual void OnAddTouchPadDelta(std::string_view name, Vec2 pixels) = 0;
    virtual void OnQueuePointer(const PointerEvent& e) = 0;
    // A synchronous click (UIService::Click / ClickAt) at `pos`; `startsPending`: objects were
    // still waiting for Start when it landed.
    virtual void OnClick(Vec2 pos, bool startsPending) = 0;
};

struct TouchPadState {
    bool pressed = false;
    Vec2 delta{0, 0};          // pixels this frame, y up
};

class InputService : public Service {
public:
    InputService();

    // Frame phase: routes queued pointer events, then latches buttons, axes and pads.
    void OnInput(World& world) override;

    // Buttons.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    void SetButton(std::string_view name, bool held);
    // Holds the button from the next input phase for `seconds` of real time (at least one frame).
    void PressFor(std::string_view name, float seconds);
    bool AnyButtonHeld() const;

    // Axes.
    float GetAxisRaw(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    void SetAxis(std::string_view name, float value);
    void AddAxisInput(std::string_view name, float delta);
    void ConfigureAxis(std::string_view name, AxisSettings settings);

    // Track pads.
    TouchPadState GetTouchPad(std::string_view name) const;
    void SetTouchPad(std::string_view name, bool pressed);
    void AddTouchPadDelta(std::string_view name, Vec2 pixels);

    // Pointers: queued until the next input phase.
    void QueuePointer(const PointerEvent& e);
    int touchCount() const { return static_cast<int>(downPointers_.size()); }
    Vec2 pointerPosition() const { return pointerPosition_; }

    // Cursor (the app applies it to the window).
    bool cursorVisible = true;
    CursorLockMode cursorLock = CursorLockMode::None;

    uint64_t frame() const { return frame_; }

    // The observer of writes (null: none). Not owned.
    void SetTap(InputTap* tap) { tap_ = tap; }
    InputTap* tap() const { return tap_; }

private:
    struct Button {
        bool held = false;
        std::deque<bool> pending;      // requested states not yet latched, one edge per frame
        uint64_t downFrame = 0, upFrame = 0;
        double releaseAt = -1;         // PressFor: real time of the release; < 0 none
        float holdFor = -1;            // PressFor: seconds, counted from the latched press
        bool wanted() const { return pending.empty() ? held : pending.back(); }
    };
    struct Axis {
        float scripted = 0, pendingInput = 0, frameInput = 0, smoothed = 0;
        AxisSettings settings;
    };
    struct Pad {
        bool pressed = false;
        Vec2 pendingDelta{0, 0}, frameDelta{0, 0};
    };
    Button& button(std::string_view name);
    Axis& axis(std::string_view name);
    void LatchButtons(double now);

    std::map<std::string, Button, std::less<>> buttons_;
    std::map<std::string, Axis, std::less<>> axes_;
    std::map<std::string, Pad, std::less<>> pads_;
    std::vector<PointerEvent> queue_;
    std::vector<int> downPointers_;
    Vec2 pointerPosition_{0, 0};
    uint64_t frame_ = 0;  // frames latched; edges carry the frame they belong to
    InputTap* tap_ = nullptr;
};

}  // namespace engine
