/*
 * Tells the scene loader which physics components and enums exist and how their fields are read.
 * Enum names are tied to numbers, and most component fields are tied to setters, so loaded values
 * pass through the same clamping and change handling as calls from game code. The layer pair list
 * has its own reader, which checks the shape of the data before it stores a pair.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PropertyField.h"
#include "engine/scene/Register.h"

namespace engine {
namespace {
// Accepts a number or a name and gives a layer index from 0 to 31. Nothing is returned after the
// last Fail, so the function relies on Fail not coming back.
int ReadLayer(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        int l = j.get<int>();
        // Checked here because CollisionMatrix::Ignore silently skips layers outside 0-31, which
        // would hide a typing error in the scene.
        if (l < 0 || l > 31) ctx.Fail("layer " + std::to_string(l) + " is not 0-31");
        return l;
    }
    if (j.is_string()) {
        int l = Layers::NameToLayer(j.get<std::string>());
        if (l < 0) ctx.Fail("unknown layer name '" + j.get<std::string>() + "'");
        return l;
    }
    ctx.Fail("expected a layer number or name");
}

void ReadLayerPairs(Component& c, const nlohmann::json& j, LoadContext& ctx) {
    auto& out = static_cast<PhysicsSettings&>(c).ignoreLayerCollisions;
    if (!j.is_array()) ctx.Fail("expected a list of layer pairs");
    // Loading replaces the list instead of adding to it, so reading the field again leaves no
    // duplicates.
    out.clear();
    for (const auto& pair : j) {
        if (!pair.is_array() || pair.size() != 2) ctx.Fail("each entry must be a pair of layers, like [\"Default\", 8]");
        out.emplace_back(ReadLayer(pair[0], ctx), ReadLayer(pair[1], ctx));
    }
}
}  // namespace

void RegisterPhysicsTypes() {
    using detail::PropertyField;
    RegisterEnum<ForceMode>({{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
    // The numbers repeat the enum's values by hand and must change with them. Combined names are
    // sums of flags: FreezePosition is 2 + 4 + 8 = 14, FreezeRotation is 16 + 32 + 64 = 112, and
    // FreezeAll is 14 + 112 = 126.
    RegisterEnum<RigidbodyConstraints>({{"None", 0},
                                        {"FreezePositionX", 2},
                                        {"FreezePositionY", 4},
                                        {"FreezePositionZ", 8},
                                        {"FreezeRotationX", 16},
                                        {"FreezeRotationY", 32},
                                        {"FreezeRotationZ", 64},
                                        {"FreezePosition", 14},
                                        {"FreezeRotation", 112},
                                        {"FreezeAll", 126}});
    RegisterEnum<RigidbodyInterpolation>({{"None", 0}, {"Interpolate", 1}});
    RegisterEnum<ContactPairsMode>({{"DefaultContactPairs", 0},
                                    {"EnableKinematicKinematicPairs", 1},
                                    {"EnableKinematicStaticPairs", 2},
                                    {"EnableAllContactPairs", 3}});

    RegisterComponent<PhysicsSettings>("PhysicsSettings").Field("contactPairsMode", &PhysicsSettings::contactPairsMode);
    // A list of pairs needs its own reader, so this entry goes straight into the type's field map
    // instead of being bound to a member.
    TypeRegistry::Get().Add("PhysicsSettings", std::type_index(typeid(PhysicsSettings)), nullptr).fields["ignoreLayerCollisions"] =
        FieldInfo{"ignoreLayerCollisions", ReadLayerPairs};

    // The shapes below name Collider as their base, so isTrigger is declared once here.
    RegisterComponent<Collider>("Collider");
    PropertyField<Collider>("isTrigger", &Collider::setIsTrigger);

    RegisterComponent<BoxCollider>("BoxCollider").Base<Collider>();
    PropertyField<BoxCollider>("center", &BoxCollider::setCenter, WorldCoordinate());
    PropertyField<BoxCollider>("size", &BoxCollider::setSize, WorldSize());

    RegisterComponent<SphereCollider>("SphereCollider").Base<Collider>();
    PropertyField<SphereCollider>("center", &SphereCollider::setCenter, WorldCoordinate());
    PropertyField<SphereCollider>("radius", &SphereCollider::setRadius, WorldSize());

    RegisterComponent<CapsuleCollider>("CapsuleCollider").Base<Collider>();
    PropertyField<CapsuleCollider>("center", &CapsuleCollider::setCenter, WorldCoordinate());
    PropertyField<CapsuleCollider>("radius", &CapsuleCollider::setRadius, WorldSize());
    PropertyField<CapsuleCollider>("height", &CapsuleCollider::setHeight, WorldSize());
    PropertyField<CapsuleCollider>("direction", &CapsuleCollider::setDirection);

    RegisterComponent<Rigidbody>("Rigidbody");
    // A mass of 0 that gets past this bound still ends up as 0.0001, because setMass clamps it.
    PropertyField<Rigidbody>("mass", &Rigidbody::setMass, AtLeast(0));
    PropertyField<Rigidbody>("drag", &Rigidbody::setDrag);
    PropertyField<Rigidbody>("angularDrag", &Rigidbody::setAngularDrag);
    PropertyField<Rigidbody>("useGravity", &Rigidbody::setUseGravity);
    PropertyField<Rigidbody>("isKinematic", &Rigidbody::setIsKinematic);
    PropertyField<Rigidbody>("constraints", &Rigidbody::setConstraints);
    PropertyField<Rigidbody>("interpolation", &Rigidbody::setInterpolation);
    // Before the body exists this value waits as a pending velocity. A setIsKinematic call that
    // changes the flag clears it, so a velocity set earlier than that is lost.
    PropertyField<Rigidbody>("velocity", &Rigidbody::setVelocity);
}

}  // namespace engine
