#include "engine/physics/PhysicsModule.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PropertyField.h"
#include "engine/scene/Register.h"

namespace engine {

void RegisterPhysicsTypes() {
    using detail::PropertyField;
    RegisterEnum<ForceMode>({{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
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

    RegisterComponent<Collider>("Collider");
    PropertyField<Collider>("isTrigger", &Collider::setIsTrigger);

    RegisterComponent<BoxCollider>("BoxCollider").Base<Collider>();
    PropertyField<BoxCollider>("center", &BoxCollider::setCenter);
    PropertyField<BoxCollider>("size", &BoxCollider::setSize, AtLeast(0));

    RegisterComponent<SphereCollider>("SphereCollider").Base<Collider>();
    PropertyField<SphereCollider>("center", &SphereCollider::setCenter);
    PropertyField<SphereCollider>("radius", &SphereCollider::setRadius, AtLeast(0));

    RegisterComponent<CapsuleCollider>("CapsuleCollider").Base<Collider>();
    PropertyField<CapsuleCollider>("center", &CapsuleCollider::setCenter);
    PropertyField<CapsuleCollider>("radius", &CapsuleCollider::setRadius, AtLeast(0));
    PropertyField<CapsuleCollider>("height", &CapsuleCollider::setHeight, AtLeast(0));
    PropertyField<CapsuleCollider>("direction", &CapsuleCollider::setDirection);

    RegisterComponent<Rigidbody>("Rigidbody");
    PropertyField<Rigidbody>("mass", &Rigidbody::setMass, AtLeast(0));
    PropertyField<Rigidbody>("drag", &Rigidbody::setDrag);
    PropertyField<Rigidbody>("angularDrag", &Rigidbody::setAngularDrag);
    PropertyField<Rigidbody>("useGravity", &Rigidbody::setUseGravity);
    PropertyField<Rigidbody>("isKinematic", &Rigidbody::setIsKinematic);
    PropertyField<Rigidbody>("constraints", &Rigidbody::setConstraints);
    PropertyField<Rigidbody>("interpolation", &Rigidbody::setInterpolation);
    PropertyField<Rigidbody>("velocity", &Rigidbody::setVelocity);
}

}  // namespace engine
