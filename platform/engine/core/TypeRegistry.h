#pragma once
// Per component type: a factory, a field table (authored fields set by name from scene data)
// and a method table (methods called by name: Invoke, animation events, button listeners).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class LoadContext;

// Argument of a method called by name (animation events take an optional int, float or string).
using MethodArg = std::variant<std::monostate, int, float, std::string>;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> set;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    const TypeInfo* base = nullptr;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    TypeInfo& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
