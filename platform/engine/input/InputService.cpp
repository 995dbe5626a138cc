/*
 * Turns input written at any moment into state that holds steady for a frame. Writers mostly fill
 * pending queues and sums, and OnInput moves these into the fields the getters read. It routes
 * pointers, advances the frame number, then latches buttons, axes and pads, in that order. Button
 * edges are stored as frame numbers, so they expire by themselves when the next frame begins.
 */
#include "engine/input/InputService.h"

#include <algorithm>
#include <cmath>

namespace engine {

InputService::InputService() = default;

InputService::Button& InputService::button(std::string_view name) {
    auto it = buttons_.find(name);
    // Created on first write; the getters use find, so asking about an unknown name adds nothing.
    // Map references stay valid as other names are added.
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    return it->second;
}

InputService::Axis& InputService::axis(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
    return it->second;
}

void InputService::OnInput(World& world) {
    // Pointers first: on-screen controls they press are latched below, in this same frame.
    if (!queue_.empty()) {
        std::vector<PointerEvent> events;
        // Swapping first means events queued while the sink is working wait for the next frame and
        // leave this vector untouched. Without a sink the events are dropped.
        events.swap(queue_);
        if (auto* sink = world.GetService<PointerSink>()) sink->HandlePointerEvents(world, events);
    }
    // The first latched frame is 1, so 0 can stand for "no edge yet" in downFrame and upFrame.
    ++frame_;
    const double now = world.time().unscaledTime;
    LatchButtons(now);

    const float dt = world.time().unscaledDeltaTime;
    for (auto& [name, a] : axes_) {
        a.frameInput = a.pendingInput;
        a.pendingInput = 0;
        const float raw = a.scripted + a.frameInput;
        const AxisSettings& s = a.settings;
        // With smoothed at 0.8 and raw turning to -1, the axis restarts from 0 instead of first
        // unwinding the 0.8.
        if (s.snap && raw != 0 && a.smoothed != 0 && (raw > 0) != (a.smoothed > 0)) a.smoothed = 0;
        const float rate = raw == 0 ? s.gravity : s.sensitivity;
        const float step = rate * dt;
        // Landing exactly on raw prevents overshoot. At sensitivity 3 and dt 0.02 the step is
        // 0.06, so going from 0 to 1 takes 17 frames, the last covering the remaining 0.04.
        if (std::abs(raw - a.smoothed) <= step) a.smoothed = raw;
        else a.smoothed += raw > a.smoothed ? step : -step;
    }
    for (auto& [name, p] : pads_) {
        p.frameDelta = p.pendingDelta;
        p.pendingDelta = {0, 0};
    }
}

void InputService::LatchButtons(double now) {
    for (auto& [name, b] : buttons_) {
        if (!b.pending.empty()) {
            // One edge per frame, so a press and release made between two frames are both seen.
            b.held = b.pending.front();
            b.pending.pop_front();
            (b.held ? b.downFrame : b.upFrame) = frame_;
        }
        // Timers wait until the queue is empty, so they apply to the last requested state.
        if (!b.pending.empty()) continue;
        if (b.held && b.holdFor >= 0) {
            // The countdown starts when the press is latched: PressFor 0.5 latched at 10.0
            // releases from 10.5 on.
            b.releaseAt = now + b.holdFor;
            b.holdFor = -1;
        } else if (b.held && b.releaseAt >= 0 && now >= b.releaseAt && b.downFrame != frame_) {
            // The downFrame test in the condition above keeps a press visible for at least its own
            // frame, even with a zero hold.
            b.held = false;
            b.upFrame = frame_;
            b.releaseAt = -1;
        }
    }
}

bool InputService::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool InputService::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && frame_ > 0 && it->second.downFrame == frame_;
}

bool InputService::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && frame_ > 0 && it->second.upFrame == frame_;
}

void InputService::SetButton(std::string_view name, bool held) {
    // The tap hears of the request before it is applied, even if it changes nothing.
    if (InputTap* t = tap()) t->OnSetButton(name, held);
    Button& b = button(name);
    b.holdFor = b.releaseAt = -1;  // a plain request ends a timed press
    // Compared with the last requested state, not the latched one: repeating a press adds no edge,
    // while press then release before a frame queues both.
    if (b.wanted() != held) b.pending.push_back(held);
}

void InputService::PressFor(std::string_view name, float seconds) {
    if (InputTap* t = tap()) t->OnPressFor(name, seconds);
    Button& b = button(name);
    if (!b.wanted()) b.pending.push_back(true);
    // Zero or less becomes 0, since a negative holdFor means no timer. A button already held gets
    // no new edge, just a new deadline.
    b.holdFor = seconds > 0 ? seconds : 0;
    b.releaseAt = -1;
}

bool InputService::AnyButtonHeld() const {
    return std::any_of(buttons_.begin(), buttons_.end(), [](const auto& kv) { return kv.second.held; });
}

float InputService::GetAxisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.scripted + it->second.frameInput;
}

float InputService::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.smoothed;
}

void InputService::SetAxis(std::string_view name, float value) {
    if (InputTap* t = tap()) t->OnSetAxis(name, value);
    // GetAxisRaw sees this at once; GetAxis starts moving towards it at the next input phase.
    axis(name).scripted = value;
}
void InputService::AddAxisInput(std::string_view name, float delta) {
    if (InputTap* t = tap()) t->OnAddAxisInput(name, delta);
    // Adds up between frames: 0.3 and 0.2 give a frameInput of 0.5.
    axis(name).pendingInput += delta;
}
void InputService::ConfigureAxis(std::string_view name, AxisSettings settings) { axis(name).settings = settings; }

TouchPadState InputService::GetTouchPad(std::string_view name) const {
    auto it = pads_.find(name);
    if (it == pads_.end()) return {};
    return {it->second.pressed, it->second.frameDelta};
}

void InputService::SetTouchPad(std::string_view name, bool pressed) {
    if (InputTap* t = tap()) t->OnSetTouchPad(name, pressed);
    auto it = pads_.find(name);
    if (it == pads_.end()) it = pads_.emplace(std::string(name), Pad{}).first;
    it->second.pressed = pressed;
}

void InputService::AddTouchPadDelta(std::string_view name, Vec2 pixels) {
    if (InputTap* t = tap()) t->OnAddTouchPadDelta(name, pixels);
    auto it = pads_.find(name);
    if (it == pads_.end()) it = pads_.emplace(std::string(name), Pad{}).first;
    it->second.pendingDelta += pixels;
}

void InputService::QueuePointer(const PointerEvent& e) {
    if (InputTap* t = tap()) t->OnQueuePointer(e);
    queue_.push_back(e);
    // Position and down pointers change right away, ahead of the sink receiving the event.
    pointerPosition_ = e.position;
    auto it = std::find(downPointers_.begin(), downPointers_.end(), e.pointerId);
    // A repeated Down is not counted twice, and an Up for an unknown id is ignored.
    if (e.type == PointerEventType::Down && it == downPointers_.end()) downPointers_.push_back(e.pointerId);
    if (e.type == PointerEventType::Up && it != downPointers_.end()) downPointers_.erase(it);
}

}  // namespace engine
