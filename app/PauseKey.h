#pragma once
// Escape on the desktop: presses, as a tap would, the first of these buttons that is on screen
// and can be pressed: resume (or close) the open settings panel, else the mission's pause
// button, else the main menu's settings button. False when none could be pressed.
namespace engine {
class World;
}

namespace app {
bool PressPauseKey(engine::World& world);
}
