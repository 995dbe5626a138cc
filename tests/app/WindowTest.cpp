// F11's full screen, on SDL's offscreen video driver (no window manager, as on a bare X server).
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/Window.h"

namespace {

// Switches a 640 by 360 window to full screen and back, and compares its size with the display's
// bounds and then with the original after each switch.
TEST(FullscreenToggle, EveryOtherToggleGivesTheWindowItsSizeBack) {
    // The hint has to come before the video subsystem starts, because SDL picks its driver there.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("toggle", 0, 0, 640, 360, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display), 0);
    app::FullscreenToggle toggle(window, false, 640, 360);
    // The second round would show a remembered window size that the first trip through full screen
    // had overwritten.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        int w = 0, h = 0;
        toggle.Toggle();
        EXPECT_TRUE(toggle.fullscreen());
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, display.w);
        EXPECT_EQ(h, display.h);
        toggle.Toggle();
        EXPECT_FALSE(toggle.fullscreen());
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 360);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
