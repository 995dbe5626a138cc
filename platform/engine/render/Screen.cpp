/*
 * Holds one process-wide size, kept at 1 or more each way so dividing by it is never by zero.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine::Screen {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }

void SetSize(int w, int h) {
    g_width = std::max(1, w);
    g_height = std::max(1, h);
}

}  // namespace engine::Screen
