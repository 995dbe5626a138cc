/*
 * Looks up the world's UIService and hands the click to it, returning its result; a missing
 * service is logged and gives false, so a test fails with a message instead of a crash.
 */
#include "engine/ui/UI.h"

#include "engine/core/Log.h"
#include "engine/ui/UIService.h"

namespace engine::UI {

bool Click(World& world, std::string_view path) {
    auto* ui = world.GetService<UIService>();
    if (!ui) {
        Log::Error("UI::Click '" + std::string(path) + "': the world has no UIService");
        return false;
    }
    return ui->Click(world, path);
}

bool ClickAt(World& world, float x, float y) {
    auto* ui = world.GetService<UIService>();
    if (!ui) {
        Log::Error("UI::ClickAt: the world has no UIService");
        return false;
    }
    return ui->ClickAt(world, {x, y});
}

}  // namespace engine::UI
