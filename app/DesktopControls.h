#pragma once
// Mouse, keyboard and touch mapped onto the touch-control layer so the phone game plays naturally
// on a desktop. Platform overlays (ads, dialogs) see every pointer first; the game sees what they
// leave.
//
//   left button      a finger: presses widgets and the on-screen controls, drags the track pad
//   right button     the phone's aim button: hold to zoom in ("Aim" + "Fire"), release to fire
//   Space            the same as the right button
//   mouse motion     looks while the right button or Space is held (or the cursor is locked)
//   arrow keys / WASD  turn the view
//   Escape           closes an ad whose close button shows, otherwise pauses (the game's hook)
//   F11, Alt+Enter   full screen on / off
//   touch            fingers, exactly as on the phone
#include <SDL.h>

#include <functional>
#include <map>

#include "engine/core/MathTypes.h"

namespace engine {
class World;
class OverlayLayer;
class RenderWindow;
}  // namespace engine

namespace app {

class DesktopControls {
public:
    struct Hooks {
        std::function<void()> onPause;             // Escape when no overlay uses it
        std::function<void()> onToggleFullscreen;  // F11, Alt+Enter
    };
    // Axis units per pixel of mouse movement, as the track pad's drag.
    static constexpr float kAxisPerPixel = 0.1f;
    // Pixels of drag per second a held turning key is worth (about 60 degrees a second unzoomed).
    static constexpr float kKeyTurnRate = 1200.0f;

    DesktopControls(engine::World& world, engine::OverlayLayer* overlays, Hooks hooks);

    // One SDL event. `windowSize` in window coordinates, `drawableSize` in pixels (they differ
    // on high-density screens; pointers are given to the game in pixels).
    void Handle(const SDL_Event& e, engine::Vec2 windowSize, engine::Vec2 drawableSize);
    // Once per frame before World::Frame: held keys turn the view; the game's cursor wishes
    // (visible, locked) are applied to the window.
    void BeforeFrame(float dt, engine::RenderWindow& window);

    bool aiming() const { return rightHeld_ || spaceHeld_; }

private:
    enum class OverlayEvent { Down, Move, Up, Back };
    bool Overlay(OverlayEvent kind, engine::Vec2 pos);
    void SetAim(bool right, bool space);
    bool ControlsHidden() const;
    void Pointer(int type, int id, engine::Vec2 pos);
    bool Look() const;

    engine::World& world_;
    engine::OverlayLayer* overlays_;
    Hooks hooks_;
    engine::Vec2 drawable_{1280, 720};
    bool rightHeld_ = false, spaceHeld_ = false;
    bool mouseToOverlay_ = false;  // the left press went to an overlay: so do its moves and release
    bool mouseDown_ = false;
    bool locked_ = false;
    int keysX_ = 0, keysY_ = 0;  // held turning keys: -1, 0, 1
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    struct Finger {
        int id;          // pointer id given to the game: 1 and up (the mouse is 0)
        bool toOverlay;  // the touch went down on an overlay: so do its moves and release
    };
    std::map<SDL_FingerID, Finger> fingers_;
    int FreeFingerId() const;
};

}  // namespace app
