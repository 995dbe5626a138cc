#pragma once
// Plays missions as a player would, only through the touch controls and the interface: presses
// start, turns the view towards a living target (BotTargets.h) with the look axes, holds aim, fires, releases,
// and carries on through the result screens.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class World;
class Transform;
}  // namespace engine

class GameSceneData_Script;
class PlayerCameraRotation;

namespace autoplay {

struct MissionReport {
    int mission = 0;
    std::string weapon;
    bool win = false;
    int kills = 0;
    int headshots = 0;  // what the result screen paid for (at least one)
    int cash = 0;
    double seconds = 0;
    // mission=3 weapon=Sniper result=win kills=4 headshots=2 cash=1610 seconds=83.4
    std::string Line() const;
};

// How fast the bot looks, aims and shoots. The quick pace turns at once and fires as soon as the
// scope is on target, which keeps mechanics tests short; the player's pace takes a new player's
// time (finding the next target, a steady hand in the scope), so its game times read as a
// player's mission lengths.
struct BotPace {
    float turn = 360;         // degrees per second, unscoped
    float scopedTurn = 90;    // degrees per second in the scope
    double reaction = 0;      // seconds between choosing a target out of view and turning to it
    double inViewReaction = 0;  // the same for a target already near the middle of the view
    double steady = 0.25;     // seconds on target in the scope before the shot
    bool easeIn = false;      // slow down over the last degrees, as a hand does
    static BotPace Quick() { return {}; }
    static BotPace Player() { return {45, 10, 3.0, 0.8, 3.0, true}; }
};

class AutoplayBot {
public:
    explicit AutoplayBot(int missions, BotPace pace = BotPace::Quick()) : missionsLeft_(missions), pace_(pace) {}

    // Call before every frame.
    void Drive(engine::World& world);
    bool done() const { return missionsLeft_ <= 0; }
    std::function<void(const MissionReport&)> onMission;

    // A mission that has not ended after this much game time is given up as lost.
    double missionTimeLimit = 600;
    // On the victory screen, take the reward meter's rewarded video rather than the next button.
    bool preferRewardedVideo = false;
    // On the defeat screen, skip the lost mission with its rewarded video.
    bool skipLostMissions = false;
    // In the main menu, buy the cheapest skin the cash affords before starting.
    bool buySkins = false;  // off by default: a shop visit changes how long the menu lasts
    int skinsBought = 0;

private:
    enum class Shot { Idle, Armed, ZoomingIn, Aiming, Firing, Recovering };
    void DriveMission(engine::World& world);
    void Finish(engine::World& world, bool win);
    bool ClickButtonCalling(engine::World& world, std::initializer_list<const char*> methods);
    static std::vector<engine::Button*> Buttons(engine::World& world);
    engine::Transform* PickTarget(engine::World& world, const engine::Vec3& eye, const PlayerCameraRotation* look);
    bool Blocked(const engine::GameObject* who, double now) const;
    void Block(engine::Transform* aim, double now);
    void ReleaseAll();
    // Pop-ups between missions: turns key cards, declines offers, closes panels. True while one
    // needs the bot.
    bool HandlePopUps(engine::World& world);
    // The shop from the main menu; true while the bot is busy in it.
    bool Shop(engine::World& world);
    bool ClickPath(engine::World& world, const std::string& path);

    int missionsLeft_;
    BotPace pace_;
    double targetSince_ = 0;  // when the current target was chosen
    double targetReaction_ = 0;
    bool inMission_ = false;
    bool reported_ = false;
    double missionStart_ = 0;
    double lastClick_ = -1;
    double resultShownAt_ = 0;
    bool videoTaken_ = false;
    int missionNumber_ = 0;
    std::string weapon_;
    int killsAtStart_ = 0;
    int kills_ = 0;
    int headshots_ = 0;
    Shot shot_ = Shot::Idle;
    double shotTimer_ = 0;
    engine::Ref<engine::Transform> target_;
    engine::Vec3 aimOffset_{0.0f};  // where on the target part, in its own axes (AimOffsets)
    double blockedSince_ = -1;  // since when the scope's line to the target is blocked
    // Targets the scope could not get a clear line to, left alone until the time given.
    std::vector<std::pair<engine::Ref<engine::GameObject>, double>> blocked_;
    MissionReport pending_;
    bool hasPending_ = false;
    int shopStep_ = 0;         // 0 idle, then open, tab, tile, buy, close
    bool shopVisited_ = false; // this menu visit
    std::string shopTab_, shopTile_, shopBuy_;
    double shopSince_ = 0;
    double lastFullscreen_ = -10;
    engine::Ref<GameSceneData_Script> menuController_;
    double menuSince_ = 0;
};

}  // namespace autoplay
