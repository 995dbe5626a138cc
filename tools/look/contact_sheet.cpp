// One picture of the whole campaign: every mission's start view, as the player sees it once the
// gameplay interface has faded in, in a labelled grid.
//   contact_sheet [--out docs/campaign.png] [--columns 5] [--tile 384x216] [--missions N] [--content DIR]
// Plays each mission headless up to its start view (the bot presses start), then draws that one
// frame offscreen. Missions past the authored list are the reused ones, each shown once. Runs
// without a display (SDL's offscreen driver) or under xvfb-run.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "AutoplayBot.h"
#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screenshot.h"
#include "engine/store/Prefs.h"
#include "frontend/MainMenuHnadler.h"
#include "mission/LevelHolder.h"
#include "mission/LevelStartScript.h"

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    Image(int width, int height, uint8_t grey) : w(width), h(height), rgba(size_t(width) * height * 4, grey) {
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    }
    uint8_t* at(int x, int y) { return &rgba[(size_t(y) * w + x) * 4]; }
};

struct Shot {
    bool ok = false;
    std::string label;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
};

// Plays the mission of saved "Level" `level` (one less than its number) up to its start view and draws it. The render service joins the world
// only for the frame that is kept: the menu and cut scenes run headless.
Shot Capture(const std::filesystem::path& content, int level, int width, int height, const std::string& why) {
    const int number = level + 1;
    Shot s;
    const auto dir = std::filesystem::temp_directory_path() / ("sniper-sheet-" + std::to_string(number));
    std::filesystem::remove_all(dir);
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 1;
    o.contentDir = content;
    {
        auto world = app::CreateGame(o);
        engine::Prefs::SetInt("Level", number - 1);
        engine::Prefs::SetInt("PrivacyPolicy", 1);
        if (!world->LoadSceneNow("All_Evns")) return s;
        autoplay::AutoplayBot bot(1);
        int still = 0, menuFrames = 0;
        for (int frame = 0; frame < 60 * 300 && still < 20; ++frame) {
            auto* menu = world->FindObjectOfType<MainMenuHnadler>();
            const bool hold = menu && menu->StartGamePlay;
            if (hold && menu->IsGamePlayUIShown) ++still;
            // A start pressed during the menu's fade-in leaves the menu up; a player waits for it.
            menuFrames = menu ? menuFrames + 1 : 0;
            if (!hold && menuFrames > 90) bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
        }
        if (still < 20) {
            std::cerr << "mission " << number << ": no start view reached\n";
            return s;
        }
        LevelStartScript* start = nullptr;
        if (LevelHolder* h = LevelHolder::instance.get()) {
            const size_t authored = h->LevelEvnOns.size();
            const size_t l = static_cast<size_t>(number - 1);
            if (l < authored) start = h->LevelEvnOns[l].get();
            else if (!h->RandomLevelEvnOns.empty())
                start = h->RandomLevelEvnOns[l % h->RandomLevelEvnOns.size()].get();
            const std::string m = l < authored ? "M" + std::to_string(number)
                                               : "R" + std::to_string(l % h->RandomLevelEvnOns.size() + 1);
            static const char* kGun[] = {"Sniper", "Rifle", "RPG"};
            s.label = start ? m + "  " + start->gameObject()->name() + "  " + kGun[static_cast<int>(start->gunType)] : m;
        }
        std::string error;
        auto made = engine::RenderService::CreateOffscreen(width, height, &error);
        if (!made) {
            std::cerr << "no renderer: " << error << " (" << why << ")\n";
            return s;
        }
        engine::RenderService* render = world->AddService(std::move(made));
        render->OnRender(*world);
        s.ok = render->ReadPixels(s.rgba, s.w, s.h);
    }
    std::filesystem::remove_all(dir);
    return s;
}

// Box-filtered copy of the shot into the sheet at (x0, y0), `tw` x `th` pixels.
void Place(Image& sheet, const Shot& s, int x0, int y0, int tw, int th) {
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const int sx0 = x * s.w / tw, sx1 = std::max(sx0 + 1, (x + 1) * s.w / tw);
            const int sy0 = y * s.h / th, sy1 = std::max(sy0 + 1, (y + 1) * s.h / th);
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n)
                    for (int c = 0; c < 3; ++c) sum[c] += s.rgba[(size_t(sy) * s.w + sx) * 4 + c];
            uint8_t* p = sheet.at(x0 + x, y0 + y);
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / n);
        }
}

// Text from the signed-distance glyphs of the interface's font, `px` pixels to the em.
class Label {
public:
    explicit Label(const std::string& ttf) { font_ = atlas_.AddFont(ttf, &error_); }
    bool ok() const { return font_ >= 0; }
    const std::string& error() const { return error_; }

    float Width(const std::string& text, float px) {
        float w = 0;
        for (uint32_t cp : engine::render::DecodeUtf8(text)) w += atlas_.Advance(font_, cp, px);
        return w;
    }

    void Draw(Image& img, const std::string& text, int x, int baseline, float px, const uint8_t rgb[3]) {
        const float scale = px / engine::render::FontAtlas::kBasePixels;
        float pen = static_cast<float>(x);
        for (uint32_t cp : engine::render::DecodeUtf8(text)) {
            const auto& g = atlas_.GetGlyph(font_, cp);
            if (g.inAtlas) {
                const int gw = static_cast<int>(std::ceil(g.w * scale)), gh = static_cast<int>(std::ceil(g.h * scale));
                const int ox = static_cast<int>(std::lround(pen + g.xoff * scale));
                const int oy = static_cast<int>(std::lround(baseline + g.yoff * scale));
                for (int yy = 0; yy < gh; ++yy)
                    for (int xx = 0; xx < gw; ++xx) {
                        const int ax = g.x + std::min(g.w - 1, static_cast<int>(xx / scale));
                        const int ay = g.y + std::min(g.h - 1, static_cast<int>(yy / scale));
                        const float d = atlas_.pixels()[size_t(ay) * engine::render::FontAtlas::kAtlasSize + ax];
                        // The outline sits at kOnEdge; a few distance steps either side are the edge.
                        const float a = std::clamp((d - engine::render::FontAtlas::kOnEdge) / 24.0f + 0.5f, 0.0f, 1.0f);
                        const int px2 = ox + xx, py2 = oy + yy;
                        if (a <= 0 || px2 < 0 || py2 < 0 || px2 >= img.w || py2 >= img.h) continue;
                        uint8_t* p = img.at(px2, py2);
                        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] * (1 - a) + rgb[c] * a);
                    }
            }
            pen += g.advance * scale;
        }
    }

private:
    engine::render::FontAtlas atlas_;
    int font_ = -1;
    std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Contact sheet of every mission's start view"};
    std::string out = "docs/campaign.png", tile = "384x216";
    int columns = 5, missions = 0;
    std::string content = SNIPER_CONTENT_DIR;
    cli.add_option("--out", out);
    cli.add_option("--content", content, "Content folder");
    cli.add_option("--columns", columns)->check(CLI::PositiveNumber);
    cli.add_option("--tile", tile, "Size of one mission's picture, e.g. 384x216");
    cli.add_option("--missions", missions, "Missions to show (default: every authored and reused one)");
    CLI11_PARSE(cli, argc, argv);
    int tw = 0, th = 0;
    if (std::sscanf(tile.c_str(), "%dx%d", &tw, &th) != 2 || tw < 16 || th < 16) return 2;
    engine::Log::SetPrintLevel(engine::LogLevel::Error);

    int authored = 0, reused = 0;
    {
        app::Options o;
        o.headless = true;
        o.dataDir = std::filesystem::temp_directory_path() / "sniper-sheet-count";
        o.contentDir = content;
        auto world = app::CreateGame(o);
        if (world->LoadSceneNow("All_Evns"))
            if (LevelHolder* h = LevelHolder::instance.get()) {
                authored = static_cast<int>(h->LevelEvnOns.size());
                reused = static_cast<int>(h->RandomLevelEvnOns.size());
            }
        world.reset();
        std::filesystem::remove_all(o.dataDir);
    }
    // Every authored mission, then each reused one once, R1 first.
    if (missions == 0) missions = authored + reused;
    if (missions <= 0) {
        std::cerr << "no missions\n";
        return 1;
    }

    // Shots at twice the tile size, filtered down: sharper than drawing small.
    const int labelH = std::max(18, th / 8);
    const int gap = 6;
    const int rows = (missions + columns - 1) / columns;
    Image sheet(gap + columns * (tw + gap), gap + rows * (th + labelH + gap), 24);
    Label label("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    if (!label.ok()) std::cerr << "labels left out: " << label.error() << "\n";
    const uint8_t white[3] = {240, 240, 240}, red[3] = {230, 80, 70};
    int failed = 0;
    for (int m = 1; m <= missions; ++m) {
        int level = m - 1;
        if (m > authored && reused > 0) {
            // The first saved level past the authored list whose remainder picks this reused one.
            level = authored;
            while (level % reused != (m - authored - 1) % reused) ++level;
        }
        const Shot s = Capture(content, level, tw * 2, th * 2, "mission " + std::to_string(m));
        const int col = (m - 1) % columns, row = (m - 1) / columns;
        const int x0 = gap + col * (tw + gap), y0 = gap + row * (th + labelH + gap);
        if (s.ok) Place(sheet, s, x0, y0, tw, th);
        else ++failed;
        if (label.ok()) {
            std::string text = s.label.empty() ? "mission " + std::to_string(m) : s.label;
            if (!s.ok) text += "  (no picture)";
            // A long name is drawn smaller rather than across the next tile.
            float px = labelH * 0.72f;
            if (const float w = label.Width(text, px); w > tw - 8) px *= (tw - 8) / w;
            label.Draw(sheet, text, x0 + 4, y0 + th + labelH * 3 / 4, px, s.ok ? white : red);
        }
        std::cout << "mission " << m << (s.ok ? " drawn" : " FAILED") << (s.label.empty() ? "" : ": " + s.label)
                  << std::endl;
    }
    std::string error;
    if (!engine::WritePng(out, sheet.w, sheet.h, sheet.rgba, &error)) {
        std::cerr << "cannot write " << out << ": " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << out << " (" << sheet.w << "x" << sheet.h << ")\n";
    return failed == 0 ? 0 : 1;
}
