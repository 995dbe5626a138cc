// Every screen of the game at the landscape shapes of phones (4:3 to 21:9), with the banners up:
// each button a player can press lies on the screen and under no banner, only the open screen's
// buttons can be pressed, and what lies under an open screen is hidden or dimmed.
#include "EconomyWorld.h"

#include <functional>

#include "engine/render/Overlays.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"
#include "mission/SavedProgress.h"

namespace economytest {
namespace {

struct Size {
    int w, h;
};
// An open screen hides what is under it or dims it to less than this share of its strength.
constexpr float kShowThrough = 0.45f;
constexpr Size kSizes[] = {{1024, 768}, {1280, 720}, {2400, 1080}};

enum class Square { None, Top, Bottom };

// The banners a screen can come up with: the simple one at the top (menu, shop) or at the bottom
// (missions and what follows them), and the square one (the pop-ups' at the top).
std::vector<engine::OverlayBox> Banners(engine::Vec2 screen, Square square) {
    std::vector<engine::OverlayBox> boxes;
    engine::BannerPlacement simple;
    simple.anchor = engine::OverlayAnchor::TopCenter;
    boxes.push_back(engine::OverlayLayer::BannerBox(simple, screen));
    simple.anchor = engine::OverlayAnchor::BottomCenter;
    boxes.push_back(engine::OverlayLayer::BannerBox(simple, screen));
    if (square != Square::None) {
        engine::BannerPlacement mrec;
        mrec.format = "mrec";
        mrec.width = 300;
        mrec.height = 250;
        mrec.anchor = square == Square::Top ? engine::OverlayAnchor::TopCenter : engine::OverlayAnchor::BottomCenter;
        boxes.push_back(engine::OverlayLayer::BannerBox(mrec, screen));
    }
    return boxes;
}

bool Overlaps(const engine::Rect& r, const engine::OverlayBox& b) {
    return r.x < b.x + b.w && b.x < r.xMax() && r.y < b.y + b.h && b.y < r.yMax();
}
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}
bool Below(const engine::GameObject* o, const engine::GameObject* root) {
    for (const engine::Transform* t = o->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}
bool Below(const engine::GameObject* o, std::string_view name) {
    for (const engine::Transform* t = o->transform(); t; t = t->parent())
        if (t->gameObject()->name() == name) return true;
    return false;
}
std::string PathOf(const engine::GameObject* o) {
    std::string p = o->name();
    for (const engine::Transform* t = o->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

class ScreenLayout : public EconomyTest {
protected:
    engine::UIService* Ui() { return world->GetService<engine::UIService>(); }

    // Lays `root` out at every size and checks it; `buttons` is how many must be pressable.
    void Check(const std::string& name, const std::string& rootPath, bool square, size_t buttons) {
        Check(name, std::vector<std::string>{rootPath}, square ? Square::Top : Square::None, buttons);
    }
    void Check(const std::string& name, const std::vector<std::string>& rootPaths, bool square, size_t buttons) {
        Check(name, rootPaths, square ? Square::Top : Square::None, buttons);
    }
    // A screen made of several roots (the mission's HUD and controls).
    void Check(const std::string& name, const std::vector<std::string>& rootPaths, Square square, size_t buttons) {
        std::vector<const engine::GameObject*> roots;
        for (const std::string& p : rootPaths) {
            engine::GameObject* root = world->Find(p);
            ASSERT_TRUE(root && root->activeInHierarchy()) << name << ": " << p << " is not open";
            roots.push_back(root);
        }
        auto Below = [&roots](const engine::GameObject* o) {
            for (const engine::GameObject* r : roots)
                if (economytest::Below(o, r)) return true;
            return false;
        };
        engine::UIService* ui = Ui();
        ASSERT_TRUE(ui);
        const engine::Vec2 before = ui->screenSize();
        for (const Size& s : kSizes) {
            SCOPED_TRACE(name + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            ui->SetScreenSize(s.w, s.h);
            ui->Layout(*world);
            const engine::Rect screen{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
            const auto banners = Banners({screen.width, screen.height}, square);
            size_t pressable = 0;
            for (engine::Button* b : world->FindObjectsOfType<engine::Button>()) {
                engine::GameObject* o = b->gameObject();
                if (!o->activeInHierarchy()) continue;
                auto* rt = o->GetComponent<engine::RectTransform>();
                if (!rt) continue;
                const engine::Rect r = rt->screenRect;
                if (ui->HandlerAt(r.center()) != b) continue;  // covered, or not touchable
                const std::string path = PathOf(o);
                EXPECT_TRUE(Below(o)) << path << " can be pressed through the open screen";
                if (!Below(o)) continue;
                ++pressable;
                EXPECT_TRUE(Inside(r, screen)) << path << " runs off the screen";
                for (const auto& banner : banners)
                    EXPECT_FALSE(Overlaps(r, banner)) << path << " lies under a banner at " << banner.x << "," << banner.y;
            }
            EXPECT_GE(pressable, buttons);
            // What shows through: each interface picture outside the screen, as strong as the
            // screen's own pictures over it let it be.
            const auto& items = ui->drawList();
            std::vector<std::string> seen;
            for (size_t i = 0; i < items.size(); ++i) {
                const engine::Graphic* g = items[i].graphic;
                // Coins of a shower fly over everything to the cash display for a moment.
                if (Below(g->gameObject()) || items[i].color.a < 0.05f || economytest::Below(g->gameObject(), "Coin")) continue;
                float through = items[i].color.a;
                for (size_t j = i + 1; j < items.size(); ++j) {
                    if (!items[j].image || !Below(items[j].graphic->gameObject())) continue;
                    if (Inside(items[i].screenRect, items[j].screenRect)) through *= 1.0f - items[j].color.a;
                }
                if (through > kShowThrough) seen.push_back(PathOf(g->gameObject()) + " " + std::to_string(through));
            }
            EXPECT_TRUE(seen.empty()) << seen.size() << " pictures show through " << name << ", first "
                                      << (seen.empty() ? "" : seen.front());
        }
        ui->SetScreenSize(static_cast<int>(before.x), static_cast<int>(before.y));
    }

    void Play() {
        ASSERT_TRUE(Click("MenuCanvas/MainMenu/Panel/StartButton"));
        Seconds(2);
    }
    void Win() {
        Play();
        Controller()->MissionComplete();
        Seconds(7);
    }
};

TEST_F(ScreenLayout, MenuSettingsAndPause) {
    LoadLevel();
    Check("menu", "MenuCanvas/MainMenu/Panel", false, 4);
    ASSERT_TRUE(Click("MenuCanvas/MainMenu/Panel/SettingsButton"));
    Step(30);
    Check("settings", "MenuCanvas/MainMenu/Settings", false, 3);
    ASSERT_TRUE(Click("MenuCanvas/MainMenu/Settings/Card/SaveButton"));
    Step(30);
    Play();
    Check("mission", std::vector<std::string>{"HUDCanvas", "ControlsCanvas"}, false, 1);
    ASSERT_TRUE(Click("ControlsCanvas/PauseButton"));
    Step(30);
    Check("pause", "MenuCanvas/MainMenu/Settings", false, 4);
}

TEST_F(ScreenLayout, ShopPanels) {
    Set(SavedProgress::Cash, 0);
    LoadLevel();
    ASSERT_TRUE(Click("MenuCanvas/MainMenu/Panel/ShopButton"));
    Step(5);
    for (const char* tab : {"SniperTab", "RifleTab", "BazukaTab", "CharacterTab"}) {
        ASSERT_TRUE(Click(std::string("Shop/Screen/Tabs/") + tab));
        Step(5);
        Check(tab, "Shop/Screen", false, 5);
    }
    ASSERT_TRUE(Click("Shop/Screen/CharacterPanal/Tiles/Tile1"));
    Step();
    ASSERT_TRUE(Click("Shop/Screen/CharacterPanal/Actions/Buy"));  // no cash
    Step(5);
    Check("cash low", "Shop/Screen/CashLow", false, 1);
}

// Mission 8 opens the shop by itself; the menu that comes up under it stays hidden.
TEST_F(ScreenLayout, TheAutomaticShopOfMissionEightHidesTheMenu) {
    world->InstantiateTemplate("TidewellMediation", {}, {});
    Set(SavedProgress::Level, 7);
    LoadLevel();
    Step(40);
    ASSERT_TRUE(Shown("Shop/Screen"));
    EXPECT_FALSE(Shown("MenuCanvas/MainMenu/Panel"));
    Check("automatic shop", "Shop/Screen", false, 5);
    ASSERT_TRUE(Click("Shop/Screen/TopBar/Close"));
    Step(40);
    EXPECT_TRUE(Shown("MenuCanvas/MainMenu/Panel"));
    Check("menu after the shop", "MenuCanvas/MainMenu/Panel", false, 4);
}

TEST_F(ScreenLayout, ResultScreensAndKeyCards) {
    Set(SavedProgress::Level, 4);
    LoadLevel();
    Win();
    Check("victory", "ResultCanvas/Victory", false, 2);
    Set(SavedProgress::NumberOfKeys_Have, 3);
    Keys()->numberOfKeysHave = 3;
    Keys()->IniRewardShowCase();
    Step(30);
    Check("key cards", "PopUps/CardScreen", false, 5);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click("PopUps/CardScreen/Card" + std::to_string(i)));  // one gives a key
    Step(30);
    ASSERT_TRUE(Shown("PopUps/CardScreen/CloseButton"));
    ASSERT_TRUE(Shown("PopUps/CardScreen/VideoButton"));
    Check("key cards, out of keys", "PopUps/CardScreen", false, 2);
}

TEST_F(ScreenLayout, Defeat) {
    Set(SavedProgress::Level, 4);
    LoadLevel();
    Play();
    Controller()->MissionFailed();
    Seconds(4.5f);
    Check("defeat", "ResultCanvas/Defeat", false, 2);
}

TEST_F(ScreenLayout, PopUps) {
    Set(SavedProgress::Level, 4);
    LoadLevel();
    Win();
    struct PopUp {
        const char* name;
        const char* root;
        std::function<void()> open, close;
        size_t buttons;
    };
    GameSceneData_Script* c = Controller();
    const PopUp pops[] = {
        {"rifle unlocked", "ResultCanvas/RifleUnlockPopUp", [c] { c->RifleUnlockPopUp->SetActive(true); },
         [c] { c->RifleUnlockPopUp->SetActive(false); }, 1},
        {"launcher unlocked", "ResultCanvas/BazukaUnlockPopUp", [c] { c->BazukaUnlockPopUp->SetActive(true); },
         [c] { c->BazukaUnlockPopUp->SetActive(false); }, 1},
        {"rate us", "ResultCanvas/RateUsPopUp", [c] { c->SetRateUsPopUp(true); }, [c] { c->SetRateUsPopUp(false); }, 2},
        {"weapon reward", "PopUps/WeaponReward", [this] { Showcase()->ShowRewardUiOf(GunType::Rifle, 3); },
         [this] { Showcase()->RewardScreen->SetActive(false); }, 2},
        {"character reward", "PopUps/CharacterReward", [this] { Showcase()->ShowRewardUiOf(2); },
         [this] { Showcase()->RewardScreen_Chracters->SetActive(false); }, 2},
        {"keep reward", "PopUps/KeepReward", [this] { Showcase()->ShowKeepReward(); },
         [this] { Showcase()->HideKeepReward(); }, 2},
    };
    for (const PopUp& p : pops) {
        p.open();
        Step(30);
        Check(p.name, p.root, true, p.buttons);
        p.close();
        Step();
    }
}

// Like the other weapons' buttons, the one the rifle fires with while zoomed names the weapon.
TEST_F(ScreenLayout, TheRifleButtonNamesItsWeaponWhileZoomed) {
    Set(SavedProgress::Level, 3);  // mission 4: the rifle
    LoadLevel();
    Play();
    Ui()->Layout(*world);
    engine::GameObject* aim = world->Find("ControlsCanvas/RifleAimButton");  // the spot, before the zoom hides it
    ASSERT_TRUE(aim);
    const engine::Rect spot = aim->GetComponent<engine::RectTransform>()->screenRect;
    engine::Input::SetButton("Aim", true);
    Step(3);
    engine::Input::SetButton("Aim", false);
    Seconds(1);
    engine::UIService* ui = Ui();
    ui->Layout(*world);
    auto* handler = dynamic_cast<engine::Component*>(ui->HandlerAt(spot.center()));
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->gameObject()->name(), "FireButton");  // zoomed: the fire button is up
    engine::Transform* label = handler->transform()->Find("Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, "RIFLE");
}

// A screen taller than wide (a phone held upright) puts the "turn your phone" screen over a
// game that waits, and turning back gives the game its pace again.
TEST_F(ScreenLayout, AnUprightScreenPausesTheGameUnderTheTurnYourPhoneScreen) {
    Set(SavedProgress::Level, 3);
    LoadLevel();
    Play();
    ASSERT_TRUE(Click("ControlsCanvas/PauseButton"));  // the pause panel's own slow pace survives
    Step(5);
    const float pace = engine::Time::timeScale();
    engine::UIService* ui = Ui();
    for (const Size& upright : {Size{720, 1280}, Size{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(upright.w) + "x" + std::to_string(upright.h));
        ui->SetScreenSize(upright.w, upright.h);
        Step(2);
        EXPECT_TRUE(Shown("RotateCanvas/Panel"));
        const double before = world->time().time;
        Seconds(2);
        EXPECT_EQ(world->time().time, before) << "game time passed under the turn-your-phone screen";
        ui->Layout(*world);
        // Nothing under it can be pressed.
        EXPECT_EQ(ui->HandlerAt({upright.w * 0.5f, upright.h * 0.5f}), nullptr);
        ui->SetScreenSize(1280, 720);
        Step(2);
        EXPECT_FALSE(Shown("RotateCanvas/Panel"));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), pace);
    }
}

// The mediation test screen: its buttons stay clear of the banners it shows (the square one at
// the bottom centre, with the simple one at the top or the bottom).
TEST_F(ScreenLayout, AdsTestScreen) {
    ASSERT_TRUE(world->LoadSceneNow("AdsTest"));
    for (int i = 0; i < 60 * 30 && !Shown("AdsTestCanvas/Buttons"); ++i) Step();
    ASSERT_TRUE(Shown("AdsTestCanvas/Buttons"));
    Check("ads test", std::vector<std::string>{"AdsTestCanvas"}, Square::Bottom, 13);
}

}  // namespace
}  // namespace economytest
