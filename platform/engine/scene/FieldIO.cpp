/*
 * Checks JSON values and converts them to numbers, vectors, colours, enum values and registered
 * records. Two process-wide tables, keyed by C++ type, hold enum names and record readers; they
 * must be filled before content that relies on them is read. Bad input ends in ctx.Fail, which
 * must not return, since several readers have no value to give after it. Record reading keeps
 * ctx.field pointing at the value in hand, so that an error names the exact place.
 */
#include "engine/scene/FieldIO.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {
// Built on first use and not destroyed, so registration works during static initialisation in
// whatever order it runs.
std::map<std::type_index, std::vector<std::pair<std::string, int>>>& enumNames() {
    static auto* m = new std::map<std::type_index, std::vector<std::pair<std::string, int>>>();
    return *m;
}
struct StructInfo {
    std::string name;
    std::map<std::string, StructFields::Reader, std::less<>> fields;
};
std::map<std::type_index, StructInfo>& structs() {
    static auto* m = new std::map<std::type_index, StructInfo>();
    return *m;
}
}  // namespace

// Registering a type again replaces its earlier list.
void EnumNames::Register(std::type_index type, std::vector<std::pair<std::string, int>> names) {
    enumNames()[type] = std::move(names);
}

const std::vector<std::pair<std::string, int>>* EnumNames::Find(std::type_index type) {
    auto it = enumNames().find(type);
    return it == enumNames().end() ? nullptr : &it->second;
}

void StructFields::Register(std::type_index type, std::string name, std::map<std::string, Reader, std::less<>> fields) {
    structs()[type] = StructInfo{std::move(name), std::move(fields)};
}

// Returns false just for an unregistered type, which lets ReadField report it. Keys absent from
// the JSON leave their members as they were, so defaults survive.
bool StructFields::Read(std::type_index type, void* out, const nlohmann::json& j, LoadContext& ctx) {
    auto it = structs().find(type);
    if (it == structs().end()) return false;
    if (!j.is_object()) detail::WrongType(j, ("an object (" + it->second.name + ")").c_str(), ctx);
    std::string field = ctx.field;
    for (auto& [key, value] : j.items()) {
        auto f = it->second.fields.find(key);
        // An unknown key is an error, so a misspelt field name is reported instead of silently
        // leaving a default.
        if (f == it->second.fields.end()) {
            ctx.field = field + "." + key;
            ctx.Fail("unknown field of " + it->second.name);
        }
        // The path is rebuilt from the saved prefix for each key: within "damage", the key
        // "amount" reads as "damage.amount".
        ctx.field = field + "." + key;
        f->second(out, value, ctx);
    }
    ctx.field = field;
    return true;
}

namespace detail {

const char* JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

void WrongType(const nlohmann::json& j, const char* expected, LoadContext& ctx) {
    ctx.Fail(std::string("expected ") + expected + ", got " + JsonTypeName(j));
}

// Accepts integers as well as fractions. The finite test comes first because NaN would pass the
// comparison with FLT_MAX; 1e39 is finite as a double but too large for a float, so it fails
// before the cast.
float ReadNumber(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) WrongType(j, "a number", ctx);
    double v = j.get<double>();
    if (!std::isfinite(v)) ctx.Fail("the number is not finite");
    if (std::fabs(v) > FLT_MAX) ctx.Fail("the number " + j.dump() + " is out of range");
    return static_cast<float>(v);
}

// Both ends are allowed. NaN fails the first test and so is reported too.
void CheckRange(double v, const FieldRange& range, LoadContext& ctx) {
    if (v >= range.min && v <= range.max) return;
    // With a range of -10000 to 10000, 12000 gets the message that names the content limit. For a
    // size, -5 is within the limit's magnitude and falls through to the plain range message.
    if (range.bound && std::fabs(v) > range.max) ctx.Fail(OutOfBound(v, range.max, range.bound));
    auto num = [](double x) { return fmt::format("{}", x); };
    // A range made by AtLeast has no upper end worth printing.
    if (range.max == std::numeric_limits<double>::infinity())
        ctx.Fail("the value " + num(v) + " is below the least allowed, " + num(range.min));
    ctx.Fail("the value " + num(v) + " is outside " + num(range.min) + " to " + num(range.max));
}

// The result is a carrier for the caller's cast to the field's type. For an int, digits is 31 and
// the largest value 2147483647; for 64 digits the maximum is written out because shifting by 64 is
// undefined.
long long ReadInteger(const nlohmann::json& j, long long min, bool isSigned, int digits, LoadContext& ctx) {
    // Every integral type's range is [min, 2^digits - 1]; compare before converting.
    const unsigned long long max = digits >= 64 ? ~0ull : (1ull << digits) - 1;
    auto outOfRange = [&]() {
        ctx.Fail("the integer " + j.dump() + " is out of range (" + std::to_string(min) + " to " +
                 std::to_string(max) + ")");
    };
    // Must precede the next test, since is_number_integer is also true for unsigned values. One
    // above 2^63 - 1 comes back as a negative long long, and the caller's cast to a 64-bit
    // unsigned type restores it.
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > max) outOfRange();
        return static_cast<long long>(u);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // The sign is tested before the conversion, which would turn a negative into a huge
        // unsigned number.
        if (v < min || (v > 0 && static_cast<unsigned long long>(v) > max)) outOfRange();
        return v;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // 3.0 is taken as 3, while 3.5 is refused.
        if (!std::isfinite(d) || d != std::floor(d)) WrongType(j, "an integer", ctx);
        // Compares with 2^digits, which a double holds exactly; 2^63 - 1 would round up to 2^63
        // and let that value through.
        if (d < static_cast<double>(min) || d >= std::ldexp(1.0, digits)) outOfRange();
        // A double of 2^63 or more cannot be cast to long long directly, so it goes through the
        // unsigned type.
        return isSigned || d < 0x1p63 ? static_cast<long long>(d) : static_cast<long long>(static_cast<unsigned long long>(d));
    }
    WrongType(j, "an integer", ctx);
}

// The array must hold exactly n numbers, n being at most 4. Components past n are zero, and a
// fourth one is handed back through out4 alone.
Vec3 ReadVec(const nlohmann::json& j, int n, LoadContext& ctx, Vec4* out4) {
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        ctx.Fail("expected an array of " + std::to_string(n) + " numbers, got " + JsonTypeName(j) +
                 (j.is_array() ? " of " + std::to_string(j.size()) : std::string()));
    float v[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) v[i] = ReadNumber(j[static_cast<size_t>(i)], ctx);
    if (out4) *out4 = Vec4(v[0], v[1], v[2], v[3]);
    return {v[0], v[1], v[2]};
}

// Integers need to fit an int but are not compared with the registered names. A string for a type
// without registered names ends in the type error below.
int ReadEnum(const nlohmann::json& j, std::type_index type, LoadContext& ctx) {
    if (j.is_number_integer()) return static_cast<int>(ReadInteger(j, INT_MIN, true, 31, ctx));
    if (j.is_string()) {
        if (const auto* names = EnumNames::Find(type)) {
            for (auto& [n, v] : *names)
                if (n == j.get<std::string>()) return v;
            std::string known;
            for (auto& [n, v] : *names) known += (known.empty() ? "" : ", ") + n;
            ctx.Fail("unknown value '" + j.get<std::string>() + "' (known: " + known + ")");
        }
    }
    WrongType(j, "an enumeration value (integer or name)", ctx);
}

// "#ff8000" gives red 1, green 128/255 (about 0.5), blue 0 and alpha 1. Array components are taken
// as written, with no clamping to 0..1.
Color ReadColor(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto hex = [&](size_t i) -> float {
                int v = 0;
                for (size_t k = i; k < i + 2; ++k) {
                    char c = s[k];
                    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                         : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                    if (d < 0) ctx.Fail("bad colour '" + s + "'");
                    v = v * 16 + d;
                }
                return static_cast<float>(v) / 255.0f;
            };
            return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        }
        ctx.Fail("bad colour '" + s + "' (use #rrggbb, #rrggbbaa or [r,g,b,a])");
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) WrongType(j, "a colour [r,g,b] or [r,g,b,a]", ctx);
    Color c;
    c.r = ReadNumber(j[0], ctx);
    c.g = ReadNumber(j[1], ctx);
    c.b = ReadNumber(j[2], ctx);
    c.a = j.size() == 4 ? ReadNumber(j[3], ctx) : 1.0f;
    return c;
}

}  // namespace detail
}  // namespace engine
