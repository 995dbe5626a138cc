#include "engine/scene/Assets.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/SceneError.h"

namespace engine {
namespace {
struct AssetState {
    std::vector<std::filesystem::path> roots;
    std::map<std::pair<std::type_index, std::string>, std::any> cache;
    std::set<std::pair<std::type_index, std::string>> loading;
};
AssetState& state() {
    static auto* s = new AssetState();
    return *s;
}

bool SafeName(const std::string& name) {
    // Asset names come from content; keep them inside the content folders.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::filesystem::path p(name);
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::map<std::type_index, Assets::Kind>& Assets::kinds() {
    static auto* k = new std::map<std::type_index, Kind>();
    return *k;
}

void Assets::SetSearchPath(std::vector<std::filesystem::path> roots) { state().roots = std::move(roots); }
const std::vector<std::filesystem::path>& Assets::SearchPath() { return state().roots; }
void Assets::ClearCache() { state().cache.clear(); }

std::filesystem::path Assets::Locate(const std::string& folder, const std::string& name, const std::string& ext) {
    if (!SafeName(name)) return {};
    for (const auto& root : state().roots) {
        auto p = root / folder / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

nlohmann::json Assets::ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(path.string(), "", "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), path.string());
}

nlohmann::json Assets::ParseJson(const std::string& text, const std::string& file) {
    // Nesting is bounded so that the readers walking the data (and the objects built from it)
    // never run out of stack; real content nests less than 20 deep.
    auto bounded = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxJsonDepth)
            throw std::length_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text, bounded);
    } catch (const nlohmann::json::exception& e) {
        // parse_error, and out_of_range for numbers like 1e999.
        throw SceneError(file, "", "", std::string("malformed JSON: ") + e.what());
    } catch (const std::length_error& e) {
        throw SceneError(file, "", "", std::string("malformed JSON: ") + e.what());
    }
}

std::any Assets::LoadAny(std::type_index type, const std::string& name) {
    auto key = std::make_pair(type, name);
    auto& cache = state().cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto k = kinds().find(type);
    if (k == kinds().end()) throw SceneError(name, "", "", "no loader for this kind of asset");
    auto path = Locate(k->second.folder, name, k->second.extension);
    if (path.empty())
        throw SceneError(k->second.folder + "/" + name + k->second.extension, "", "", "asset not found");
    // A template that instances itself (directly or through others) would load forever.
    auto& loading = state().loading;
    if (!loading.insert(key).second) throw SceneError(path.string(), "", "", "the asset refers to itself");
    std::any a;
    try {
        a = k->second.load(path, name);
    } catch (const SceneError&) {
        loading.erase(key);
        throw;
    } catch (const std::exception& e) {
        loading.erase(key);
        throw SceneError(path.string(), "", "", e.what());
    }
    loading.erase(key);
    cache.emplace(key, a);
    return a;
}

void Assets::LogLoadError(const char* what) { Log::Error(what); }

}  // namespace engine
