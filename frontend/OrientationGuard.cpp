#include "frontend/OrientationGuard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UIService.h"

namespace {
bool g_showing = false;
}

bool OrientationGuard::Showing() { return g_showing; }

void OrientationGuard::Start() {
    if (Panel) Panel->SetActive(false);
    Update();
}

void OrientationGuard::Update() {
    const engine::UIService* ui = world().GetService<engine::UIService>();
    const bool portrait = ui && ui->screenSize().y > ui->screenSize().x;
    if (portrait != shown_) Apply(portrait);
    // Whatever sets the time scale meanwhile (a real-time routine) takes effect on return.
    if (shown_ && engine::Time::timeScale() != 0.0f) {
        savedTimeScale_ = engine::Time::timeScale();
        engine::Time::setTimeScale(0.0f);
    }
}

void OrientationGuard::Apply(bool portrait) {
    shown_ = portrait;
    g_showing = portrait;
    if (Panel) Panel->SetActive(portrait);
    if (portrait) {
        savedTimeScale_ = engine::Time::timeScale();
        engine::Time::setTimeScale(0.0f);
        engine::Log::Info("The screen is taller than wide: the game waits for landscape");
    } else {
        engine::Time::setTimeScale(savedTimeScale_);
    }
}

void OrientationGuard::OnDestroy() {
    // A reload while upright: the next scene's guard takes over from a running game.
    if (shown_) engine::Time::setTimeScale(savedTimeScale_);
    g_showing = false;
}
