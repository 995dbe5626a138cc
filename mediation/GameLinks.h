#pragma once
// The game's external links (store page, developer page, privacy policy), opened in the browser.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameLinks : public engine::Component {
public:
    static engine::Ref<GameLinks> Instance;

    std::string RateUs;
    std::string MoreGames;
    std::string PrivacyPolicy;

    void Awake() override;

    void OpenLink_RateUs();
    void OpenLink_MoreGames();
    void OpenLink_PrivacyPolicy();
};
