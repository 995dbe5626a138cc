#pragma once
// Builds game objects from parsed descriptions. Objects are created, their fields set and
// their references resolved before any lifecycle call; on any error nothing is left behind.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectDesc.h"

namespace engine {

class GameObject;
class Transform;
class World;

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<std::shared_ptr<ObjectDesc>> roots;
};

class SceneBuilder {
public:
    // Reads scenes/<name>.json from the content search path. Throws SceneError.
    static std::shared_ptr<const SceneDesc> ParseScene(const std::string& name);
    static std::shared_ptr<const SceneDesc> ParseSceneFile(const std::string& name, const std::filesystem::path& path);
    // The same from parsed JSON; `file` names it in errors.
    static std::shared_ptr<const SceneDesc> ParseSceneJson(const std::string& name, nlohmann::json& j, const std::string& file);
    // Reads a template file (one object). Throws SceneError.
    static std::shared_ptr<const ObjectDesc> ParseTemplateFile(const std::filesystem::path& path, const std::string& name);

    // Builds every root of a scene (not yet live). Throws SceneError; nothing remains on error.
    static std::vector<GameObject*> BuildScene(World& world, const SceneDesc& scene);
    // Builds one instance (not yet live) under `parent`. Throws SceneError.
    static GameObject* BuildInstance(World& world, const std::shared_ptr<const ObjectDesc>& desc, Transform* parent);

    // Builds the children an object holds back ("buildWhenActive") and those of every such object
    // below them, not yet live. Throws SceneError; nothing remains on error.
    static void BuildPendingChildren(World& world, GameObject* obj);
    // The same for every held-back object at or below `root` (tools that inspect all content).
    static void BuildAllPending(World& world, GameObject* root);

    // Internal to building.
    static void AttachDetached(GameObject* obj, Transform* parent);
    static void SetDesc(GameObject* obj, const std::shared_ptr<const ObjectDesc>& d);
    static void SetActiveSelf(GameObject* obj, bool active);
    static void HoldBack(GameObject* obj, const std::shared_ptr<const ObjectDesc>& d, GameObject* nsRoot);
};

}  // namespace engine
