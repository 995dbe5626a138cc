#pragma once
// Sends the mission's boats one at a time: the first SpwanDelay after the mission starts, each
// next one SpwanDelay after the previous one is destroyed, alternating sides, NumberofBoats
// in all. Boats appear below the manager, in its frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

class NpcBoatManager : public engine::Component {
public:
    static engine::Ref<NpcBoatManager> instance;  // the first one created

    engine::TemplateRef NpcBoat;
    float SpwanDelay = 0.4f;
    bool IsLeftSide = false;  // side of the next boat
    int NumberofBoats = 3;
    int TotalSpwanedBoats = 0;
    bool CanSpwan = false;  // the first request has been made

    void Awake() override;
    void Start() override;
    void Update() override;

    void SpwanBoat();
    bool CheckIfCanSpwan() const;
    void SpwanBoat_Process();
};
