/*
 * Turns the JSON of one scene or template object into an ObjectDesc tree, checking shape, names
 * and limits before anything is built. ParseObjectDesc reads the template and name first, then
 * walks the remaining keys and calls itself for children, passing down a path that serves only
 * error messages. Each finished child adds its object count to its parent, so the per-file limit
 * is enforced while the tree grows. Component field values and overrides are moved out of the JSON
 * unread; their values are checked when SceneBuilder applies them. Failures leave as SceneError
 * with file, path and field.
 */
#include "engine/scene/ObjectDesc.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentLimits.h"
#include "engine/scene/SceneError.h"

namespace engine {
namespace {

// `bound` limits every component's magnitude; `what` names the bound in the error.
Vec3 ParseVec3(const nlohmann::json& j, const std::string& file, const std::string& path, const char* field,
               double bound = FLT_MAX, const char* what = nullptr) {
    if (!j.is_array() || j.size() != 3) throw SceneError(file, path, field, "expected an array of 3 numbers");
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
        const auto& e = j[static_cast<size_t>(i)];
        if (!e.is_number() || !std::isfinite(e.get<double>()))
            throw SceneError(file, path, field, "expected an array of 3 numbers");
        // Checked on the double, before the conversion to float below: 1e39 is finite as a double
        // but does not fit a float, and converting it would be undefined.
        if (std::fabs(e.get<double>()) > FLT_MAX) throw SceneError(file, path, field, "a number is out of range");
        if (std::fabs(e.get<double>()) > bound)
            throw SceneError(file, path, field, OutOfBound(e.get<double>(), bound, what));
        v[i] = e.get<float>();
    }
    return v;
}

// Adds a finished child's count to its parent's and refuses the total once it passes the limit. A
// plain object starts at 1 for itself, so with two children counting 1 and 3 it ends at 5.
void CountObjects(ObjectDesc& d, std::size_t add, const std::string& file, const std::string& path, const char* field) {
    d.objectCount += add;
    if (d.objectCount > limits::kMaxObjectsPerFile)
        throw SceneError(file, path, field,
                         "builds more than " + std::to_string(limits::kMaxObjectsPerFile) +
                             " objects, the most one file may build (templates counted)");
}

// A root has no leading slash: "" and "Car" give "Car", then "Car" and "Wheel" give "Car/Wheel".
std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

// A null `what` falls back to "the bound": value 2.5 with bound 2 gives "2.5 is past the bound of
// 2".
std::string OutOfBound(double value, double bound, const char* what) {
    char num[64];
    // 17 significant digits tell any two doubles apart, so a value barely past the bound does not
    // print as the bound itself.
    std::snprintf(num, sizeof num, "%.17g", value);
    char lim[32];
    std::snprintf(lim, sizeof lim, "%g", bound);
    return std::string(num) + " is past " + (what ? what : "the bound") + " of " + lim;
}

int ParseLayer(const nlohmann::json& j, const std::string& file, const std::string& path) {
    if (j.is_number_integer()) {
        // An unsigned number above 31 becomes 32, which the next check refuses; 40 takes this way.
        // A value too large for long long is therefore never converted to it.
        const long long l = j.is_number_unsigned() && j.get<unsigned long long>() > 31 ? 32 : j.get<long long>();
        if (l < 0 || l > 31) throw SceneError(file, path, "layer", "layer must be 0-31");
        return static_cast<int>(l);
    }
    if (j.is_string()) {
        int l = Layers::NameToLayer(j.get<std::string>());
        if (l < 0) throw SceneError(file, path, "layer", "unknown layer name '" + j.get<std::string>() + "'");
        return l;
    }
    // Fractional numbers end here too, and so does 3.0, because JSON stores it as a float and not
    // as an integer.
    throw SceneError(file, path, "layer", "expected a layer number or name");
}

// Consumes `j`: component values and overrides are moved out of it, so the caller must not read
// those parts again, even after an exception.
std::shared_ptr<ObjectDesc> ParseObjectDesc(nlohmann::json& j, const std::string& file, const std::string& parentPath) {
    if (!j.is_object()) throw SceneError(file, parentPath, "", "an object entry must be a JSON object");
    auto d = std::make_shared<ObjectDesc>();
    d->file = file;
    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string()) throw SceneError(file, parentPath, "template", "expected a template name");
        try {
            d->templ = Assets::Template(it->get<std::string>());
        } catch (const SceneError& e) {
            // Rethrown with the place of the instance, so the message names both the file that
            // asked for the template and what went wrong inside it.
            throw SceneError(file, parentPath, "template", std::string("cannot load template: ") + e.what());
        }
        // Assigned, not added, because the instance and its template's root become one object: a
        // template of 5 objects makes an instance of 5, not 6.
        d->objectCount = d->templ->objectCount;
    }
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) throw SceneError(file, parentPath, "name", "expected a string");
        d->name = it->get<std::string>();
    } else if (!d->templ) {
        // Only a plain object gets a default name. An instance without one keeps it empty, which
        // tells ApplyProps in SceneBuilder.cpp to leave the template's name alone.
        d->name = "GameObject";
    }
    // Needed before the loop, since errors in any other key report it. An unnamed instance is
    // shown under its template's name.
    const std::string path = JoinPath(parentPath, d->name.empty() && d->templ ? d->templ->name : d->name);

    // Keys arrive sorted by name, not as written, so "children" and "overrides" come before
    // "template". That is why template and name are read above.
    for (auto& [key, value] : j.items()) {
        if (key == "name" || key == "template" || key == "//" || key == "comment") continue;
        if (key == "tag") {
            if (!value.is_string()) throw SceneError(file, path, key, "expected a string");
            d->tag = value.get<std::string>();
        } else if (key == "layer") {
            d->layer = ParseLayer(value, file, path);
        } else if (key == "active") {
            if (!value.is_boolean()) throw SceneError(file, path, key, "expected a boolean");
            d->active = value.get<bool>();
        } else if (key == "buildWhenActive") {
            if (!value.is_boolean()) throw SceneError(file, path, key, "expected a boolean");
            d->buildWhenActive = value.get<bool>();
        } else if (key == "dontDestroyOnLoad") {
            if (!value.is_boolean()) throw SceneError(file, path, key, "expected a boolean");
            d->dontDestroyOnLoad = value.get<bool>();
        } else if (key == "position") {
            d->position = ParseVec3(value, file, path, "position", limits::kWorldBound, kWorldBoundName);
        } else if (key == "rotation") {
            d->rotation = ParseVec3(value, file, path, "rotation");
        } else if (key == "scale") {
            d->scale = ParseVec3(value, file, path, "scale", limits::kMaxScale, kScaleBoundName);
        } else if (key == "components") {
            if (!value.is_array()) throw SceneError(file, path, key, "expected an array of components");
            // Exactly the limit is allowed. The size is tested before any entry is parsed, so an
            // oversized list costs no further work.
            if (value.size() > limits::kMaxComponents)
                throw SceneError(file, path, key,
                                 std::to_string(value.size()) + " components, more than the " +
                                     std::to_string(limits::kMaxComponents) + " one object may carry");
            for (size_t i = 0; i < value.size(); ++i) {
                auto& cj = value[i];
                std::string where = "components[" + std::to_string(i) + "]";
                if (!cj.is_object()) throw SceneError(file, path, where, "a component must be a JSON object");
                auto t = cj.find("type");
                if (t == cj.end() || !t->is_string())
                    throw SceneError(file, path, where + ".type", "missing component type");
                // Component types must be registered before content is parsed, or the lookup fails
                // here. The pointer found is kept in the description and used again at build time.
                const TypeInfo* type = TypeRegistry::Get().Find(t->get<std::string>());
                if (!type)
                    throw SceneError(file, path, where + ".type", "unknown component type '" + t->get<std::string>() + "'");
                ComponentDesc c;
                c.type = type;
                c.fields = nlohmann::json::object();
                for (auto& [fk, fv] : cj.items()) {
                    // Only "//" marks a note inside a component; "comment", skipped at object
                    // level, would be looked up as a field here.
                    if (fk == "type" || fk == "//") continue;
                    if (fk == "enabled") {
                        if (!fv.is_boolean()) throw SceneError(file, path, type->name + ".enabled", "expected a boolean");
                        c.enabled = fv.get<bool>();
                        continue;
                    }
                    // Checks only that the field exists. A value of the wrong kind comes to light
                    // when the field's reader runs during the build.
                    if (!type->FindField(fk))
                        throw SceneError(file, path, type->name + "." + fk, "unknown field of " + type->name);
                    c.fields[fk] = std::move(fv);
                }
                d->components.push_back(std::move(c));
            }
        } else if (key == "children") {
            if (!value.is_array()) throw SceneError(file, path, key, "expected an array of objects");
            if (value.size() > limits::kMaxChildren)
                throw SceneError(file, path, key,
                                 std::to_string(value.size()) + " children, more than the " +
                                     std::to_string(limits::kMaxChildren) + " one object may hold");
            for (auto& child : value) {
                // The child's own subtree is complete when this returns, so its objectCount is
                // final and can be added once.
                d->children.push_back(ParseObjectDesc(child, file, path));
                CountObjects(*d, d->children.back()->objectCount, file, path, "children");
            }
        } else if (key == "overrides") {
            // The template was loaded before the loop, so this holds wherever the two keys stand
            // in the file.
            if (!d->templ) throw SceneError(file, path, key, "overrides need a template");
            if (!value.is_object()) throw SceneError(file, path, key, "expected an object of path -> values");
            if (value.size() > limits::kMaxListEntries)
                throw SceneError(file, path, key,
                                 std::to_string(value.size()) + " overridden objects, more than the " +
                                     std::to_string(limits::kMaxListEntries) + " one instance may override");
            // Kept as raw JSON, because its paths can be checked only against the objects of a
            // built instance; ApplyOverrides does that.
            d->overrides = std::move(value);
        } else {
            throw SceneError(file, path, key, "unknown object field");
        }
    }
    return d;
}

}  // namespace engine
