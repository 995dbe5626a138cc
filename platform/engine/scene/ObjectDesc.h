#pragma once
// Parsed scene data: what an object (or a template) is made of, before it is built.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MathTypes.h"

namespace engine {

struct TypeInfo;

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    nlohmann::json fields;  // authored fields, by name
    bool enabled = true;
};

struct ObjectDesc {
    std::string file;  // where it was authored, for messages
    std::string name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;  // Euler degrees
    std::optional<Vec3> scale;
    bool dontDestroyOnLoad = false;
    // Children are built the first time the object becomes active in the hierarchy, so a scene
    // holding many environments builds only the one that plays. Template content only; a
    // reference into a part that is still held back does not resolve.
    bool buildWhenActive = false;
    std::vector<ComponentDesc> components;
    std::vector<std::shared_ptr<ObjectDesc>> children;
    // A template instance: built from `templ`, then `overrides` applied
    // (object path relative to the instance -> properties and component fields).
    std::shared_ptr<const ObjectDesc> templ;
    nlohmann::json overrides;
    // Objects building this one makes: itself, its children and what its template builds
    // (bounded by limits::kMaxObjectsPerFile).
    std::size_t objectCount = 1;
};

using TemplateRef = std::shared_ptr<const ObjectDesc>;

// "V is past WHAT of BOUND", the text of a value refused by a content limit.
std::string OutOfBound(double value, double bound, const char* what);
inline constexpr const char* kWorldBoundName = "the world bound (metres from the origin)";  // limits::kWorldBound
inline constexpr const char* kScaleBoundName = "the largest scale";  // limits::kMaxScale

// Parses one object of a scene or template file. Throws SceneError.
std::shared_ptr<ObjectDesc> ParseObjectDesc(nlohmann::json& j, const std::string& file, const std::string& parentPath);

}  // namespace engine
