/*
 * Lets scene data reach C++ members and methods by name. RegisterComponent adds a type to the
 * TypeRegistry and returns a TypeBuilder, whose chained calls store small closures in that type's
 * TypeInfo; each closure casts the Component back to T and reads a value or makes a call.
 * SceneBuilder later runs the field closures with the authored JSON. Plain structs work
 * differently: StructBuilder collects its readers and hands them over only when it is destroyed.
 * Registration has to come before the content that uses the names is parsed.
 */
#pragma once
// Registering a component type's authored fields and callable methods:
//
//   void RegisterMissionTypes() {
//       RegisterComponent<LevelHolder>("LevelHolder")
//           .Field("Levels", &LevelHolder::Levels)
//           .Method("ResetWalk", &AiScript::ResetWalk);
//   }
#include <string>
#include <typeindex>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldIO.h"

namespace engine {

// Writes into the TypeInfo as each call is made, with no closing step. Registering a name again
// replaces the earlier entry.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced apart from T because a pointer to an inherited member has the base class in its
    // type: &Derived::x is an F Base::* when x is declared in Base.
    template <typename F, typename C>
    TypeBuilder& Field(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields[name] = FieldInfo{name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                           // Reads straight into the member, not a local, so that
                                           // a reference resolved after the build still has a
                                           // place to be written. The cast is unchecked: the
                                           // component must really be a T.
                                           ReadField(j, static_cast<T&>(c).*member, ctx);
                                       }};
        return *this;
    }

    // A numeric field limited beyond its type's range (AtLeast(0) for sizes and counts).
    template <typename F, typename C>
    TypeBuilder& Field(const std::string& name, F C::*member, FieldRange range) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields[name] = FieldInfo{name, [member, range](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                           // Read into a local first, so the member is assigned
                                           // only once CheckRange has returned.
                                           F v{};
                                           ReadField(j, v, ctx);
                                           detail::CheckRange(v, range, ctx);
                                           static_cast<T&>(c).*member = v;
                                       }};
        return *this;
    }

    // A field set through a setter, so the change takes effect at once (e.g. in a simulation).
    template <typename V, typename C>
    TypeBuilder& Property(const std::string& name, void (C::*setter)(V)) {
        static_assert(std::is_base_of_v<C, T>);
        using Value = std::remove_cvref_t<V>;
        // The setter gets a local that is gone when the closure returns, so a reference filled in
        // later would have nowhere to go.
        static_assert(!detail::IsRef<Value>::value, "references resolve after the build: use Field for them");
        info_.fields[name] = FieldInfo{name, [setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                           // Value is V without const and reference, so a setter
                                           // taking const Vec3& still gets a local it can bind to.
                                           Value v{};
                                           ReadField(j, v, ctx);
                                           (static_cast<T&>(c).*setter)(v);
                                       }};
        return *this;
    }

    // Any argument the caller supplies is ignored.
    template <typename C>
    TypeBuilder& Method(const std::string& name, void (C::*fn)()) {
        info_.methods[name] = MethodInfo{name, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    // A float argument is cut toward zero, 2.9 becoming 2 and -2.9 becoming -2. Without a number
    // the method gets 0.
    template <typename C>
    TypeBuilder& Method(const std::string& name, void (C::*fn)(int)) {
        info_.methods[name] = MethodInfo{name, [fn](Component& c, const MethodArg& a) {
                                             int v = 0;
                                             if (auto* i = std::get_if<int>(&a)) v = *i;
                                             else if (auto* f = std::get_if<float>(&a)) v = static_cast<int>(*f);
                                             (static_cast<T&>(c).*fn)(v);
                                         }};
        return *this;
    }
    // An int argument is converted, 3 becoming 3.0; without a number the method gets 0.
    template <typename C>
    TypeBuilder& Method(const std::string& name, void (C::*fn)(float)) {
        info_.methods[name] = MethodInfo{name, [fn](Component& c, const MethodArg& a) {
                                             float v = 0;
                                             if (auto* f = std::get_if<float>(&a)) v = *f;
                                             else if (auto* i = std::get_if<int>(&a)) v = static_cast<float>(*i);
                                             (static_cast<T&>(c).*fn)(v);
                                         }};
        return *this;
    }
    // An int decides the value: 0 passes false and any other int passes true. With no int the
    // method gets false.
    template <typename C>
    TypeBuilder& Method(const std::string& name, void (C::*fn)(bool)) {
        info_.methods[name] = MethodInfo{name, [fn](Component& c, const MethodArg& a) {
                                             bool v = false;
                                             if (auto* i = std::get_if<int>(&a)) v = *i != 0;
                                             (static_cast<T&>(c).*fn)(v);
                                         }};
        return *this;
    }
    // Only a string argument is passed on; numbers are not turned into text, and the method then
    // gets an empty string.
    template <typename C>
    TypeBuilder& Method(const std::string& name, void (C::*fn)(const std::string&)) {
        info_.methods[name] = MethodInfo{name, [fn](Component& c, const MethodArg& a) {
                                             std::string v;
                                             if (auto* s = std::get_if<std::string>(&a)) v = *s;
                                             (static_cast<T&>(c).*fn)(v);
                                         }};
        return *this;
    }

    // Fields and methods of a registered base type are found through the base.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // The lookup happens now, not when a field is sought, so B must be registered before the
        // type that names it here.
        info_.base = TypeRegistry::Get().Find(std::type_index(typeid(B)));
        return *this;
    }

private:
    // Refers to the registry's own entry, which must stay at its address while calls are chained.
    TypeInfo& info_;
};

template <typename T>
TypeBuilder<T> RegisterComponent(const std::string& name) {
    // An abstract T can be registered so that derived types find its fields through Base, but its
    // factory returns null.
    TypeInfo& info = TypeRegistry::Get().Add(name, std::type_index(typeid(T)), []() -> std::unique_ptr<Component> {
        if constexpr (std::is_abstract_v<T>) return nullptr;
        else return std::make_unique<T>();
    });
    return TypeBuilder<T>(info);
}

// Plain records: RegisterStruct<Damage>("Damage").Field("damage", &Damage::damage)...
template <typename S>
class StructBuilder {
public:
    explicit StructBuilder(std::string name) : name_(std::move(name)) {}
    // Registration happens here, at the end of the full statement when the builder is a temporary.
    // A builder kept in a variable registers nothing until it goes out of scope.
    ~StructBuilder() { StructFields::Register(std::type_index(typeid(S)), name_, std::move(fields_)); }
    template <typename F>
    StructBuilder& Field(const std::string& name, F S::*member) {
        // The record's type is erased to void*, so whoever runs the reader must pass the address
        // of an S.
        fields_[name] = [member](void* out, const nlohmann::json& j, LoadContext& ctx) {
            ReadField(j, static_cast<S*>(out)->*member, ctx);
        };
        return *this;
    }

private:
    std::string name_;
    std::map<std::string, StructFields::Reader, std::less<>> fields_;
};

// The builder is constructed directly in the caller, without a copy, so its destructor registers
// the struct once.
template <typename S>
StructBuilder<S> RegisterStruct(std::string name) { return StructBuilder<S>(std::move(name)); }

// Takes effect at once, unlike RegisterStruct, as there is nothing to chain.
template <typename E>
void RegisterEnum(std::vector<std::pair<std::string, int>> names) {
    EnumNames::Register(std::type_index(typeid(E)), std::move(names));
}

}  // namespace engine
