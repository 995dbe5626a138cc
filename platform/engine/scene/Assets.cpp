#include "engine/scene/Assets.h"

#include <algorithm>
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
// Allocated on first use and never destroyed, so it can be reached during static initialisation
// and shutdown alike.
AssetState& state() {
    static auto* s = new AssetState();
    return *s;
}

bool SafeName(const std::string& name) {
    // Asset names come from content; keep them inside the content folders.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::filesystem::path p(name);
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::map<std::type_index, Assets::Kind>& Assets::kinds() {
    static auto* k = new std::map<std::type_index, Kind>();
    return *k;
}

// Leaves the cache alone: assets already loaded are still served from it until ClearCache.
void Assets::SetSearchPath(std::vector<std::filesystem::path> roots) { state().roots = std::move(roots); }
const std::vector<std::filesystem::path>& Assets::SearchPath() { return state().roots; }
void Assets::ClearCache() { state().cache.clear(); }

std::filesystem::path Assets::Locate(const std::string& folder, const std::string& name, const std::string& ext) {
    if (!SafeName(name)) return {};
    // Roots are tried in order, so an earlier root overrides a later one holding the same file.
    for (const auto& root : state().roots) {
        auto p = root / folder / (name + ext);
        // With an error code, an unreadable path counts as not found instead of throwing.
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

namespace {
// The deepest nesting of arrays and objects in JSON text, stopping at the first level past
// `limit`. A lexical scan: nlohmann's parser callback, the other way to bound the depth, rescans
// an array for discarded values at each element's end, quadratic in the array's length.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

nlohmann::json Assets::ParseJson(const std::string& text, const std::string& file) {
    // Nesting is bounded so that the readers walking the data (and the objects built from it)
    // never run out of stack; real content nests less than 20 deep.
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth)
        throw SceneError(file, "", "", "malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // parse_error, and out_of_range for numbers like 1e999.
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
