#pragma once
// Scene-data fields that go through a setter, for components whose properties have effects
// when they change (the simulation must hear of them). Call after RegisterComponent<T>.
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/scene/Register.h"

namespace engine::detail {

template <typename T, typename C, typename V>
void PropertyField(const std::string& name, void (C::*setter)(V), FieldRange range = {}) {
    static_assert(std::is_base_of_v<C, T>);
    using Value = std::remove_cvref_t<V>;
    // Registering an existing type again hands back its entry.
    TypeInfo& info = TypeRegistry::Get().Add(name, std::type_index(typeid(T)), nullptr);
    info.fields[name] = FieldInfo{name, [setter, range](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                      Value v{};
                                      ReadField(j, v, ctx);
                                      if constexpr (std::is_arithmetic_v<Value> || std::is_same_v<Value, Vec3>)
                                          CheckRange(v, range, ctx);
                                      else
                                          (void)range;
                                      (static_cast<T&>(c).*setter)(v);
                                  }};
}

}  // namespace engine::detail
