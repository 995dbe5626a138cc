// Screenshots of the economy between missions, for docs/:
//   economy_capture --out DIR [--window WxH]
// writes DIR/shop.png (the rifle panel with a skin selected on the turning showcase),
// DIR/key_cards.png (the card screen with two cards turned), DIR/skin_in_view.png (the menu
// over the level with a sniper skin equipped on the player's gun) and DIR/skin_in_scope.png
// (that skin's tint through the scope).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screenshot.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "mission/GameSceneData_Script.h"
#include "progression/KeyRewardsManager.h"
#include "shop/ShopHandler.h"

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
    CLI::App cli{"Screenshots of the shop and the key cards"};
    int width = 1280, height = 720;
    std::string out = ".", window;
    cli.add_option("--out", out);
    cli.add_option("--window", window);
    CLI11_PARSE(cli, argc, argv);
    if (!window.empty() && std::sscanf(window.c_str(), "%dx%d", &width, &height) != 2) return 2;

    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / "sniper-economy-look";
    std::filesystem::remove_all(dir);
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    auto world = app::CreateGame(o);
    engine::Prefs::SetInt("Level", 4);
    engine::Prefs::SetInt("Cash", 2450);
    std::string why;
    auto made = engine::RenderService::CreateOffscreen(width, height, &why);
    if (!made) {
        std::cerr << "no renderer: " << why << "\n";
        return 1;
    }
    engine::RenderService* render = world->AddService(std::move(made));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0f / 60.0f);
    };
    auto click = [&](const char* path) {
        if (!engine::UI::Click(*world, path)) std::cerr << "cannot click " << path << "\n";
        frames(2);
    };
    if (!world->LoadSceneNow("All_Evns")) return 1;
    frames(90);
    const std::filesystem::path base(out);
    bool ok = true;

    click("MenuCanvas/MainMenu/Panel/ShopButton");
    click("Shop/Screen/Tabs/RifleTab");
    click("Shop/Screen/RiflePanal/Tiles/Tile6");
    frames(40);
    ok &= Shoot(*render, base / "shop.png");

    // Buy and equip a sniper skin, then look at the player's gun from the menu.
    click("Shop/Screen/Tabs/SniperTab");
    click("Shop/Screen/SniperPanal/Tiles/Tile1");
    click("Shop/Screen/SniperPanal/Actions/Buy");
    click("Shop/Screen/SniperPanal/Actions/Equip");
    click("Shop/Screen/TopBar/Close");
    frames(30);
    ok &= Shoot(*render, base / "skin_in_view.png");

    // Through the scope: the skin tints the lens.
    click("MenuCanvas/MainMenu/Panel/StartButton");
    frames(150);
    engine::Input::SetButton("Aim", true);
    frames(2);
    engine::Input::SetButton("Fire", true);
    frames(90);
    ok &= Shoot(*render, base / "skin_in_scope.png");
    engine::Input::SetButton("Fire", false);
    engine::Input::SetButton("Aim", false);
    frames(60);

    engine::Prefs::SetInt("NumberOfKeys_Have", 3);
    KeyRewardsManager* keys = GameSceneData_Script::instance->keyRewardsManager.get();
    keys->numberOfKeysHave = 3;
    keys->IniRewardShowCase();
    frames(5);
    click("PopUps/CardScreen/Card1");
    click("PopUps/CardScreen/Card3");
    frames(20);
    ok &= Shoot(*render, base / "key_cards.png");

    world.reset();
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
