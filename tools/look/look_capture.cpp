// Screenshots of a mission as a player sees it, for a look at the art and for docs/:
//   look_capture --mission N --out DIR [--window WxH] [--seed S]
// writes DIR/mN_start.png (the start view once the gameplay interface has faded in, before any
// turn), DIR/mN_scoped.png (the bot looking through the scope) and DIR/mN_victory.png (the
// victory screen once its counters have run). The bot plays through the touch controls.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "AutoplayBot.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/render/ScopeOverlay.h"
#include "engine/render/Screenshot.h"
#include "engine/store/Prefs.h"
#include "frontend/MainMenuHnadler.h"
#include "mission/GameSceneData_Script.h"
#include "progression/MissionCompleteScript.h"

namespace {

bool Shoot(engine::RenderService& render, const std::filesystem::path& file) {
    std::string error;
    if (!engine::WriteFramePng(render, file, &error)) {
        std::cerr << "cannot write " << file << ": " << error << "\n";
        return false;
    }
    std::cout << "wrote " << file.string() << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Screenshots of a mission"};
    int mission = 1, width = 1280, height = 720;
    unsigned seed = 1;
    std::string out = ".", window;
    cli.add_option("--mission", mission)->check(CLI::PositiveNumber);
    cli.add_option("--out", out);
    cli.add_option("--window", window);
    cli.add_option("--seed", seed);
    CLI11_PARSE(cli, argc, argv);
    if (!window.empty() && std::sscanf(window.c_str(), "%dx%d", &width, &height) != 2) return 2;

    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("sniper-look-" + std::to_string(mission));
    std::filesystem::remove_all(dir);
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    o.seed = seed;
    auto world = app::CreateGame(o);
    engine::Prefs::SetInt("Level", mission - 1);
    engine::Prefs::SetInt("PrivacyPolicy", 1);
    std::string why;
    auto made = engine::RenderService::CreateOffscreen(width, height, &why);
    if (!made) {
        std::cerr << "no renderer: " << why << "\n";
        return 1;
    }
    engine::RenderService* render = world->AddService(std::move(made));
    if (!world->LoadSceneNow("All_Evns")) return 1;

    const std::filesystem::path base = std::filesystem::path(out) / ("m" + std::to_string(mission));
    autoplay::AutoplayBot bot(1);
    bool started = false, scoped = false, victory = false;
    int still = 0, menuFrames = 0, scopeFrames = 0, victoryFrames = 0;
    for (int frame = 0; frame < 60 * 600 && !victory; ++frame) {
        auto* menu = world->FindObjectOfType<MainMenuHnadler>();
        // Hold still on the start view for a moment so the shot shows it untouched.
        const bool hold = !started && menu && menu->StartGamePlay;
        if (hold && menu->IsGamePlayUIShown) ++still;
        // A start pressed during the menu's fade-in leaves the menu up; a player waits for it.
        menuFrames = menu ? menuFrames + 1 : 0;
        if (!hold && menuFrames > 90) bot.Drive(*world);
        world->Frame(1.0f / 60.0f);
        if (hold && still == 20) started = Shoot(*render, base.string() + "_start.png") || true;
        scopeFrames = engine::ScopeOverlay::Visible(*world) ? scopeFrames + 1 : 0;
        if (started && !scoped && scopeFrames == 40) scoped = Shoot(*render, base.string() + "_scoped.png") || true;
        auto* v = world->FindObjectOfType<MissionCompleteScript>();
        victoryFrames = v && v->gameObject()->activeInHierarchy() ? victoryFrames + 1 : 0;
        if (victoryFrames == 60 * 4) victory = Shoot(*render, base.string() + "_victory.png") || true;
        if (bot.done()) break;
    }
    world.reset();
    std::filesystem::remove_all(dir);
    return started ? 0 : 1;
}
