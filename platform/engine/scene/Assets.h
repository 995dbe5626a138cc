#pragma once
// Named assets under the content folders (templates, clips, controllers, materials...).
// Each asset type registers a loader once; loads are cached by name.
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/ObjectDesc.h"

namespace engine {

class Assets {
public:
    // A loader reads the file at `path` (found under `folder` with `extension`) and returns the
    // asset, or throws SceneError / std::exception with a clear message.
    template <typename T>
    using Loader = std::function<std::shared_ptr<const T>(const std::filesystem::path& path, const std::string& name)>;

    static void SetSearchPath(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& SearchPath();
    static void ClearCache();

    // An optional kind (sounds): a scene field naming one that fails to load is logged and left
    // empty, and the scene loads on.
    template <typename T>
    static void RegisterLoader(std::string folder, std::string extension, Loader<T> loader, bool optional = false) {
        Kind k;
        k.folder = std::move(folder);
        k.extension = std::move(extension);
        k.optional = optional;
        k.load = [loader = std::move(loader)](const std::filesystem::path& p, const std::string& n) -> std::any {
            return std::shared_ptr<const T>(loader(p, n));
        };
        kinds()[std::type_index(typeid(T))] = std::move(k);
    }

    // Throws SceneError (file = the asset's would-be path) when missing or broken.
    template <typename T>
    static std::shared_ptr<const T> Load(const std::string& name) {
        return std::any_cast<std::shared_ptr<const T>>(LoadAny(std::type_index(typeid(T)), name));
    }
    // Null with a logged error instead of throwing.
    template <typename T>
    static std::shared_ptr<const T> TryLoad(const std::string& name) {
        try { return Load<T>(name); } catch (const std::exception& e) { LogLoadError(e.what()); return nullptr; }
    }
    template <typename T>
    static bool HasLoader() { return kinds().count(std::type_index(typeid(T))) != 0; }
    static bool IsOptional(std::type_index type) {
        auto it = kinds().find(type);
        return it != kinds().end() && it->second.optional;
    }
    static void LogLoadError(const char* what);

    // A template: templates/<name>.json.
    static TemplateRef Template(const std::string& name) { return Load<ObjectDesc>(name); }

    // Finds folder/name.ext on the search path; empty when absent.
    static std::filesystem::path Locate(const std::string& folder, const std::string& name, const std::string& ext);
    // Reads and parses a JSON file; throws SceneError naming the file and the parse position.
    static nlohmann::json ReadJson(const std::filesystem::path& path);
    // Parses JSON text read from `file` (named in errors); nesting deeper than kMaxJsonDepth is an error.
    static nlohmann::json ParseJson(const std::string& text, const std::string& file);
    static constexpr int kMaxJsonDepth = 200;

private:
    struct Kind {
        std::string folder, extension;
        bool optional = false;
        std::function<std::any(const std::filesystem::path&, const std::string&)> load;
    };
    static std::map<std::type_index, Kind>& kinds();
    static std::any LoadAny(std::type_index type, const std::string& name);
};

}  // namespace engine
