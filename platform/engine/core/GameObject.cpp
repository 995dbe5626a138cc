/*
 * Implements the parts of a scene node that involve the world: activation, attaching components
 * and searches. The object owns its components and keeps its own flags, while the world is told of
 * each activation change and attachment so that it can react. The static searches use the current
 * world, not that of a particular object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer out of range 0-31 for '" + name_ + "': " + std::to_string(layer));
        return;
    }
    // Setting the same layer again reports no change.
    if (layer != layer_) Layers::NoteChange();
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Only the object's own flag is set here; activeInHierarchy_ is left to the world.
    world_->NotifyActiveChanged(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    // The template AddComponent passes null, so the type is looked up by the component's dynamic
    // class.
    raw->type_ = type ? type : TypeRegistry::Get().Find(std::type_index(typeid(*raw)));
    components_.push_back(std::move(c));
    // Comes last, so the world sees a component that already has its owner and type and is in the
    // list.
    world_->OnComponentAttached(raw);
    return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    auto c = type.create ? type.create() : nullptr;
    if (!c) {
        Log::Error("component type '" + type.name + "' cannot be created");
        return nullptr;
    }
    return Attach(std::move(c), &type);
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Get().Find(typeName);
    if (!wanted) return nullptr;
    // Follows attachment order, so the first match wins; components without a type are passed
    // over.
    for (const auto& c : components_)
        if (c->type_ && c->type_->IsA(*wanted)) return c.get();
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return World::current().Find(nameOrPath); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return World::current().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return World::current().FindGameObjectsWithTag(tag);
}

}  // namespace engine
