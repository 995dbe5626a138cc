/*
 * Builds live objects from parsed descriptions, and parses the scene and template files that hold
 * them. Builder walks a description tree, creating an object, applying its properties, adding its
 * components and then its children, while a shared LoadContext records the current place and
 * queues references. The entry points run that queue once the tree stands; on an exception they
 * discard what was built and rethrow. Children marked to wait are stored on their object, and
 * BuildPendingChildren builds them later with a context of its own.
 */
#include "engine/scene/SceneBuilder.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentLimits.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneError.h"

namespace engine {

// Defined in ObjectDesc.cpp but absent from its header, so a change to the signature must be made
// in both places.
int ParseLayer(const nlohmann::json& j, const std::string& file, const std::string& path);

namespace {

// Where references written in one file resolve: a scene's roots, or a template instance's root.
struct Namespace {
    // Points at BuildScene's own list, which is still growing while objects are built; lookups
    // must wait until it is complete.
    const std::vector<GameObject*>* sceneRoots = nullptr;
    GameObject* templateRoot = nullptr;
    // Tells a template whose root does not exist yet from a scene, since templateRoot is null in
    // both.
    bool isTemplate = false;
};

// Serves one build: the first object, the parentless objects and the survivors gathered here
// belong to that build alone, and the caller reads them afterwards to clean up or finish.
class Builder {
public:
    Builder(World& world, LoadContext& ctx) : world_(world), ctx_(ctx) {}

    // `ns` is passed by value, so a template root set in this call reaches this object's
    // components and children but not the caller's siblings.
    GameObject* Build(const std::shared_ptr<const ObjectDesc>& d, Transform* parent, Namespace ns) {
        if (d->templ) return BuildInstance(d, parent, ns);
        GameObject* obj = world_.CreateDetached(d->name);
        if (parent) Attach(obj, parent);
        else detachedRoots_.push_back(obj);
        // Set once. For an instance, the first object is made while its template is built, so this
        // is the template's root.
        if (!firstRoot_) firstRoot_ = obj;
        ApplyProps(obj, *d);
        if (d->dontDestroyOnLoad) survivors_.push_back(obj);
        SetDesc(obj, d);
        // Must come before the components and children, which use this root for their references.
        if (ns.isTemplate && !ns.templateRoot) ns.templateRoot = obj;
        for (const auto& c : d->components) AddComponent(obj, c, d->file, ns);
        // Without children the flag changes nothing. With them, the object and its components are
        // built now and only the children wait.
        if (d->buildWhenActive && !d->children.empty()) {
            Position(d->file, obj, "buildWhenActive", ns);
            // The later build needs a template root to resolve references against, and scene
            // content has none.
            if (!ns.templateRoot) ctx_.Fail("only template content can be built when active");
            SceneBuilder::HoldBack(obj, d, ns.templateRoot);
            return obj;
        }
        // Components are already in place here. One that refers to a child still finds it, because
        // references are resolved after the build.
        for (const auto& child : d->children) Build(child, obj->transform(), ns);
        return obj;
    }

    // The held-back children of `obj`, in the namespace they were written in.
    void BuildChildrenOf(GameObject* obj, const std::shared_ptr<const ObjectDesc>& d, GameObject* nsRoot) {
        // Uses the template root saved when the children were held back, so their paths mean the
        // same as in an immediate build.
        for (const auto& child : d->children) Build(child, obj->transform(), Namespace{nullptr, nsRoot, true});
    }

    GameObject* firstRoot() const { return firstRoot_; }
    // Every object built without a parent, for clean-up after an error.
    const std::vector<GameObject*>& detachedRoots() const { return detachedRoots_; }

private:
    // Layers an instance over its template. The template is built in a fresh namespace, so its
    // references stay inside it; the instance's own components, children and overrides use `ns`,
    // that of the file they were written in. Later steps win: a template at position 1,0,0 with an
    // instance that gives 2,0,0 ends at 2,0,0.
    GameObject* BuildInstance(const std::shared_ptr<const ObjectDesc>& d, Transform* parent, Namespace ns) {
        GameObject* obj = Build(d->templ, parent, Namespace{nullptr, nullptr, true});
        ApplyProps(obj, *d);
        if (d->dontDestroyOnLoad) survivors_.push_back(obj);
        // Replaces the template's description, set during the nested build, with the instance's.
        SetDesc(obj, d);
        for (const auto& c : d->components) AddComponent(obj, c, d->file, ns);
        for (const auto& child : d->children) Build(child, obj->transform(), ns);
        // Comes last, so overrides can also reach the components and children the instance has
        // just added.
        if (!d->overrides.is_null()) ApplyOverrides(obj, d->overrides, d->file, ns);
        return obj;
    }

    // These three forward to SceneBuilder, whose methods write GameObject's members directly.
    // Their bodies stand below the class.
    static void Attach(GameObject* obj, Transform* parent);
    static void SetDesc(GameObject* obj, const std::shared_ptr<const ObjectDesc>& d);
    static void SetActiveSelf(GameObject* obj, bool a);

    // Sets only what was authored. On an instance, a property left out keeps the template's value,
    // so giving just a scale does not reset the position.
    void ApplyProps(GameObject* obj, const ObjectDesc& d) {
        if (!d.name.empty()) obj->setName(d.name);
        if (d.tag) obj->setTag(*d.tag);
        if (d.layer) obj->setLayer(*d.layer);
        if (d.active) SetActiveSelf(obj, *d.active);
        Transform* t = obj->transform();
        if (d.position) t->setLocalPosition(*d.position);
        if (d.rotation) t->setLocalEulerAngles(*d.rotation);
        if (d.scale) t->setLocalScale(*d.scale);
    }

    // Records the place that Fail reports and that deferred references remember. It has to be
    // called again before each new field, or errors and references would carry the previous one's
    // place.
    void Position(const std::string& file, GameObject* obj, const std::string& field, const Namespace& ns) {
        ctx_.file = file;
        ctx_.objectPath = obj->Path();
        ctx_.field = field;
        ctx_.sceneRoots = ns.sceneRoots;
        ctx_.templateRoot = ns.templateRoot;
    }

    void ApplyFields(Component* c, const nlohmann::json& fields, const std::string& file, GameObject* obj,
                     const Namespace& ns) {
        const TypeInfo* type = c->typeInfo();
        // Fields are applied in name order, not in the order written, so a setter must not count
        // on a field that sorts after its own.
        for (auto& [key, value] : fields.items()) {
            Position(file, obj, type->name + "." + key, ns);
            const FieldInfo* f = type->FindField(key);
            // Component fields were checked by name when parsed, but those from overrides were
            // not, so this is their first check.
            if (!f) ctx_.Fail("unknown field of " + type->name);
            f->set(*c, value, ctx_);
        }
    }

    void AddComponent(GameObject* obj, const ComponentDesc& cd, const std::string& file, const Namespace& ns) {
        Position(file, obj, cd.type->name, ns);
        Component* c = obj->AddComponent(*cd.type);
        // An abstract type passes parsing, since it is registered, but its factory yields no
        // component.
        if (!c) ctx_.Fail("cannot create a component of type " + cd.type->name);
        if (!cd.enabled) c->setEnabled(false);  // not live yet: no callbacks
        ApplyFields(c, cd.fields, file, obj, ns);
    }

    void ApplyOverrides(GameObject* root, const nlohmann::json& overrides, const std::string& file,
                        const Namespace& ns) {
        for (auto& [path, props] : overrides.items()) {
            // The place is the instance's root until the target is found, so a wrong path is
            // reported against the instance.
            Position(file, root, "overrides." + path, ns);
            GameObject* target = root;
            // Both "" and "." mean the instance's root itself.
            if (!path.empty() && path != ".") {
                // Looks among objects already built. A path into children held back by
                // buildWhenActive therefore fails here.
                Transform* t = root->transform()->Find(path);
                if (!t) ctx_.Fail("no object '" + path + "' inside the template instance");
                target = t->gameObject();
            }
            if (!props.is_object()) ctx_.Fail("expected an object of properties and components");
            for (auto& [key, value] : props.items()) {
                Position(file, target, key, ns);
                if (key == "active") {
                    if (!value.is_boolean()) ctx_.Fail("expected a boolean");
                    SetActiveSelf(target, value.get<bool>());
                } else if (key == "name") {
                    if (!value.is_string()) ctx_.Fail("expected a string");
                    target->setName(value.get<std::string>());
                } else if (key == "tag") {
                    if (!value.is_string()) ctx_.Fail("expected a string");
                    target->setTag(value.get<std::string>());
                } else if (key == "layer") {
                    // ParseLayer throws with the file and path it is given, not through the
                    // context, so the target's path is passed in.
                    target->setLayer(ParseLayer(value, file, target->Path()));
                } else if (key == "position" || key == "rotation" || key == "scale") {
                    Vec3 v;
                    ReadField(value, v, ctx_);
                    const bool scale = key == "scale";
                    // Applies the same limits as ParseObjectDesc, as these values skipped its
                    // checks. Rotation has no limit of its own.
                    if (key != "rotation")
                        for (int i = 0; i < 3; ++i)
                            if (std::fabs(v[i]) > (scale ? limits::kMaxScale : limits::kWorldBound))
                                ctx_.Fail(OutOfBound(v[i], scale ? limits::kMaxScale : limits::kWorldBound,
                                                     scale ? kScaleBoundName : kWorldBoundName));
                    if (key == "position") target->transform()->setLocalPosition(v);
                    else if (key == "rotation") target->transform()->setLocalEulerAngles(v);
                    else target->transform()->setLocalScale(v);
                } else {
                    // A key that is not a property is taken as the type name of a component the
                    // target already has; overrides cannot add one.
                    Component* c = target->GetComponentByTypeName(key);
                    if (!c) {
                        // Separates a misspelt name from a real component type that this object
                        // lacks.
                        if (!TypeRegistry::Get().Find(key)) ctx_.Fail("unknown property or component type");
                        ctx_.Fail("the object has no " + key + " component");
                    }
                    if (!value.is_object()) ctx_.Fail("expected an object of field values");
                    if (auto en = value.find("enabled"); en != value.end()) {
                        if (!en->is_boolean()) ctx_.Fail("expected a boolean");
                        c->setEnabled(en->get<bool>());
                    }
                    // Works on a copy, because the description is const and shared by the
                    // instances built from it. "enabled" is removed as it was handled above and
                    // would be refused as an unknown field.
                    nlohmann::json fields = value;
                    fields.erase("enabled");
                    ApplyFields(c, fields, file, target, ns);
                }
            }
        }
    }

public:
    // Collected during the build and marked by the caller only after success, so a failed build
    // marks none. An object can appear twice, when template and instance both set the flag.
    std::vector<GameObject*> survivors_;

private:
    World& world_;
    LoadContext& ctx_;
    // An object built under a parent is not in detachedRoots_, so this is how a failed build
    // beneath a parent can be found again.
    GameObject* firstRoot_ = nullptr;
    std::vector<GameObject*> detachedRoots_;
};

}  // namespace

void Builder::Attach(GameObject* obj, Transform* parent) { SceneBuilder::AttachDetached(obj, parent); }
void Builder::SetDesc(GameObject* obj, const std::shared_ptr<const ObjectDesc>& d) { SceneBuilder::SetDesc(obj, d); }
void Builder::SetActiveSelf(GameObject* obj, bool a) { SceneBuilder::SetActiveSelf(obj, a); }

// Adds the object after its existing siblings. BuildPendingChildren relies on this to tell new
// children from old by index.
void SceneBuilder::AttachDetached(GameObject* obj, Transform* parent) {
    parent->AttachChild(obj->transform(), parent->children().size());
}
void SceneBuilder::SetDesc(GameObject* obj, const std::shared_ptr<const ObjectDesc>& d) { obj->desc_ = d; }
// Writes only the flag; nothing is activated or notified here.
void SceneBuilder::SetActiveSelf(GameObject* obj, bool a) { obj->activeSelf_ = a; }
// Stores what BuildPendingChildren needs: the description whose children wait, and the template
// root their references start from.
void SceneBuilder::HoldBack(GameObject* obj, const std::shared_ptr<const ObjectDesc>& d, GameObject* nsRoot) {
    obj->pendingChildren_ = d;
    obj->pendingNamespace_ = nsRoot;
}

void SceneBuilder::BuildPendingChildren(World& world, GameObject* obj) {
    if (!obj->pendingChildren_) return;
    // The pending state is cleared before building, so a repeated or nested call for this object
    // does nothing. After a failure it stays cleared and the children are not tried again.
    auto d = std::move(obj->pendingChildren_);
    GameObject* nsRoot = obj->pendingNamespace_;
    obj->pendingChildren_.reset();
    obj->pendingNamespace_ = nullptr;
    // Children present now, such as those an instance added, must survive a failed build. With 2
    // here and 5 at the failure, indices 2 to 4 are discarded.
    const size_t before = obj->transform()->children().size();
    LoadContext ctx(world);
    Builder b(world, ctx);
    try {
        b.BuildChildrenOf(obj, d, nsRoot);
        ctx.RunDeferred();
    } catch (...) {
        std::vector<GameObject*> built;
        const auto& kids = obj->transform()->children();
        // Gathered into a separate list first, so destroying an object cannot disturb the child
        // list being walked.
        for (size_t i = before; i < kids.size(); ++i) built.push_back(kids[i]->gameObject());
        for (GameObject* k : built) world.DestroyDiscarded(k);
        for (GameObject* r : b.detachedRoots()) world.DestroyDiscarded(r);
        throw;
    }
}

void SceneBuilder::BuildAllPending(World& world, GameObject* root) {
    BuildPendingChildren(world, root);
    // Read after the root's own children were built, so parts held back inside them are reached
    // too. The copy keeps the loop independent of changes made during the recursion.
    auto children = root->transform()->children();
    for (Transform* c : children) BuildAllPending(world, c->gameObject());
}

std::shared_ptr<const SceneDesc> SceneBuilder::ParseScene(const std::string& name) {
    // Checked before the load so that a missing scene is reported as such, under the path an
    // author would expect.
    auto path = Assets::Locate("scenes", name, ".json");
    if (path.empty()) throw SceneError("scenes/" + name + ".json", "", "", "scene not found");
    // Parsed once per world: every mission, retry and skip reloads the level scene.
    return Assets::Load<SceneDesc>(name);
}

// Reads and parses the file on each call; the path goes along only as the text shown in errors.
std::shared_ptr<const SceneDesc> SceneBuilder::ParseSceneFile(const std::string& name, const std::filesystem::path& path) {
    nlohmann::json j = Assets::ReadJson(path);
    return ParseSceneJson(name, j, path.string());
}

// Consumes `j`, since ParseObjectDesc moves values out of it. An object without "objects" gives a
// scene with no roots.
std::shared_ptr<const SceneDesc> SceneBuilder::ParseSceneJson(const std::string& name, nlohmann::json& j,
                                                              const std::string& file) {
    if (!j.is_object()) throw SceneError(file, "", "", "a scene file must be a JSON object");
    auto scene = std::make_shared<SceneDesc>();
    scene->name = name;
    scene->file = file;
    for (auto& [key, value] : j.items()) {
        if (key == "objects") {
            if (!value.is_array()) throw SceneError(file, "", "objects", "expected an array of objects");
            std::size_t objects = 0;
            for (auto& o : value) {
                scene->roots.push_back(ParseObjectDesc(o, file, ""));
                // ParseObjectDesc limits each root's children on their own; this sum limits the
                // scene. Two roots that each pass can still be refused together.
                objects += scene->roots.back()->objectCount;
                if (objects > limits::kMaxObjectsPerFile)
                    throw SceneError(file, "", "objects",
                                     "the scene builds more than " + std::to_string(limits::kMaxObjectsPerFile) +
                                         " objects, the most one file may build (templates counted)");
            }
        } else if (key != "//" && key != "comment") {
            throw SceneError(file, "", key, "unknown scene field");
        }
    }
    return scene;
}

std::shared_ptr<const ObjectDesc> SceneBuilder::ParseTemplateFile(const std::filesystem::path& path, const std::string& name) {
    nlohmann::json j = Assets::ReadJson(path);
    auto d = ParseObjectDesc(j, path.string(), "");
    // Replaces the "GameObject" default that parsing gives an unnamed object, as well as an empty
    // name, with the template's own name. "name" can still be looked up because parsing copies it
    // and does not move it.
    if (d->name.empty() || (j.find("name") == j.end() && !d->templ)) d->name = name;
    return d;
}

std::vector<GameObject*> SceneBuilder::BuildScene(World& world, const SceneDesc& scene) {
    LoadContext ctx(world);
    std::vector<GameObject*> roots;
    Builder b(world, ctx);
    try {
        // The list's address is handed out before it is full, so a reference in the first root can
        // lead to the last one, provided it is resolved after the loop.
        for (const auto& r : scene.roots) roots.push_back(b.Build(r, nullptr, Namespace{&roots, nullptr, false}));
        ctx.RunDeferred();
    } catch (...) {
        // Uses detachedRoots() and not `roots`, because the root being built when the error struck
        // has not been added to `roots` yet.
        for (GameObject* r : b.detachedRoots()) world.DestroyDiscarded(r);
        throw;
    }
    for (GameObject* s : b.survivors_) world.MarkSurvivor(s);
    return roots;
}

GameObject* SceneBuilder::BuildInstance(World& world, const std::shared_ptr<const ObjectDesc>& desc, Transform* parent) {
    LoadContext ctx(world);
    Builder b(world, ctx);
    GameObject* root = nullptr;
    try {
        // A template instantiated on its own: its references resolve inside it.
        root = b.Build(desc, parent, Namespace{nullptr, nullptr, true});
        // Runs inside the try block, so a reference that fails to resolve also discards the new
        // objects.
        ctx.RunDeferred();
    } catch (...) {
        if (b.firstRoot()) world.DestroyDiscarded(b.firstRoot());
        for (GameObject* r : b.detachedRoots()) world.DestroyDiscarded(r);
        throw;
    }
    // Reached only when the build and its references succeeded.
    for (GameObject* s : b.survivors_) world.MarkSurvivor(s);
    return root;
}

}  // namespace engine
