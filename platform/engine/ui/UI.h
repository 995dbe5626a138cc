#pragma once
// Shorthands for tests and the bot: click a widget of the world's UIService by path or position.
#include <string_view>

#include "engine/core/World.h"

namespace engine::UI {

// See UIService::Click. False with a logged error when there is no UIService.
bool Click(World& world, std::string_view path);
bool ClickAt(World& world, float x, float y);

}  // namespace engine::UI
