/*
 * Keeps one TypeInfo per component type, owned by the name map and pointed to by the type map, and
 * looks up fields and methods along the base chain. Add leaves base, fields and methods empty for
 * the caller to fill through the returned reference.
 */
#include "engine/core/TypeRegistry.h"

#include <stdexcept>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    // Starts at the most derived type, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->fields.find(n);
        if (it != t->fields.end()) return &it->second;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(n);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    // Never deleted, so it stays usable while other statics are being destroyed.
    static TypeRegistry* r = new TypeRegistry();
    return *r;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create) {
    if (auto it = byType_.find(type); it != byType_.end()) return *it->second;  // registering twice is harmless
    if (byName_.count(name)) throw std::logic_error("component type name registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->create = std::move(create);
    // The heap object keeps its address when the unique_ptr moves into the map.
    TypeInfo* raw = info.get();
    byName_.emplace(std::move(name), std::move(info));
    byType_.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
