#pragma once
// The droppable object above a walker group's route, on its collider (tagged "NPC"). Shooting
// a walker kills it and alerts the rest; shooting the object down crushes the whole group when
// any walker is inside the drop area, and otherwise alerts them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class WalkerScript;

class WalkerDropDownManager : public engine::Component {
public:
    static engine::Ref<WalkerDropDownManager> instance;  // the first one created: one group per scene

    std::vector<engine::Ref<WalkerScript>> Walkers;
    engine::Ref<engine::GameObject> DropObject;  // its state machine has the bool "DropObject"
    bool DropObjectDroped = false;
    std::string DropObjectTag = "DropObjectArea";
    engine::Ref<engine::AudioSource> source;  // looked up at creation
    std::shared_ptr<const engine::AudioClip> DropObjectHit;
    bool CanDropDie = false;  // a walker of the group is inside the drop area
    engine::Ref<engine::GameObject> DropEffectIndicator;
    bool AlertChcek = true;

    void Awake() override;
    void Start() override;

    void ObjectHitIs(int WalkerIndex);
    void ShotAlert();
    void DropObjectIsHit();
    void TurnCanDropDieEffect(bool Valx);
    // A walker came into or went out of the drop area; the area stays armed while any is in.
    void WalkerEnteredDropArea();
    void WalkerLeftDropArea();

private:
    void DropObjectDown();
    void AlertText();

    int walkersInside_ = 0;
};
