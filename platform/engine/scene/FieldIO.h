/*
 * Picks, at compile time, how a JSON value is read into a field of a given C++ type. ReadField is
 * the entry point: simple values go to the detail readers, lists call it again for each element,
 * asset names load through Assets, and remaining types go to the records registered in
 * StructFields. References to objects are not filled in at once but queued on the LoadContext, so
 * a field that holds one must stay at its address until the queue has run. The context also
 * carries the field path for errors and the list being filled.
 */
#pragma once
// Reading authored field values from JSON into C++ fields, with errors that name the field.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentLimits.h"
#include "engine/scene/LoadContext.h"

namespace engine {

// Enum names so that content can say "Sniper" instead of 0. Optional: ints always work.
class EnumNames {
public:
    static void Register(std::type_index type, std::vector<std::pair<std::string, int>> names);
    // Null when the type has no registered names.
    static const std::vector<std::pair<std::string, int>>* Find(std::type_index type);
};

// Plain records (Damage, RangeValues...) read field by field.
class StructFields {
public:
    using Reader = std::function<void(void* out, const nlohmann::json&, LoadContext&)>;
    // Each Reader is given the address of the whole record, not of its own member.
    static void Register(std::type_index type, std::string name, std::map<std::string, Reader, std::less<>> fields);
    // `out` must point to an object of the registered type, as nothing here can check it.
    static bool Read(std::type_index type, void* out, const nlohmann::json& j, LoadContext& ctx);
};

template <typename T> void ReadField(const nlohmann::json& j, T& out, LoadContext& ctx);

// The values a numeric field (or each component of a vector field) may take, beyond its type's
// own range: sizes and counts below zero are content errors, not values to wrap or run with.
struct FieldRange {
    // The infinite defaults let any finite number pass, so a range may set one end alone.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    const char* bound = nullptr;  // names a content limit that `max` stands for, in errors
};
// AtLeast(0) accepts 0 and refuses -1.
inline FieldRange AtLeast(double min) { return FieldRange{min}; }
// A collider's size, radius or height: not below zero, not past the world bound.
inline FieldRange WorldSize() { return FieldRange{0, limits::kWorldBound, kWorldBoundName}; }
// A point in an object's space (a collider's centre): within the world bound either way.
inline FieldRange WorldCoordinate() { return FieldRange{-limits::kWorldBound, limits::kWorldBound, kWorldBoundName}; }

namespace detail {
// These traits choose the branch in ReadField, and Target is the type referred to.
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
// Matches pointers to const alone; a shared_ptr to a mutable type would be treated as a record.
template <typename T> struct IsSharedConst : std::false_type {};
template <typename T> struct IsSharedConst<std::shared_ptr<const T>> : std::true_type { using Target = T; };

const char* JsonTypeName(const nlohmann::json& j);
// Being noreturn lets readers that return a value end on this call.
[[noreturn]] void WrongType(const nlohmann::json& j, const char* expected, LoadContext& ctx);
float ReadNumber(const nlohmann::json& j, LoadContext& ctx);
// An integer that fits a type of `digits` value bits (signed or not), checked before any cast.
long long ReadInteger(const nlohmann::json& j, long long min, bool isSigned, int digits, LoadContext& ctx);
Vec3 ReadVec(const nlohmann::json& j, int n, LoadContext& ctx, Vec4* out4 = nullptr);
int ReadEnum(const nlohmann::json& j, std::type_index type, LoadContext& ctx);
Color ReadColor(const nlohmann::json& j, LoadContext& ctx);
void CheckRange(double v, const FieldRange& range, LoadContext& ctx);

// Applies one range to a number or to each component of a vector. The inner calls pass a double,
// for which overload resolution prefers the plain function above, so the template does not call
// itself.
template <typename V> void CheckRange(const V& v, const FieldRange& range, LoadContext& ctx) {
    if constexpr (std::is_arithmetic_v<V>) {
        CheckRange(static_cast<double>(v), range, ctx);
    } else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>) {
        for (int i = 0; i < V::length(); ++i) CheckRange(static_cast<double>(v[i]), range, ctx);
    } else {
        // The condition depends on V, so it stops the build just when a range is put on an
        // unsupported type.
        static_assert(std::is_arithmetic_v<V>, "a range applies to numbers and vectors");
    }
}
}  // namespace detail

// The order of the branches matters: bool is also an integral type, so it must be caught before
// the integers. If reading fails partway, `out` may be partly written.
template <typename T> void ReadField(const nlohmann::json& j, T& out, LoadContext& ctx) {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) WrongType(j, "a boolean", ctx);
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadEnum(j, std::type_index(typeid(T)), ctx));
    } else if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        // The limits come from the field's own type: a uint8_t has 8 digits and a minimum of 0, so
        // 255 fits while 256 and -1 are errors.
        out = static_cast<T>(ReadInteger(j, static_cast<long long>(L::min()), L::is_signed, L::digits, ctx));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadNumber(j, ctx));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) WrongType(j, "a string", ctx);
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2>) {
        Vec3 v = ReadVec(j, 2, ctx);
        out = {v.x, v.y};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        out = ReadVec(j, 3, ctx);
    } else if constexpr (std::is_same_v<T, Vec4>) {
        Vec4 v4;
        ReadVec(j, 4, ctx, &v4);
        out = v4;
    } else if constexpr (std::is_same_v<T, Quat>) {
        // Rotations are written as three Euler angles, not as four quaternion components.
        out = math::Euler(ReadVec(j, 3, ctx));
    } else if constexpr (std::is_same_v<T, Color>) {
        out = ReadColor(j, ctx);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) WrongType(j, "an array", ctx);
        // Checked before the resize, so an oversized list costs no allocation.
        if (j.size() > limits::kMaxListEntries)
            ctx.Fail(std::to_string(j.size()) + " entries, more than the " + std::to_string(limits::kMaxListEntries) +
                     " one list field may hold");
        // References queued by an earlier read of this list point into elements about to be
        // destroyed. The new epoch tells them to do nothing.
        ctx.BumpEpoch(&out);
        // Clearing first makes resize create fresh elements, so nothing from the old list shows
        // through where an element's JSON omits a member.
        out.clear();
        // Sized once before any element is read: queued references keep element addresses, which
        // growing the list later would invalidate.
        out.resize(j.size());
        const void* savedContainer = ctx.container;
        // References read inside the elements note this list as their container. The previous one
        // is put back at the end, so that lists can nest.
        ctx.container = &out;
        std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                // vector<bool> packs its values and has no bool& to give, so the value passes
                // through a local.
                bool b;
                ReadField(j[i], b, ctx);
                out[i] = b;
            } else {
                ReadField(j[i], out[i], ctx);
            }
        }
        ctx.field = field;
        ctx.container = savedContainer;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        // Cleared before the null test, so null empties the field, and it stays empty until the
        // queued step runs.
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string()) WrongType(j, "an object path or null", ctx);
        const void* container = ctx.container;
        uint64_t epoch = container ? ctx.Epoch(container) : 0;
        // The path is copied because the JSON may be gone by then, while the field is held by
        // reference. Suppose a list is read twice: the first read's steps find a different epoch
        // and stop before touching their old elements.
        ctx.Defer([&out, path = j.get<std::string>(), container, epoch](LoadContext& c) {
            if (container && c.Epoch(container) != epoch) return;  // the list was written again
            GameObject* obj = c.ResolveObject(path);
            if (!obj) c.Fail("no object at path '" + path + "'");
            // GameObject and Transform are fetched directly; other targets are looked up as
            // components, and a missing one is an error.
            if constexpr (std::is_same_v<Target, GameObject>) {
                out = obj;
            } else if constexpr (std::is_same_v<Target, Transform>) {
                out = obj->transform();
            } else {
                Target* t = obj->GetComponent<Target>();
                if (!t) c.Fail("object '" + path + "' has no component of the field's type");
                out = t;
            }
        });
    } else if constexpr (IsSharedConst<T>::value) {
        using Target = typename IsSharedConst<T>::Target;
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string()) WrongType(j, "an asset name or null", ctx);
        try {
            // Loader exceptions derived from std::exception arrive as SceneError, so one handler
            // covers a missing file and a broken one.
            out = Assets::Load<Target>(j.get<std::string>());
        } catch (const SceneError& e) {
            std::string message = std::string("cannot load '") + j.get<std::string>() + "': " + e.what();
            if (Assets::IsOptional(std::type_index(typeid(Target)))) {  // a sound: logged, left out
                // The error is built but not thrown, to log it with the same place details as a
                // fatal one; the field stays null.
                Assets::LogLoadError(SceneError(ctx.file, ctx.objectPath, ctx.field, message + "; left out").what());
                return;
            }
            // Failing again here adds the field that named the asset to the asset's own message.
            ctx.Fail(message);
        }
    } else {
        // Whether a record type is registered is known at run time, so an unsupported field type
        // compiles and fails when content sets it.
        if (!StructFields::Read(std::type_index(typeid(T)), &out, j, ctx))
            ctx.Fail("this field's type cannot be read from scene data");
    }
}

}  // namespace engine
