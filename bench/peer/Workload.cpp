/*
 * Builds the mission scene and advances it one frame at a time, counting what happens. Build sets
 * up collision rules, static boxes, the player and the soldiers, and must run before the first
 * frame. After that the mission component casts the rifle ray, returns soldiers due for respawn
 * and sets off explosions, while soldiers patrol or turn and fire, and bullets fly to the rifle.
 * All of them read the shared frame number and finished flag and write to the shared counters. A
 * soldier hit by an explosion swaps its kinematic parts for dynamic bodies until the mission's
 * queue brings it back.
 */
#include "Workload.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace peer {
namespace {
// Movement uses this constant rather than measured time, so a slow frame changes the timings but
// not the distance covered.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kTau = 6.28318530718f;
const Vec3 kRifleOrigin{0, 8, -97};
constexpr float kRifleRange = 100, kRiflePitch = -0.1f, kRifleYawAmp = 0.6f;
constexpr int kRifleYawPeriod = 1200;
constexpr float kExplosionRadius = 5, kExplosionY = 1;
constexpr size_t kExplosionMaxResults = 64;
constexpr float kSpawnHalf = 80;
constexpr float kWalkSpeed = 6, kWalkRadius = 10, kWalkRayTop = 1, kWalkRayLength = 2;
constexpr int kRestFrames = 120, kFireEvery = 60;
constexpr float kTurnRate = 4, kRagdollDv = 8, kBulletSpeed = 200;
const Vec3 kMuzzle{0, 1.4f, 0};

struct PartSpec {
    const char* name;
    bool box;
    Vec3 size;  // box: half extents; capsule: radius, cylinder height
    Vec3 centre;
    float mass;
    float swing;  // moving workload: amplitude (radians) of the part's swing about its x axis
};
// Soldier::parts_ is filled in this order, and Animate and Ragdoll pair the two by index, so both
// must keep the same order.
const PartSpec kParts[6] = {
    {"head", true, {0.12f, 0.12f, 0.12f}, {0, 1.62f, 0}, 4, 0.15f},
    {"torso", true, {0.22f, 0.32f, 0.13f}, {0, 1.16f, 0}, 20, 0.05f},
    {"arm_l", false, {0.06f, 0.50f, 0}, {-0.30f, 1.18f, 0}, 3, 0.5f},
    {"arm_r", false, {0.06f, 0.50f, 0}, {0.30f, 1.18f, 0}, 3, -0.5f},
    {"leg_l", false, {0.08f, 0.66f, 0}, {-0.11f, 0.42f, 0}, 8, -0.4f},
    {"leg_r", false, {0.08f, 0.66f, 0}, {0.11f, 0.42f, 0}, 8, 0.4f},
};
constexpr int kSwingPeriod = 60;  // frames: one stride a second

Quat Yaw(float yaw) { return glm::angleAxis(yaw, Vec3(0, 1, 0)); }

void AddPartShape(GameObject* o, const PartSpec& p) {
    if (p.box) {
        o->AddComponent<BoxCollider>()->setSize(p.size * 2.0f);
    } else {
        auto* c = o->AddComponent<CapsuleCollider>();
        c->setRadius(p.size.x);
        // The spec gives only the cylinder, so both end caps are added: an arm is 0.50 + 2 * 0.06
        // = 0.62 long.
        c->setHeight(p.size.y + 2 * p.size.x);  // ours is the full length
    }
}

GameObject* StaticBox(World& w, const char* name, const LayoutBox& b, int layer) {
    GameObject* o = w.CreateObject(name);
    o->setLayer(layer);
    o->transform()->setLocalPosition(b.centre);
    o->transform()->setLocalRotation(Yaw(b.yaw));
    o->AddComponent<BoxCollider>()->setSize(b.half * 2.0f);
    return o;
}

// Brings an angle into [-pi, pi). For 1.5 pi, fmod(2.5 pi, 2 pi) gives 0.5 pi and the result is
// -0.5 pi. fmod keeps the sign of its input, hence the correction for negative values.
float WrapPi(float a) {
    a = std::fmod(a + math::kPi, kTau);
    if (a < 0) a += kTau;
    return a - math::kPi;
}

class MissionLogic : public Component {
public:
    Workload* game = nullptr;
    void Update() override {
        if (!game->finished) game->MissionUpdate();
    }
};
}  // namespace

void Pcg32::Seed(uint64_t seed) {
    state_ = 0;
    // The low bit keeps the increment odd, which a generator modulo 2^64 needs to reach its full
    // period.
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

uint32_t Pcg32::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask turns a rotation of 0 into a
    // left shift of 0, because shifting a 32-bit value by 32 is undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

// Uses the top 24 bits, which a float holds exactly, divided by 2^24, so the fraction stays below
// 1.
float Pcg32::Float(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

// hi must not be below lo: with hi one less than lo the modulus would be zero.
int Pcg32::IntInclusive(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
}

// spawnRng reads the member config, not the moved-from parameter, which relies on config being
// declared before spawnRng.
Workload::Workload(World& w, Config c, Layout l) : world(w), config(std::move(c)), layout(std::move(l)), spawnRng(config.spawnSeed) {}

void Workload::Build() {
    PhysicsWorld* physics = PhysicsWorld::Of(world);
    physics->setGravity({0, -9.8f, 0});
    // Only ragdoll parts make contacts (with the ground, boxes, standing soldiers and each other).
    CollisionMatrix m;
    const int layers[] = {kGroundLayer, kStaticLayer, kSoldierLayer, kRagdollLayer, kPlayerLayer};
    for (int a : layers)
        for (int b : layers)
            if (a != kRagdollLayer && b != kRagdollLayer) m.Ignore(a, b);
    m.Ignore(kRagdollLayer, kPlayerLayer);
    physics->setCollisionMatrix(m);

    world.CreateObject("Game")->AddComponent<MissionLogic>()->game = this;
    StaticBox(world, "Ground", layout.ground, kGroundLayer);
    for (size_t i = 0; i < layout.boxes.size(); ++i) StaticBox(world, "Box", layout.boxes[i], kStaticLayer);

    // The player: a kinematic capsule that never moves; the rifle ray starts inside it.
    GameObject* player = world.CreateObject("Player");
    player->setLayer(kPlayerLayer);
    // Puts the capsule's centre at y = 7.2. With a height of 1.8 its top reaches 8.1, just above
    // the rifle origin at y = 8.
    player->transform()->setLocalPosition(kRifleOrigin - Vec3(0, 0.8f, 0));
    player->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.4f);
    capsule->setHeight(1.8f);

    Transform* soldiersRoot = world.CreateObject("Soldiers")->transform();
    bulletsRoot = world.CreateObject("Bullets")->transform();
    ragdollRoot = world.CreateObject("Ragdolls")->transform();
    for (int i = 0; i < config.soldiers; ++i) {
        GameObject* o = world.CreateObject("Soldier", soldiersRoot);
        auto* s = o->AddComponent<Soldier>();
        s->game = this;
        s->index = i;
        // Each soldier has its own generator, so its draws do not depend on what the others do.
        // With the default seed, soldier 3 gets 3006.
        s->rng.Seed(config.soldierSeed + static_cast<uint64_t>(i));
        // Soldiers beyond the layout's list draw from spawnRng, which also picks later respawns
        // and explosion victims, so their number shifts those draws too.
        s->Build(static_cast<size_t>(i) < layout.soldiers.size() ? layout.soldiers[static_cast<size_t>(i)] : RandomSpawn());
        soldiers.push_back(s);
    }
}

LayoutSpawn Workload::RandomSpawn() {
    // Separate statements fix the order of the three draws; as arguments of one call they could be
    // evaluated in any order.
    float x = spawnRng.Float(-kSpawnHalf, kSpawnHalf);
    float z = spawnRng.Float(-kSpawnHalf, kSpawnHalf);
    float yaw = spawnRng.Float(0, kTau);
    return {{x, 0, z}, yaw};
}

void Workload::MissionUpdate() {
    RifleRay();
    // The delay is the same for every entry and frame only grows, so the queue is already sorted
    // by due frame and checking the front is enough. A soldier hit at frame 120 with a delay of 60
    // returns at frame 180.
    while (!pendingRespawn_.empty() && pendingRespawn_.front().first <= frame) {
        Soldier* s = pendingRespawn_.front().second;
        pendingRespawn_.pop_front();
        s->Respawn(RandomSpawn());
        ++counters.respawns;
    }
    if (frame > 0 && frame % config.explosionEvery == 0) Explode();
    counters.bulletsLiveMax = std::max(counters.bulletsLiveMax, counters.bulletsLive);
}

void Workload::RifleRay() {
    // The aim sweeps from side to side once in 1200 frames: yaw is 0 at frame 0 and reaches 0.6
    // radians at frame 300.
    float yaw = kRifleYawAmp * std::sin(kTau * static_cast<float>(frame) / kRifleYawPeriod);
    Vec3 dir(std::sin(yaw) * std::cos(kRiflePitch), std::sin(kRiflePitch), std::cos(yaw) * std::cos(kRiflePitch));
    RaycastHit hit;
    ++counters.rifleRays;
    // The player's layer is masked out because the ray starts inside the player's capsule.
    if (!Physics::Raycast(kRifleOrigin, dir, hit, kRifleRange, Layers::kAll & ~Layers::Bit(kPlayerLayer))) {
        ++counters.rifleHits["none"];
        return;
    }
    switch (hit.gameObject->layer()) {
        case kGroundLayer: ++counters.rifleHits["ground"]; break;
        case kStaticLayer: ++counters.rifleHits["static"]; break;
        case kSoldierLayer: ++counters.rifleHits["soldier"]; break;
        default: ++counters.rifleHits["ragdoll"]; break;
    }
}

void Workload::Explode() {
    std::vector<Soldier*> alive;
    for (Soldier* s : soldiers)
        if (!s->dead) alive.push_back(s);
    // Returning before the draw leaves spawnRng untouched when nobody is alive.
    if (alive.empty()) return;
    Soldier* victim = alive[static_cast<size_t>(spawnRng.IntInclusive(0, static_cast<int>(alive.size()) - 1))];
    Vec3 centre = victim->transform()->position() + Vec3(0, kExplosionY, 0);
    std::vector<Collider*> results = Physics::OverlapSphere(centre, kExplosionRadius, Layers::Bit(kSoldierLayer));
    // The cap counts colliders, not soldiers. At six parts each, 64 colliders can stand for as few
    // as 11 soldiers.
    if (results.size() > kExplosionMaxResults) results.resize(kExplosionMaxResults);
    ++counters.explosions;
    std::vector<Soldier*> hit;
    for (Collider* c : results) {
        // Colliders sit on the body parts, so the Soldier component is found on the parent.
        // Several parts of one soldier can be in range, and the search in hit keeps that soldier
        // from being taken twice.
        Transform* parent = c->transform()->parent();
        Soldier* s = parent ? parent->gameObject()->GetComponent<Soldier>() : nullptr;
        if (s && !s->dead && std::find(hit.begin(), hit.end(), s) == hit.end()) hit.push_back(s);
    }
    // Sorting by index makes the order of ragdolls and respawns independent of the order in which
    // the overlap query returns colliders.
    std::sort(hit.begin(), hit.end(), [](const Soldier* a, const Soldier* b) { return a->index < b->index; });
    for (Soldier* s : hit) {
        s->Ragdoll(centre);
        ++counters.ragdolled;
        pendingRespawn_.emplace_back(frame + config.respawnDelay, s);
    }
}

void Workload::SpawnBullet(const Vec3& from) {
    GameObject* o = world.CreateObject("Bullet", bulletsRoot);
    o->transform()->setLocalPosition(from);
    o->AddComponent<EnemyBullet>()->game = this;
    ++counters.bulletsSpawned;
    ++counters.bulletsLive;
}

void Soldier::Build(const LayoutSpawn& spawn) {
    for (const PartSpec& p : kParts) {
        GameObject* part = game->world.CreateObject(p.name, transform());
        part->setLayer(kSoldierLayer);
        part->transform()->setLocalPosition(p.centre);
        part->SetActive(false);  // one entry into the simulation, with every property set
        part->AddComponent<Rigidbody>()->setIsKinematic(true);
        AddPartShape(part, p);
        part->SetActive(true);
        parts_.push_back(part);
    }
    SetPose(spawn.position, spawn.yaw);
    // A first delay of 1 to 60 alerted frames spreads the soldiers' shots instead of having them
    // all fire at once.
    fireCd_ = 1 + rng.IntInclusive(0, kFireEvery - 1);
}

void Soldier::SetPose(const Vec3& position, float yaw) {
    yaw_ = yaw;
    transform()->setLocalPosition(position);
    transform()->setLocalRotation(Yaw(yaw));
}

void Soldier::Update() {
    if (dead || game->finished) return;
    if (game->frame >= game->config.alertFrame) Alerted();
    else Patrol();
}

// Cycles through picking a target, walking to it and resting for 120 frames. The frame that picks
// a target also takes the first step.
void Soldier::Patrol() {
    if (restLeft_ > 0) {
        --restLeft_;
        return;
    }
    Transform* t = transform();
    Vec3 pos = t->localPosition();
    if (!hasTarget_) {
        float a = rng.Float(0, 1) * kTau;
        float r = rng.Float(0, 1) * kWalkRadius;
        Vec3 p = pos + Vec3(std::cos(a) * r, 0, std::sin(a) * r);
        RaycastHit hit;
        ++game->counters.walkRays;
        // The ray runs from y = 1 down to y = -1 and sees only the ground. On a miss the soldier
        // stays where it is and draws a new point next frame.
        if (!Physics::Raycast({p.x, kWalkRayTop, p.z}, {0, -1, 0}, hit, kWalkRayLength, Layers::Bit(kGroundLayer))) {
            ++game->counters.walkRayMisses;
            return;
        }
        target_ = hit.point;
        hasTarget_ = true;
        Vec3 d = target_ - pos;
        if (d.x != 0 || d.z != 0) {
            // Yaw 0 faces -Z, hence the negated components: a target straight along +X gives
            // atan2(-1, 0), a yaw of -pi/2.
            yaw_ = std::atan2(-d.x, -d.z);
            t->setLocalRotation(Yaw(yaw_));
        }
    }
    Vec3 to = target_ - pos;
    to.y = 0;
    float dist = glm::length(to);
    float step = kWalkSpeed * kDt;
    // One step is 6 / 60 = 0.1 units. Snapping to the target within that distance prevents
    // overshoot and keeps the division below away from a zero distance.
    if (dist <= step) {
        t->setLocalPosition({target_.x, 0, target_.z});
        hasTarget_ = false;
        restLeft_ = kRestFrames;
    } else {
        t->setLocalPosition(pos + to * (step / dist));
    }
}

void Soldier::Alerted() {
    Vec3 pos = transform()->localPosition();
    Vec3 to = kRifleOrigin - pos;
    float want = std::atan2(-to.x, -to.z);
    float maxTurn = kTurnRate * kDt;
    // Wrapping the difference makes the soldier turn the short way round. The limit is 4 / 60,
    // about 0.067 radians a frame, so a half turn takes 48 frames.
    yaw_ += std::clamp(WrapPi(want - yaw_), -maxTurn, maxTurn);
    transform()->setLocalRotation(Yaw(yaw_));  // every frame, as a look-at would
    if (game->config.moving) Animate();
    if (--fireCd_ <= 0) {
        // The countdown is at 0 here, so the next shot comes exactly 60 alerted frames later.
        fireCd_ += kFireEvery;
        game->SpawnBullet(pos + kMuzzle);
    }
}

// Each part swings about its own centre, phase-shifted per soldier, so no frame repeats the last.
void Soldier::Animate() {
    float phase = kTau * static_cast<float>(game->frame + 7 * index) / kSwingPeriod;
    float s = std::sin(phase);
    for (size_t i = 0; i < parts_.size(); ++i)
        parts_[i]->transform()->setLocalRotation(glm::angleAxis(kParts[i].swing * s, Vec3(1, 0, 0)));
}

void Soldier::RestPose() {
    for (GameObject* part : parts_) part->transform()->setLocalRotation(Quat(1, 0, 0, 0));
}

// Replaces each kinematic part with a dynamic body at the same world pose and hides the part for
// reuse. The bodies stay in ragdoll_ until Respawn destroys them.
void Soldier::Ragdoll(const Vec3& centre) {
    dead = true;
    hasTarget_ = false;
    for (size_t i = 0; i < parts_.size(); ++i) {
        GameObject* part = parts_[i];
        const PartSpec& p = kParts[i];
        Vec3 pos = part->transform()->position();
        GameObject* body = game->world.CreateObject(p.name, game->ragdollRoot);
        body->setLayer(kRagdollLayer);
        // ragdollRoot keeps the pose it was created with, so the part's world pose can be written
        // as the body's local one.
        body->transform()->setLocalPosition(pos);
        body->transform()->setLocalRotation(part->transform()->rotation());
        body->SetActive(false);
        auto* rb = body->AddComponent<Rigidbody>();
        rb->setMass(p.mass);
        AddPartShape(body, p);
        body->SetActive(true);
        // Adding the up vector to the outward direction lifts the throw: a part level with the
        // blast leaves at 45 degrees. Scaling the impulse by mass gives every part the same speed
        // change of 8, which for the torso means 20 * 8 = 160.
        Vec3 dir = glm::normalize(glm::normalize(pos - centre) + Vec3(0, 1, 0));
        rb->AddForce(dir * (p.mass * kRagdollDv), ForceMode::Impulse);
        ragdoll_.push_back(body);
        part->SetActive(false);  // the kinematic part leaves the simulation
    }
    game->counters.ragdollBodiesLive += static_cast<int>(ragdoll_.size());
    game->counters.ragdollBodiesLiveMax = std::max(game->counters.ragdollBodiesLiveMax, game->counters.ragdollBodiesLive);
}

void Soldier::Respawn(const LayoutSpawn& spawn) {
    for (GameObject* b : ragdoll_) game->world.Destroy(b);
    game->counters.ragdollBodiesLive -= static_cast<int>(ragdoll_.size());
    ragdoll_.clear();
    // The root moves, and any swing left from the moment of death is cleared, before the parts are
    // reactivated, so they re-enter the simulation at the new spawn and not where the soldier
    // fell.
    SetPose(spawn.position, spawn.yaw);
    if (game->config.moving) RestPose();
    for (GameObject* part : parts_) part->SetActive(true);
    dead = false;
    hasTarget_ = false;
    restLeft_ = 0;
    fireCd_ = 1 + rng.IntInclusive(0, kFireEvery - 1);
}

// Flies straight at the rifle, 200 / 60 or about 3.3 units a frame. It has no collider, so nothing
// on the way stops it, and within one step of the rifle it counts as arrived and is destroyed.
void EnemyBullet::Update() {
    if (game->finished) return;
    Transform* t = transform();
    Vec3 pos = t->localPosition();
    Vec3 to = kRifleOrigin - pos;
    float dist = glm::length(to);
    float step = kBulletSpeed * kDt;
    if (dist <= step) {
        ++game->counters.bulletsArrived;
        --game->counters.bulletsLive;
        game->world.Destroy(gameObject());
        return;
    }
    t->setLocalPosition(pos + to * (step / dist));
}

}  // namespace peer
