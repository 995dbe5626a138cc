#include "AutoplayBot.h"

#include "BotTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "combat/FiringSystem.h"
#include "combat/PlayerCameraRotation.h"
#include "combat/PlayerMovemet.h"
#include "enemies/AiScript.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "mission/GameSceneData_Script.h"
#include "progression/KeyRewardBtnData.h"
#include "progression/KeyRewardsManager.h"
#include "progression/MissionCompleteScript.h"
#include "progression/MissionFailedScript.h"
#include "shop/BtnShopDataSet.h"
#include "shop/ShopHandler.h"
#include "sdk/HeadlessOverlayHost.h"
#include "sdk/SdkHub.h"

using namespace engine;

namespace autoplay {
namespace {

const char* GunName(GunType g) {
    switch (g) {
        case GunType::Sniper: return "Sniper";
        case GunType::Rifle: return "Rifle";
        case GunType::RPG: return "RPG";
    }
    return "Sniper";
}

// Yaw and pitch (degrees, the look control's convention) that look from `eye` at `p`.
void AnglesTo(const Vec3& eye, const Vec3& p, float& yaw, float& pitch) {
    // Yaw is measured from +z towards +x, and pitch is negative for points above the eye. With d =
    // (1, 1, 0), flat is 1, yaw is 90 and pitch is -45.
    Vec3 d = p - eye;
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    yaw = std::atan2(d.x, d.z) * math::kRad2Deg;
    pitch = -std::atan2(d.y, flat) * math::kRad2Deg;
}

// Parts to aim at, the head first.
std::vector<Transform*> AimPoints(GameObject* root) {
    std::vector<Transform*> heads, bodies;
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* o = t->gameObject();
        if (!o->activeInHierarchy()) continue;
        if (o->CompareTag("EnemyHead")) heads.push_back(t);
        else if (o->CompareTag("EnemyBody") || o->CompareTag("NPC")) bodies.push_back(t);
        for (Transform* c : t->children()) stack.push_back(c);
    }
    heads.insert(heads.end(), bodies.begin(), bodies.end());
    return heads;
}

// SNIPER_BOT_DEBUG=1 logs what the bot sees and does.
bool DebugLog() {
    static const bool on = std::getenv("SNIPER_BOT_DEBUG") != nullptr;
    return on;
}

bool PartOf(const RaycastHit& hit, Transform* root) {
    return hit.transform && hit.transform->IsChildOf(root);
}

// Whether the look control's yaw and pitch windows let the view turn to `p` (a degree of slack:
// the scope's eye sits a little off the look pivot).
bool WithinLookLimits(const PlayerCameraRotation* look, const Vec3& eye, const Vec3& p) {
    if (!look) return true;
    float yaw, pitch;
    AnglesTo(eye, p, yaw, pitch);
    const float yMin = std::min(look->X_Restrictoins.Min, look->X_Restrictoins.Max);
    const float yMax = std::max(look->X_Restrictoins.Min, look->X_Restrictoins.Max);
    const float pMin = std::min(look->Y_Restrictions.Min, look->Y_Restrictions.Max);
    const float pMax = std::max(look->Y_Restrictions.Min, look->Y_Restrictions.Max);
    const float half = (yMax - yMin) * 0.5f;
    const bool yawOk = half >= 180.0f || std::fabs(math::DeltaAngle((yMin + yMax) * 0.5f, yaw)) <= half + 1.0f;
    return yawOk && pitch >= pMin - 1.0f && pitch <= pMax + 1.0f;
}

}  // namespace

std::string MissionReport::Line() const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "mission=%d weapon=%s result=%s kills=%d headshots=%d cash=%d seconds=%.1f", mission,
                  weapon.c_str(), win ? "win" : "lose", kills, headshots, cash, seconds);
    return buf;
}

void AutoplayBot::ReleaseAll() {
    Input::SetButton("Fire", false);
    Input::SetButton("Aim", false);
    Input::SetAxis("Mouse X", 0);
    Input::SetAxis("Mouse Y", 0);
    shot_ = Shot::Idle;
}

// The live buttons under the world's root canvases (a button elsewhere takes no click), in
// hierarchy order: a look at the few interface objects, not at every object of the scene.
std::vector<Button*> AutoplayBot::Buttons(World& world) {
    std::vector<Button*> out;
    for (Canvas* c : Canvas::All()) {
        GameObject* o = c->gameObject();
        if (!o || &o->world() != &world || !o->activeInHierarchy() || o->destroying()) continue;
        bool nested = false;
        for (Transform* t = o->transform()->parent(); t && !nested; t = t->parent()) nested = t->gameObject()->GetComponent<Canvas>();
        if (!nested) o->GetComponentsInChildren(out);
    }
    std::erase_if(out, [](const Button* b) { return b->gameObject()->destroying(); });
    return out;
}

bool AutoplayBot::ClickButtonCalling(World& world, std::initializer_list<const char*> methods) {
    double now = world.time().unscaledTime;
    if (now - lastClick_ < 0.5) return false;  // a player needs a moment between taps
    for (Button* b : Buttons(world)) {
        if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
        for (const auto& call : b->onClick.persistentCalls) {
            for (const char* m : methods) {
                if (call.method != m) continue;
                // Quietly skip buttons that are covered or not interactable yet. Objects that
                // joined at the end of the last frame start first, as before a touch's input phase.
                world.StartPending();
                if (UI::Click(world, b->gameObject()->Path())) {
                    lastClick_ = now;
                    return true;
                }
            }
        }
    }
    return false;
}

Transform* AutoplayBot::PickTarget(World& world, const Vec3& eye, const PlayerCameraRotation* look) {
    Transform* best = nullptr;
    Vec3 bestOffset(0.0f);
    float bestDist = 1e30f;
    int bestRank = 3;
    const double now = world.time().time;
    for (GameObject* who : LiveTargets(world)) {
        if (Blocked(who, now)) continue;
        const int rank = TargetRank(who);
        if (rank > bestRank) continue;
        // Only points in the open: the first thing on the line must be the target. The middle of
        // a part first, then towards its edges (a thin pole may hide just the middle).
        bool found = false;
        for (Transform* aim : AimPoints(who)) {
            for (const Vec3& offset : AimOffsets(aim)) {
                const Vec3 at = AimPosition(aim, offset);
                Vec3 to = at - eye;
                float dist = glm::length(to);
                RaycastHit hit;
                if (dist < 1e-3f) continue;
                if (!WithinLookLimits(look, eye, at)) continue;  // the view cannot turn there
                if (!Physics::Raycast(eye, to / dist, hit, dist + 1.0f) || !PartOf(hit, who->transform())) {
                    if (DebugLog() && offset == Vec3(0.0f))
                        Log::Info("bot: " + aim->gameObject()->Path() + " hidden by " +
                                  (hit.transform ? hit.transform->gameObject()->Path() : std::string("nothing")));
                    continue;
                }
                if (rank < bestRank || dist < bestDist) {
                    bestRank = rank;
                    bestDist = dist;
                    best = aim;
                    bestOffset = offset;
                }
                found = true;
                break;
            }
            if (found) break;
        }
    }
    aimOffset_ = bestOffset;
    return best;
}

bool AutoplayBot::Blocked(const GameObject* who, double now) const {
    for (const auto& [blocked, until] : blocked_)
        if (blocked.get() == who && now < until) return true;
    return false;
}

void AutoplayBot::Block(Transform* aim, double now) {
    if (!aim) return;
    if (GameObject* who = TargetRoot(aim)) blocked_.emplace_back(who, now + 8.0);
    if (DebugLog()) Log::Info("bot: no clear line to " + aim->gameObject()->Path() + "; trying another");
}

void AutoplayBot::Finish(World& world, bool win) {
    // Lets one report through per mission; the flag is cleared when the next mission starts.
    if (reported_) return;
    reported_ = true;
    ReleaseAll();
    GameSceneData_Script* gsd = GameSceneData_Script::instance.get();
    pending_ = {};
    pending_.mission = missionNumber_;
    pending_.weapon = weapon_;
    pending_.win = win;
    pending_.kills = kills_;
    pending_.seconds = world.time().time - missionStart_;
    // This is the count from the last frame of play, taken before the result screen rounds the
    // game's own value up.
    pending_.headshots = headshots_;
    (void)gsd;
    hasPending_ = true;
}

void AutoplayBot::Drive(World& world) {
    if (done()) return;
    // A full-screen advertisement covers the game: wait for it, as a player would; a dialog
    // is answered with its button.
    if (sdk::SdkHub* hub = SdkService::CurrentHub(); hub && hub->Headless()) {
        if (hub->Headless()->OpenFullscreen()) {
            lastFullscreen_ = world.time().unscaledTime;
            if (shot_ != Shot::Idle) ReleaseAll();
            return;
        }
        if (hub->Headless()->DialogOpen()) {
            hub->Headless()->PressDialogButton();
            return;
        }
    }
    // One on its way to the screen refuses every other request, a tap on a video button too.
    if (SDKManager* m = SDKManager::Instance.get(); m && m->FullscreenShowBusy()) {
        if (shot_ != Shot::Idle) ReleaseAll();
        return;
    }
    GameSceneData_Script* gsd = GameSceneData_Script::instance.get();

    // A new mission scene: report the last one (its cash is the balance after its screen).
    if (hasPending_ && (!gsd || !gsd->MissionOver)) {
        pending_.cash = Prefs::GetInt("Cash");
        if (onMission) onMission(pending_);
        hasPending_ = false;
        if (--missionsLeft_ <= 0) return;
    }
    if (!gsd) {
        // The splash asks once for acceptance of the privacy policy.
        ClickButtonCalling(world, {"Accept"});
        return;
    }

    if (HandlePopUps(world)) return;
    if (!gsd->MissionOver && !inMission_) {
        // The main menu: maybe shop, then press start.
        if (Shop(world)) return;
        if (ClickButtonCalling(world, {"StartGame"})) {
            shopVisited_ = false;
            inMission_ = true;
            reported_ = false;
            missionStart_ = world.time().time;
            missionNumber_ = gsd->Level;
            killsAtStart_ = gsd->TotalEnemies;
            kills_ = 0;
            headshots_ = 0;
            if (auto* pm = gsd->PlayerMovenet_Script.get(); pm && pm->firingSystem)
                weapon_ = GunName(pm->firingSystem->gunType);
        }
        return;
    }

    if (inMission_ && !gsd->MissionOver) {
        kills_ = killsAtStart_ - gsd->TotalEnemies;
        headshots_ = static_cast<int>(gsd->TotalHeadShots);  // until the result screen has paid
        if (world.time().time - missionStart_ > missionTimeLimit) {
            Log::Warning("autoplay: the mission takes too long; giving up");
            gsd->MissionFailed();
        }
        DriveMission(world);
        return;
    }

    if (gsd->MissionOver) {
        if (inMission_) {
            kills_ = killsAtStart_ - gsd->TotalEnemies;
            bool win = gsd->VictoryScreen && gsd->VictoryScreen->activeInHierarchy();
            bool lose = gsd->DefeatScreen && gsd->DefeatScreen->activeInHierarchy();
            if (!win && !lose) return;  // the result routine is still running
            Finish(world, win);
            inMission_ = false;
            videoTaken_ = false;
            resultShownAt_ = world.time().unscaledTime;
        }
        // Head shots as the result screen paid them: a last tracer or bullet camera may land on a
        // head after the mission ended, and a mission without any pays as one.
        const ResultCounters* screen = nullptr;
        if (gsd->VictoryScreen && gsd->VictoryScreen->activeInHierarchy()) screen = gsd->missionCompleteScript.get();
        else if (gsd->DefeatScreen && gsd->DefeatScreen->activeInHierarchy()) screen = gsd->missionFailedScript.get();
        if (hasPending_ && screen && screen->TotalReward > 0)
            pending_.headshots = static_cast<int>(std::lround(screen->TotalHeadShot));
        // Carry on through the result screens once their counters have run, as a player
        // reads them: the next button, or the meter's video where it is the only way on.
        double shown = world.time().unscaledTime - resultShownAt_;
        if (shown < 3.0) return;
        if (preferRewardedVideo && !videoTaken_ && ClickButtonCalling(world, {"OnVideoButtonClicked"})) {
            videoTaken_ = true;
            return;
        }
        const bool lost = gsd->DefeatScreen && gsd->DefeatScreen->activeInHierarchy();
        if (lost && skipLostMissions && !videoTaken_ && ClickButtonCalling(world, {"OnSkipThisLevelClick"})) {
            videoTaken_ = true;
            return;
        }
        // A video's payout may come a moment after it leaves the screen.
        if (videoTaken_ && world.time().unscaledTime - lastFullscreen_ < 1.5) return;
        if (ClickButtonCalling(world, {"GotoNextLevel", "NextButton", "NextScenCall", "UnlockNewWeaponOK"})) return;
        if (shown > 4.0) ClickButtonCalling(world, {"OnVideoButtonClicked"});
    }
}

bool AutoplayBot::ClickPath(World& world, const std::string& path) {
    double now = world.time().unscaledTime;
    if (now - lastClick_ < 0.5) return false;
    if (!UI::Click(world, path)) return false;
    lastClick_ = now;
    return true;
}

bool AutoplayBot::HandlePopUps(World& world) {
    // Key cards: turn face-down cards while keys last, then close.
    if (KeyRewardsManager* keys = KeyRewardsManager::instance.get();
        keys && keys->RewardShowCaseBase && keys->RewardShowCaseBase->activeInHierarchy()) {
        for (auto& c : keys->RewardCardsButtons) {
            KeyRewardBtnData* card = c.get();
            if (!card || !card->myButton || !card->myButton->IsInteractable() || keys->CheckKeys() <= 0) continue;
            if (keys->CanOpenRewardShowCase() || keys->CheckKeys() > 0) {
                ClickPath(world, card->gameObject()->Path());
                return true;
            }
        }
        if (keys->BtnCloseRewardShowCaseBase && keys->BtnCloseRewardShowCaseBase->isActiveAndEnabled())
            ClickPath(world, keys->BtnCloseRewardShowCaseBase->gameObject()->Path());
        return true;
    }
    // Offers are declined; rate-us is answered "later".
    return ClickButtonCalling(world, {"OnCloseBtn", "OnCloseKeepRewardBtn", "CloseCashLow"}) ||
           (ClickButtonCalling(world, {"OnEndPopupRateUsExtra"}));
}

bool AutoplayBot::Shop(World& world) {
    ShopHandler* shop = ShopHandler::instance.get();
    if (!shop) return false;
    const bool open = shop->ShopScreen && shop->ShopScreen->activeInHierarchy();
    if (shopStep_ == 0) {
        if (open) return ClickButtonCalling(world, {"OnBtnCloseClick"}), true;  // opened for us (mission 8)
        if (!buySkins || shopVisited_) return false;
        // The shop loads its state when the menu starts: look once the menu has settled.
        GameSceneData_Script* gsd = GameSceneData_Script::instance.get();
        if (gsd != menuController_.get()) {
            menuController_ = gsd;
            menuSince_ = world.time().unscaledTime;
        }
        if (world.time().unscaledTime - menuSince_ < 1.0) return true;
        shopVisited_ = true;
        // The cheapest locked tile sold for cash that the balance covers.
        const int cash = Prefs::GetInt("Cash");
        const std::pair<ShopBtnType, engine::Ref<Button>*> tabs[] = {
            {ShopBtnType::Sniper, &shop->SniperPanalButton}, {ShopBtnType::Rifle, &shop->RiflePanalButton},
            {ShopBtnType::Bazuka, &shop->BazukaPanalButton}, {ShopBtnType::Character, &shop->CharacterPanalButton}};
        int best = -1;
        for (auto& [type, tab] : tabs) {
            for (auto& t : shop->Settings(type).ShopBtns) {
                BtnShopDataSet* tile = t.get();
                if (!tile || !tile->IsLocked || tile->BtnPrice > cash) continue;
                if (tile->BuyBtnType != ShopBtnBuyCase::CashAndRewardUnlock && tile->BuyBtnType != ShopBtnBuyCase::CashAndTry)
                    continue;
                if (best >= 0 && tile->BtnPrice >= best) continue;
                best = tile->BtnPrice;
                shopTab_ = *tab ? (*tab)->gameObject()->Path() : "";
                shopTile_ = tile->gameObject()->Path();
                shopBuy_ = shop->Settings(type).BtnBuy ? shop->Settings(type).BtnBuy->gameObject()->Path() : "";
            }
        }
        if (best < 0) return false;
        if (DebugLog()) Log::Info("bot: buying " + shopTile_ + " for " + std::to_string(best));
        shopStep_ = 1;
        shopSince_ = world.time().unscaledTime;
    }
    // A step that cannot be done (covered, switched off) is given up: close and start.
    if (shopStep_ < 5 && world.time().unscaledTime - shopSince_ > 8.0) {
        Log::Warning("autoplay: cannot finish buying " + shopTile_);
        shopStep_ = 5;
    }
    switch (shopStep_) {
        case 1: if (ClickButtonCalling(world, {"OnShopBtnClick"})) shopStep_ = 2; break;
        case 2: {
            // The tab of the panel on show cannot be pressed again.
            Button* tab = nullptr;
            for (Button* b : Buttons(world))
                if (b->gameObject()->Path() == shopTab_) tab = b;
            if (!tab || !tab->IsInteractable() || ClickPath(world, shopTab_)) shopStep_ = 3;
            break;
        }
        case 3: if (ClickPath(world, shopTile_)) shopStep_ = 4; break;
        case 4:
            if (ClickPath(world, shopBuy_)) {
                ++skinsBought;
                shopStep_ = 5;
            }
            break;
        case 5: if (ClickButtonCalling(world, {"OnBtnCloseClick"})) shopStep_ = 0; break;
    }
    return true;
}

void AutoplayBot::DriveMission(World& world) {
    GameSceneData_Script* gsd = GameSceneData_Script::instance.get();
    PlayerMovemet* pm = gsd->PlayerMovenet_Script.get();
    PlayerCameraRotation* look = gsd->playerCameraRotation.get();
    if (!pm || !look || pm->CurrentHealth <= 0) {
        ReleaseAll();
        return;
    }
    FiringSystem* fs = pm->firingSystem.get();
    bool scoped = fs && fs->gameObject()->activeInHierarchy();
    Transform* eyeT = scoped ? fs->transform() : look->transform();
    Vec3 eye = eyeT->position();

    if (!target_ || (target_->gameObject()->destroying()) || !target_->gameObject()->activeInHierarchy()) target_ = nullptr;
    if (target_ && !TargetAlive(TargetRoot(target_.get()))) target_ = nullptr;
    if (!target_ && (shot_ == Shot::Idle || shot_ == Shot::Recovering)) {
        target_ = PickTarget(world, eye, look);
        if (target_) {
            targetSince_ = world.time().unscaledTime;
            const bool inView = math::Angle(eyeT->forward(), AimPosition(target_.get(), aimOffset_) - eye) < 25.0f;
            targetReaction_ = inView ? pace_.inViewReaction : pace_.reaction;
        }
    }
    const bool reacting = target_ && world.time().unscaledTime - targetSince_ < targetReaction_;

    // Turn towards the target with the look axes, at the pace's turn speed at most, slowing
    // down over the last degrees as a hand does.
    float err = 180;
    if (target_ && reacting) {
        Input::SetAxis("Mouse X", 0);
        Input::SetAxis("Mouse Y", 0);
        err = math::Angle(eyeT->forward(), AimPosition(target_.get(), aimOffset_) - eye);
    } else if (target_) {
        // Steer by where the eye looks now, not by the look control's angles: the scope view
        // sits off the look pivot, so the same angles point it a little aside.
        float yaw, pitch, eyeYaw, eyePitch;
        AnglesTo(eye, AimPosition(target_.get(), aimOffset_), yaw, pitch);
        AnglesTo(eye, eye + eyeT->forward(), eyeYaw, eyePitch);
        float dyaw = math::DeltaAngle(eyeYaw, yaw);
        float dpitch = math::DeltaAngle(eyePitch, pitch);
        float s = look->turnSpeed > 0.01f ? look->turnSpeed : 0.5f;
        const float dt = world.time().unscaledDeltaTime > 0 ? world.time().unscaledDeltaTime : 1.0f / 60.0f;
        float step = (scoped ? pace_.scopedTurn : pace_.turn) * dt;
        // Within the last few degrees ease in, so a slow hand still settles on the target.
        const float ease = scoped ? 4.0f : 8.0f;
        const float far = std::max(std::fabs(dyaw), std::fabs(dpitch));
        if (pace_.easeIn && far < ease) step = std::max(step * far / ease, step * 0.25f);
        Input::SetAxis("Mouse X", math::Clamp(dyaw, -step, step) / s);
        Input::SetAxis("Mouse Y", -math::Clamp(dpitch, -step, step) / s);
        Vec3 fwd = eyeT->forward();
        err = math::Angle(fwd, AimPosition(target_.get(), aimOffset_) - eye);
    } else {
        Input::SetAxis("Mouse X", 0);
        Input::SetAxis("Mouse Y", 0);
    }

    double now = world.time().time;
    if (DebugLog() && !target_ && world.time().frameCount % 600 == 0)
        for (AiScript* ai : world.FindObjectsOfType<AiScript>())
            if (!ai->isDead) {
                const Vec3 p = ai->transform()->position();
                Log::Info("bot: alive " + ai->gameObject()->Path() + " at " + std::to_string(p.x) + " " +
                          std::to_string(p.y) + " " + std::to_string(p.z) + " walk point " +
                          std::to_string(ai->walkPoint.x) + " " + std::to_string(ai->walkPoint.z) +
                          (ai->waitToWalkAgain ? " resting" : " walking"));
            }
    if (DebugLog() && world.time().frameCount % 60 == 0)
        Log::Info("bot: state " + std::to_string(static_cast<int>(shot_)) + " target " +
                  (target_ ? target_->gameObject()->Path() : std::string("none")) + " err " + std::to_string(err) +
                  " scoped " + std::to_string(scoped) + " camcheck " + std::to_string(pm->CamCheck) + " canaim " +
                  std::to_string(pm->CanAim) + " reloading " + std::to_string(pm->Reloading));
    switch (shot_) {
        case Shot::Idle:
            // Left in the scope (an advertisement came between press and release): press fire
            // again and release it on the target, as a player would.
            if (scoped && target_ && !pm->Reloading) {
                Input::SetButton("Fire", true);
                shot_ = Shot::Aiming;
                shotTimer_ = now;
                break;
            }
            if (!target_ || reacting || pm->Reloading || !pm->CamCheck) break;
            if (err < 8.0f) {
                Input::SetButton("Aim", true);
                shot_ = Shot::Armed;
            }
            break;
        case Shot::Armed:
            Input::SetButton("Fire", true);
            shot_ = Shot::ZoomingIn;
            shotTimer_ = now;
            break;
        case Shot::ZoomingIn:
            if (scoped) shot_ = Shot::Aiming, shotTimer_ = now;
            else if (now - shotTimer_ > 5) ReleaseAll();
            break;
        case Shot::Aiming: {
            // The target fell meanwhile: let go after a moment, as a player does (the rifle
            // keeps firing until then).
            if (!target_ && now - shotTimer_ > 2) {
                ReleaseAll();
                shot_ = Shot::Recovering;
                break;
            }
            // Release only when the scope's centre is on the target: a miss at a small head
            // goes to the ground behind it, and a trunk or a wall may stand in the scope's way.
            GameObject* who = target_ ? TargetRoot(target_.get()) : nullptr;
            RaycastHit centre;
            const bool onTarget = who && Physics::Raycast(eye, eyeT->forward(), centre, 2000.0f) &&
                                  PartOf(centre, who->transform());
            if (DebugLog() && world.time().frameCount % 20 == 0)
                Log::Info(std::string("bot: aiming, centre on ") +
                          (centre.transform ? centre.transform->gameObject()->Path() : std::string("nothing")) +
                          " err " + std::to_string(err));
            if (target_ && !onTarget) {
                RaycastHit line;
                Vec3 to = AimPosition(target_.get(), aimOffset_) - eye;
                const bool clear = Physics::Raycast(eye, glm::normalize(to), line, glm::length(to) + 1.0f) &&
                                   PartOf(line, who->transform());
                if (DebugLog() && !clear && world.time().frameCount % 30 == 0)
                    Log::Info("bot: the scope's line to " + target_->gameObject()->Path() + " is blocked by " +
                              (line.transform ? line.transform->gameObject()->Path() : std::string("nothing")));
                if (clear) blockedSince_ = -1;
                else if (blockedSince_ < 0) blockedSince_ = now;
                if (blockedSince_ >= 0 && now - blockedSince_ > 1.0) {
                    Block(target_.get(), now);
                    target_ = nullptr;
                    blockedSince_ = -1;
                    Input::SetButton("Fire", false);
                    Input::SetButton("Aim", false);
                    shot_ = Shot::Recovering;
                    shotTimer_ = now;
                    break;
                }
            }
            if (target_ && onTarget && err < 1.0f && now - shotTimer_ > pace_.steady) {
                blockedSince_ = -1;
                if (fs && fs->gunType == GunType::Rifle) {
                    shot_ = Shot::Firing;  // the rifle fires while held
                    shotTimer_ = now;
                } else {
                    Input::SetButton("Fire", false);  // release fires
                    Input::SetButton("Aim", false);
                    shot_ = Shot::Recovering;
                    shotTimer_ = now;
                }
            } else if (now - shotTimer_ > 6) {
                Block(target_.get(), now);
                target_ = nullptr;
                Input::SetButton("Fire", false);
                Input::SetButton("Aim", false);
                shot_ = Shot::Recovering;
                shotTimer_ = now;
            }
            break;
        }
        case Shot::Firing:
            if (!target_ || err > 1.0f || now - shotTimer_ > 2.5 || !scoped) {
                Input::SetButton("Fire", false);
                Input::SetButton("Aim", false);
                shot_ = Shot::Recovering;
                shotTimer_ = now;
            }
            break;
        case Shot::Recovering:
            // A reload that ends while aim is still held can leave CanAim set; once the lens is
            // back, start over rather than wait for it.
            if (!scoped && pm->CamCheck && (!pm->CanAim || now - shotTimer_ > 3.0) && now - shotTimer_ > 0.3) {
                ReleaseAll();
                shot_ = Shot::Idle;
            }
            break;
    }
}

}  // namespace autoplay
