#pragma once
// Size of the screen the game is shown on, in pixels. The renderer keeps it equal to the window's
// drawable size; headless runs keep the default (1280 x 720) unless the app sets another.
namespace engine::Screen {

int width();
int height();
void SetSize(int width, int height);  // sizes below 1 are taken as 1

}  // namespace engine::Screen
