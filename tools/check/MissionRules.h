#pragma once
// Content rules of one mission and of the campaign as a whole that the scene loader cannot know:
// what the counting rules can kill, the weapon class and scenario component that the game's code
// expects at a mission number, boss and water missions wired as such, spawners that spawn what
// they say, and a key-card sequence that lasts the keys the campaign gives.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class NavMeshService;
class World;
}  // namespace engine

class LevelStartScript;

// What one checked mission contributes to the campaign-wide rules.
struct MissionFacts {
    std::string file;
    std::string label;  // "mission 17 'Env17_Canyon'"
    int number = 0;     // one-based place in LevelEvnOns; 0 for a reused mission
    int keyObjects = 0; // "Key_Reward" objects the player can shoot, placed or spawned
    bool water = false;
    bool launcher = false;
    bool heliCamera = false;  // carries its own CameraPosByMission
};

// What the controller scene contributes.
struct ControllerFacts {
    bool seen = false;
    std::string file;
    std::string keysPath;  // object of the KeyRewardsManager ("" if none)
    int sequence = 0;      // entries of the card sequence
    int sequenceKeys = 0;  // keys its "Key" entries give
    int waterCameras = -1; // cameras of the WaterCameraAdderScript; -1: no adder
    std::string waterPath;
    bool heliCamera = false;
    struct Bar {
        std::string path;
        int markers = 0, numbers = 0;
    };
    std::vector<Bar> bars;  // the level progress bars (a block of five missions each)
};

class MissionCheck {
public:
    MissionCheck(engine::World& world, std::string file, LevelStartScript& start, int number, bool reused,
                 std::vector<std::string>& errors, std::vector<std::string>& warnings);

    const std::string& label() const { return facts_.label; }
    MissionFacts& facts() { return facts_; }

    // Rules on the fully built environment, before its navigation mesh is baked.
    void Rules();
    // Soldiers and walkers that spawners place must stand on the baked mesh too.
    void SpawnedAgentsOnNavMesh();
    void Fail(const engine::GameObject* at, const std::string& field, const std::string& what);
    // Reported, but the content still passes: a rule the existing missions do not meet yet.
    void Warn(const engine::GameObject* at, const std::string& field, const std::string& what);

private:
    int Killable();
    void WeaponClass();
    void ScenarioComponents();
    void Spawners(int& killable);

    engine::World& world_;
    std::string file_;
    LevelStartScript& start_;
    engine::GameObject* root_;
    int number_;
    bool reused_;
    std::vector<std::string>& errors_;
    std::vector<std::string>& warnings_;
    MissionFacts facts_;
};

// Facts of the controller scene's components among these roots (merged into `facts`).
void CollectControllerFacts(const std::string& file, const std::vector<engine::GameObject*>& roots,
                            ControllerFacts& facts);

// Rules across the missions and the controller scene.
std::vector<std::string> CampaignErrors(const std::vector<MissionFacts>& missions, const ControllerFacts& controller);
