#pragma once
// A node of the scene tree: name, tag, layer, active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;
struct TypeInfo;
struct ObjectDesc;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The scene this object's root belongs to.
    int scene() const { return scene_; }
    // True once the object is being torn down (at the end of the frame of its Destroy) until it is deleted.
    bool destroying() const { return destroying_; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    Component* AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T> T* GetComponent() const;
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    Component* GetComponentByTypeName(std::string_view typeName) const;

    // The description this object was built from (used to clone it), may be null.
    const std::shared_ptr<const ObjectDesc>& sourceDesc() const { return desc_; }
    bool hasPendingChildren() const { return pendingChildren_ != nullptr; }

    // Slash-separated path from the scene root, for messages.
    std::string Path() const;

    // Searches of the whole world; active objects only, as the game expects.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class SceneBuilder;
    Component* Attach(std::unique_ptr<Component> c, const TypeInfo* type);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once the object joins the world
    bool destroying_ = false;
    bool live_ = false;               // joined the world (lifecycle runs)
    bool surviveLoads_ = false;
    int scene_ = 0;
    size_t worldIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const ObjectDesc> desc_;
    // Children held back until the object first becomes active ("buildWhenActive"), and the
    // template root their references resolve in (an ancestor, or the object itself).
    std::shared_ptr<const ObjectDesc> pendingChildren_;
    GameObject* pendingNamespace_ = nullptr;
};

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), nullptr);
    return raw;
}

template <typename T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children()) child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
