#pragma once
// A content error the game cannot go on from (a scene that failed to load, a held-back part of a
// level that cannot be built, a mission that could never end): the window says so, naming the
// file, object and field, over whatever is left on screen, with a button that quits.
#include <functional>

namespace engine {
class World;
class OverlayLayer;
}  // namespace engine

namespace app {

class ContentErrorScreen {
public:
    // Shows the screen once the world has a fatal content error; true from then on.
    bool Update(engine::World& world, engine::OverlayLayer* overlays, const std::function<void()>& quit);
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace app
