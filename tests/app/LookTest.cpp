// What a player sees at the start of every mission and on the result screens, on the real content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderService.h"
#include "engine/render/TextLayout.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIService.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelHolder.h"
#include "enemies/AiBossHeli.h"
#include "enemies/AiBossHeli_Gun.h"
#include "enemies/AiCar.h"
#include "mission/LevelStartScript.h"

using namespace engine;

namespace {

// Runs real missions headlessly and measures what ends up on screen. The first test renders each
// mission twice, with and without the player's figure, and compares the pixels; the second fills
// the labels with long values, lays the interface out and measures text against boxes. Both work
// through one fixture that owns a temporary data folder and the world built on it. StartMission
// has to succeed before anything of the level is looked up, because it is what loads the scene.
struct Game {
    std::filesystem::path dir = testing_support::MakeTempDir("look");
    std::unique_ptr<World> world;
    Game() {
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.contentDir = SNIPER_CONTENT_DIR;
        world = app::CreateGame(o);
        Prefs::SetInt("PrivacyPolicy", 1);
    }
    // The world is destroyed by hand because members outlive the destructor's body: without the
    // reset the folder would be deleted under a world that still exists.
    ~Game() {
        world.reset();
        std::filesystem::remove_all(dir);
    }
    // Loads the level scene for mission `number` and runs until the controller has placed the player.
    bool StartMission(int number) {
        // The store counts missions from zero, so mission 1 is saved as 0.
        Prefs::SetInt("Level", number - 1);
        if (!world->LoadSceneNow("All_Evns")) return false;
        // Waits at most 1800 frames, 30 seconds of game time, and stops as soon as the controller
        // exists. On a timeout the instance is still null and the method returns false.
        for (int i = 0; i < 1800 && !GameSceneData_Script::instance; ++i) world->Frame(1.0f / 60);
        world->Frame(1.0f / 60);
        return static_cast<bool>(GameSceneData_Script::instance);
    }
    int AuthoredMissions() {
        // A scene without a holder gives 0, which the caller's ASSERT_GT turns into a failure
        // instead of a loop that checks no mission.
        auto* holder = world->FindObjectOfType<LevelHolder>(true);
        return holder ? static_cast<int>(holder->LevelEvnOns.size()) : 0;
    }
};

// The middle third of the picture (the aim point and where soldiers walk) is the same with and
// without the player's own figure: the figure never covers it.
TEST(StartView, ThePlayersFigureNeverCoversTheAimPoint) {
    Game g;
    RenderWindowOptions wo;
    wo.width = 320;
    wo.height = 180;
    wo.hidden = true;
    wo.vsync = false;
    std::string why;
    auto made = RenderService::Create(wo, &why);
    if (!made) GTEST_SKIP() << "no GL context here: " << why;
    RenderService* render = g.world->AddService(std::move(made));
    // The target has the size the pixel loop below assumes, 320 by 180.
    ASSERT_TRUE(render->SetOffscreenTarget(320, 180));
    ASSERT_TRUE(g.StartMission(1));
    // The count comes from the loaded level scene, so one mission has to be started before the
    // loop can know how many there are.
    const int missions = g.AuthoredMissions();
    ASSERT_GT(missions, 0);
    for (int m = 1; m <= missions; ++m) {
        ASSERT_TRUE(g.StartMission(m)) << "mission " << m;
        GameSceneData_Script* gsd = GameSceneData_Script::instance.get();
        ASSERT_TRUE(gsd->PlayerModel) << "mission " << m;
        // The interface is not part of the view.
        for (Canvas* c : g.world->FindObjectsOfType<Canvas>()) c->gameObject()->SetActive(false);
        // Rotors, gun barrels and wheels turn on every frame, even one of no time: hold them
        // still, so that the two pictures differ by the figure alone.
        for (AiBossHeli* h : g.world->FindObjectsOfType<AiBossHeli>()) h->fan1Speed = h->fan2Speed = Vec3(0.0f);
        for (AiBossHeli_Gun* gun : g.world->FindObjectsOfType<AiBossHeli_Gun>()) gun->SpinSpeed = Vec3(0.0f);
        for (AiCar* car : g.world->FindObjectsOfType<AiCar>()) car->WheelSpeed = Vec3(0.0f);
        // Draws a frame of zero length, so game time does not advance between the two pictures,
        // and returns its pixels.
        auto grab = [&] {
            g.world->Frame(0);
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            render->ReadPixels(px, w, h);
            return px;
        };
        std::vector<uint8_t> with = grab();
        gsd->PlayerModel->SetActive(false);
        std::vector<uint8_t> without = grab();
        gsd->PlayerModel->SetActive(true);
        // 320 is one past the last column, so any differing pixel lowers it; it serves the failure
        // message alone.
        int covered = 0, leftmost = 320;
        for (int y = 0; y < 180; ++y)
            for (int x = 320 / 3; x < 2 * 320 / 3; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Four bytes per pixel in rows of 320, with c picking red, green or blue and
                    // alpha left out. Pixel x = 106, y = 1 starts at (320 + 106) * 4 = 1704. The
                    // columns checked run from 106 to 212.
                    const size_t i = (static_cast<size_t>(y) * 320 + x) * 4 + c;
                    // A channel may differ by up to 6 of 255 before it counts. The total is of
                    // channels, not pixels: one pixel that differs in red and green adds 2.
                    if (std::abs(int(with[i]) - int(without[i])) > 6) {
                        ++covered;
                        leftmost = std::min(leftmost, x);
                    }
                }
        EXPECT_EQ(covered, 0) << "mission " << m << ": the figure shows in the middle third (from x = " << leftmost << " of 320)";
    }
}

// Every label of the result screens and the HUD fits its rectangle, in landscape and portrait,
// with the longest values it can show, at no less than 60 % of its authored size.
TEST(Labels, ResultScreensAndHudFitTheirBoxesAtBothResolutions) {
    Game g;
    ASSERT_TRUE(g.StartMission(1));
    UIService* ui = g.world->GetService<UIService>();
    ASSERT_TRUE(ui);
    // Text is measured with a font atlas of the test's own, so this test needs no renderer and no
    // GL context.
    render::FontAtlas atlas;
    std::string error;
    const int regular = atlas.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &error);
    const int bold = atlas.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", &error);
    ASSERT_GE(regular, 0) << error;

    std::string longestStart, longestDefeat;
    // Picks the longest texts found in the content, so a longer line added to a mission is tested
    // without a change here. Length is in bytes, and on a tie the first one found stays.
    for (LevelStartScript* s : g.world->FindObjectsOfType<LevelStartScript>(true)) {
        if (s->GameStartDialouge.size() > longestStart.size()) longestStart = s->GameStartDialouge;
        if (s->GameDefeatDialouge.size() > longestDefeat.size()) longestDefeat = s->GameDefeatDialouge;
    }
    const std::pair<const char*, std::string> values[] = {
        {"ResultCanvas/Victory/Rewards/LevelRow/Value", "+99999"},
        {"ResultCanvas/Victory/Rewards/HeadShotRow/Value", "+99999"},
        {"ResultCanvas/Victory/Cash/CashText", "9999999"},
        {"ResultCanvas/Victory/Meter/Amount", "99999"},
        {"ResultCanvas/Defeat/Rewards/LevelRow/Value", "+99999"},
        {"ResultCanvas/Defeat/Rewards/HeadShotRow/Value", "+99999"},
        {"ResultCanvas/Defeat/Cash/CashText", "9999999"},
        {"ResultCanvas/Defeat/Reason", longestDefeat},
        {"HUDCanvas/Kills/Count", "x99"},
        {"HUDCanvas/Objective", longestStart},
    };
    GameObject* results = g.world->Find("ResultCanvas");
    ASSERT_TRUE(results);
    auto screenOf = [&](const char* name) { return results->transform()->Find(name)->gameObject(); };
    // Both screens are on while the values are written; the loop further down then shows them one
    // at a time.
    for (const char* screen : {"Victory", "Defeat"}) screenOf(screen)->SetActive(true);
    for (const auto& [path, value] : values) {
        GameObject* o = g.world->Find(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->GetComponent<Text>()) << path;
        o->GetComponent<Text>()->text = value;
    }
    for (const char* screen : {"Victory", "Defeat"}) {
        // Everything goes off before one screen comes on. With both active, the labels of Victory
        // and Defeat would land in the same list and be compared with each other for overlap.
        for (const char* other : {"Victory", "Defeat"}) screenOf(other)->SetActive(false);
        screenOf(screen)->SetActive(true);
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
            ui->SetScreenSize(w, h);
            // The draw list is read right after this call, so the layout has to be redone for each
            // screen size and each switch of screens.
            ui->Layout(*g.world);
            int checked = 0;
            // The captions, amounts and balance of a screen each have their own place.
            std::vector<std::pair<std::string, Rect>> places;
            for (const UIDrawItem& item : ui->drawList()) {
                if (!item.text || item.text->text.empty()) continue;
                const std::string path = item.text->gameObject()->Path();
                if (path.rfind("ResultCanvas/", 0) != 0 && path.rfind("HUDCanvas/", 0) != 0) continue;
                // Corner 1 is shared by the two edges, and their lengths give width and height.
                // Measuring edges instead of subtracting coordinates also holds for a rotated
                // label.
                const float bw = glm::length(item.corners[2] - item.corners[1]);
                const float bh = glm::length(item.corners[0] - item.corners[1]);
                render::TextStyle style;
                // Turns the authored size into pixels: a font size of 40 at 0.5 pixels per unit is
                // 20 px, and the check below would then accept a fitted size down to 12 px.
                style.px = static_cast<float>(item.text->fontSize) * item.pixelsPerUnit;
                style.regularFont = regular;
                style.boldFont = bold;
                render::TextBlock b = render::FitText(atlas, {{item.text->text, Color{}, false, false}}, style, {bw, bh});
                EXPECT_TRUE(render::FitsBox(b, {bw, bh})) << path << " at " << w << "x" << h << ": \"" << item.text->text << "\"";
                EXPECT_GE(b.px, 0.6f * style.px) << path << " at " << w << "x" << h << " shrinks too far";
                ++checked;
                // Collects labels by the end of their path, such as ".../Cash/CashText". The
                // length comparison comes first because the subtraction is unsigned and would wrap
                // round on a path shorter than the ending.
                for (const char* end : {"/Caption", "/Value", "/CashText", "/Amount"})
                    if (path.size() > std::strlen(end) && path.compare(path.size() - std::strlen(end), std::string::npos, end) == 0)
                        places.emplace_back(path, item.screenRect);
            }
            // Starting j after i compares each pair once and never a label with itself.
            for (size_t i = 0; i < places.size(); ++i)
                for (size_t j = i + 1; j < places.size(); ++j) {
                    const Rect& a = places[i].second;
                    const Rect& b = places[j].second;
                    // The shared width of the two boxes, negative when they are apart: spans 0 to
                    // 100 and 90 to 150 share 100 - 90 = 10. Boxes overlap when width and height
                    // are both above 1, so touching edges pass.
                    const float ox = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
                    const float oy = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
                    EXPECT_FALSE(ox > 1 && oy > 1) << places[i].first << " overlaps " << places[j].first << " at " << w << "x" << h;
                }
            // These two minimums keep the test from passing because a renamed path or a hidden
            // screen left nothing to check.
            EXPECT_GE(places.size(), 5u);
            EXPECT_GT(checked, 8) << screen << " at " << w << "x" << h;
        }
    }
}

}  // namespace
