#pragma once
// Which layers make contacts with which, and which body kinds pair at all. Queries never read
// it: a ray or overlap sees every layer its own mask names.
//
// Kinematic bodies are moved by game code and cannot respond to a contact, so by default a
// solid kinematic collider makes no contacts with static colliders or other kinematic ones
// (no collision calls, no narrow-phase work). Triggers are exempt: a trigger reports whatever
// moves through it, kinematic or not, as long as the layers collide.
#include <array>

#include "engine/core/Layers.h"

namespace engine {

enum class ContactPairsMode {
    DefaultContactPairs,
    EnableKinematicKinematicPairs,
    EnableKinematicStaticPairs,
    EnableAllContactPairs,
};

class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(Layers::kAll); }

    bool Collides(int a, int b) const { return Valid(a) && Valid(b) && ((rows_[a] >> b) & 1u); }
    // Symmetric: ignoring a-b also ignores b-a. Layers outside 0-31 are ignored.
    void Ignore(int a, int b, bool ignore = true);
    // The layers that any of `layers` makes contacts with.
    LayerMask RowsOf(LayerMask layers) const;

    ContactPairsMode contactPairsMode = ContactPairsMode::DefaultContactPairs;

    bool operator==(const CollisionMatrix&) const = default;

private:
    static bool Valid(int l) { return l >= 0 && l < 32; }
    std::array<LayerMask, 32> rows_;
};

}  // namespace engine
