#pragma once
// A headless world with the silent audio back end and the front end's types, for the sound
// service, the button sounds and the settings panel.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UiModule.h"
#include "frontend/FrontendModule.h"
#include "frontend/SoundManagerScript.h"

namespace soundtest {

class SoundWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        engine::RegisterUiTypes();
        engine::RegisterInputTypes();
        RegisterFrontendTypes();
        w->AddService(std::make_unique<engine::InputService>());
        w->AddService(std::make_unique<engine::UIService>());
        audio = w->AddService(engine::AudioService::CreateSilent());
        log = audio->recorder();
    }

    SoundManagerScript* Service() { return SoundManagerScript::I.get(); }
    // Records of `clip` on the source at `source`, oldest first.
    std::vector<const engine::PlayRecord*> Played(const std::string& clip, const std::string& source) {
        std::vector<const engine::PlayRecord*> out;
        for (const engine::PlayRecord* r : log->Find(clip))
            if (r->source == source) out.push_back(r);
        return out;
    }

    testing_support::TestWorld w;
    engine::AudioService* audio = nullptr;
    engine::SilentAudioBackend* log = nullptr;
};

}  // namespace soundtest
