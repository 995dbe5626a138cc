/*
 * Turns SDL events into the pointers, buttons and look axes of the engine's input service. Handle
 * runs per event and sends a press to the overlays first; whoever takes the press also gets its
 * moves and its release. Mouse motion feeds the look axes at once, while turning keys only set
 * flags that BeforeFrame turns into axis input once per frame. Both aim inputs meet in SetAim,
 * which reports a change only when the combined state flips. BeforeFrame also applies the game's
 * cursor lock, which in turn decides whether plain mouse motion looks around.
 */
#include "app/DesktopControls.h"

#include "app/Replay.h"

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/render/Overlays.h"
#include "engine/render/RenderWindow.h"
#include "engine/ui/CanvasGroup.h"
#include "frontend/OrientationGuard.h"

namespace app {

DesktopControls::DesktopControls(engine::World& world, engine::OverlayLayer* overlays, Hooks hooks)
    : world_(world), overlays_(overlays), hooks_(std::move(hooks)) {
    // Touches arrive as touches only; SDL would otherwise also report them as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

// Gives the lowest id not in use, starting at 1 because the mouse is 0. With fingers 1, 2 and 3
// down and 2 lifted, the next touch becomes 2 again.
int DesktopControls::FreeFingerId() const {
    for (int id = 1;; ++id) {
        bool used = false;
        for (const auto& [k, f] : fingers_) used |= f.id == id;
        if (!used) return id;
    }
}

// What the overlays are given is recorded with the game: a replay closes the ad the player closed.
bool DesktopControls::Overlay(OverlayEvent kind, engine::Vec2 pos) {
    // False means the event is left to the game, so without an overlay layer the game receives
    // everything.
    if (!overlays_) return false;
    // Indexed by the value of OverlayEvent, so the order here must match the enum's.
    static const char* names[] = {"down", "move", "up", "back"};
    if (ReplayRecorder* r = ActiveRecorder()) r->NoteOverlay(names[static_cast<int>(kind)], pos);
    switch (kind) {
        case OverlayEvent::Down: return overlays_->PointerDown(pos, drawable_);
        case OverlayEvent::Move: return overlays_->PointerMove(pos, drawable_);
        case OverlayEvent::Up: return overlays_->PointerUp(pos, drawable_);
        case OverlayEvent::Back: return overlays_->Back();
    }
    return false;
}

bool DesktopControls::Look() const { return aiming() || locked_; }

// As on the phone, the aim button takes no press while the player's controls are hidden (the
// pause panel, the result screens make their canvas group non-interactable).
bool DesktopControls::ControlsHidden() const {
    if (OrientationGuard::Showing()) return true;  // the "turn your phone" screen is up
    engine::GameObject* canvas = world_.Find("ControlsCanvas");
    const auto* group = canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
    // A missing canvas or a canvas without a group counts as not hidden, so aiming stays possible.
    return group && !group->interactable;
}

// Right button and Space act as one button. If Space goes down while the right button is held,
// nothing is sent; letting go of one keeps the aim, and only letting go of the second releases
// "Aim" and "Fire".
void DesktopControls::SetAim(bool right, bool space) {
    const bool was = aiming();
    rightHeld_ = right;
    spaceHeld_ = space;
    // Only the start of an aim is blocked. An aim already held when the controls become hidden
    // goes on, and its release still reaches the game.
    if (!was && ControlsHidden()) rightHeld_ = spaceHeld_ = false;
    const bool now = aiming();
    if (was == now) return;
    if (auto* in = world_.GetService<engine::InputService>()) {
        // The phone's aim button: holding it arms and zooms, letting go fires.
        in->SetButton("Aim", now);
        in->SetButton("Fire", now);
    }
}

// The callers pass 0 for down, 1 for move and 2 for up, which must match the values of
// PointerEventType.
void DesktopControls::Pointer(int type, int id, engine::Vec2 pos) {
    if (auto* in = world_.GetService<engine::InputService>())
        in->QueuePointer({static_cast<engine::PointerEventType>(type), id, pos});
}

void DesktopControls::Handle(const SDL_Event& e, engine::Vec2 windowSize, engine::Vec2 drawableSize) {
    drawable_ = drawableSize;
    // Converts window coordinates to pixels. A 1280x720 window with a 2560x1440 drawable gives a
    // scale of 2, so a click at (100, 50) becomes (200, 100). A window size of zero gives 1
    // instead of a division by zero.
    const engine::Vec2 scale{windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f,
                             windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f};
    auto* in = world_.GetService<engine::InputService>();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL derives from touches are skipped; the finger cases below
            // handle those touches.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const engine::Vec2 pos{static_cast<float>(e.button.x) * scale.x, static_cast<float>(e.button.y) * scale.y};
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down) {
                    mouseDown_ = true;
                    mouseToOverlay_ = Overlay(OverlayEvent::Down, pos);
                    if (!mouseToOverlay_) Pointer(0, 0, pos);
                } else if (mouseDown_) {
                    // A release counts only after a press seen here. If losing the focus has
                    // already ended the press, the later release sends nothing.
                    mouseDown_ = false;
                    if (mouseToOverlay_) Overlay(OverlayEvent::Up, pos);
                    else Pointer(2, 0, pos);
                    mouseToOverlay_ = false;
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                // Only the press is ignored under a modal overlay. A release must pass, or an aim
                // begun before the overlay opened would stay held.
                if (down && overlays_ && overlays_->Modal()) break;
                SetAim(down, spaceHeld_);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const engine::Vec2 pos{static_cast<float>(e.motion.x) * scale.x, static_cast<float>(e.motion.y) * scale.y};
            if (mouseDown_) {
                if (mouseToOverlay_) Overlay(OverlayEvent::Move, pos);
                else Pointer(1, 0, pos);
            }
            if (Look() && in && !(overlays_ && overlays_->Modal()) && !OrientationGuard::Showing()) {
                // Pointer y grows downwards; the look axis is positive upwards.
                in->AddAxisInput("Mouse X", static_cast<float>(e.motion.xrel) * scale.x * kAxisPerPixel);
                in->AddAxisInput("Mouse Y", -static_cast<float>(e.motion.yrel) * scale.y * kAxisPerPixel);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: (0.5, 0.5) on a 1280x720
            // drawable is (640, 360).
            const engine::Vec2 pos{e.tfinger.x * drawableSize.x, e.tfinger.y * drawableSize.y};
            if (e.type == SDL_FINGERDOWN) {
                Finger f{FreeFingerId(), Overlay(OverlayEvent::Down, pos)};
                fingers_[e.tfinger.fingerId] = f;
                if (!f.toOverlay) Pointer(0, f.id, pos);
                break;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            // A copy, because the erase below destroys the map entry before the release is
            // delivered.
            const Finger f = it->second;
            if (e.type == SDL_FINGERMOTION) {
                if (f.toOverlay) Overlay(OverlayEvent::Move, pos);
                else Pointer(1, f.id, pos);
            } else {
                fingers_.erase(it);
                if (f.toOverlay) Overlay(OverlayEvent::Up, pos);
                else Pointer(2, f.id, pos);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode k = e.key.keysym.sym;
            if (down && !e.key.repeat) {
                if (k == SDLK_ESCAPE) {
                    if (!Overlay(OverlayEvent::Back, {}) && hooks_.onPause) hooks_.onPause();
                    break;
                }
                if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                    if (hooks_.onToggleFullscreen) hooks_.onToggleFullscreen();
                    break;
                }
            }
            // Key repeats are left out: a Space pressed while the controls were hidden would
            // otherwise start an aim by itself as soon as they came back.
            if (k == SDLK_SPACE && !e.key.repeat) {
                if (down && overlays_ && overlays_->Modal()) break;
                SetAim(rightHeld_, down);
            }
            // The flags follow the keys even under a modal overlay; BeforeFrame decides whether
            // they turn the view.
            if (k == SDLK_LEFT || k == SDLK_a) left_ = down;
            if (k == SDLK_RIGHT || k == SDLK_d) right_ = down;
            if (k == SDLK_UP || k == SDLK_w) up_ = down;
            if (k == SDLK_DOWN || k == SDLK_s) down_ = down;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Nothing stays held while another window has the keyboard.
                SetAim(false, false);
                left_ = right_ = up_ = down_ = false;
                // The game's finger is lifted at a point outside the picture, not where the mouse
                // last was.
                if (mouseDown_ && !mouseToOverlay_) Pointer(2, 0, {-1, -1});
                mouseDown_ = mouseToOverlay_ = false;
            }
            break;
        default: break;
    }
}

void DesktopControls::BeforeFrame(float dt, engine::RenderWindow& window) {
    auto* in = world_.GetService<engine::InputService>();
    if (!in) return;
    // Nothing turns the view under an ad, a dialog or the "turn your phone" screen.
    const bool modal = (overlays_ && overlays_->Modal()) || OrientationGuard::Showing();
    if (OrientationGuard::Showing()) SetAim(false, false);
    // Opposite keys held together cancel out to 0.
    keysX_ = (right_ ? 1 : 0) - (left_ ? 1 : 0);
    keysY_ = (up_ ? 1 : 0) - (down_ ? 1 : 0);
    // Scaled by dt so the turning speed does not depend on the frame rate: at 60 frames a second,
    // 1200 / 60 = 20 pixels, or 2 axis units a frame.
    if (!modal && keysX_) in->AddAxisInput("Mouse X", static_cast<float>(keysX_) * kKeyTurnRate * dt * kAxisPerPixel);
    if (!modal && keysY_) in->AddAxisInput("Mouse Y", static_cast<float>(keysY_) * kKeyTurnRate * dt * kAxisPerPixel);

    // A modal overlay suspends the lock, which frees the mouse to reach its buttons; the lock
    // returns once the overlay is gone, if the game still asks for it.
    const bool lock = in->cursorLock == engine::CursorLockMode::Locked && !modal;
    if (lock != locked_) {
        window.SetRelativeMouse(lock);
        locked_ = lock;
    }
    window.ShowCursor(in->cursorVisible && !locked_);
}

}  // namespace app
