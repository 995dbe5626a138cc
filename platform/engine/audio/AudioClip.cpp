#include "engine/audio/AudioClip.h"

#include <cmath>
#include <map>
#include <mutex>

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/WavReader.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"

namespace engine {
namespace {
// A file named by content stays beside the recipe: no absolute paths, no "..".
bool SafeRelative(const std::string& name) {
    // Backslashes are refused on every platform, since where they are not separators a name like
    // "a\..\b" would count as one part and pass the ".." test below.
    if (name.empty() || name.find('\\') != std::string::npos) return false;
    std::filesystem::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

void AudioClip::SetMaker(size_t frameCount, std::function<void(std::vector<float>&)> make) {
    channels = 1;
    samples_.clear();
    pending_ = std::make_shared<Pending>();
    pending_->frames = frameCount;
    pending_->make = std::move(make);
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, const std::string& name) {
    nlohmann::json j = Assets::ReadJson(path);
    if (j.is_object() && j.contains("file")) {
        if (j.size() != (j.contains("//") ? 2u : 1u))
            throw SceneError(path.string(), "", "", "a WAV reference holds only \"file\"");
        const auto& f = j["file"];
        if (!f.is_string() || !SafeRelative(f.get<std::string>()))
            throw SceneError(path.string(), "", "file", "expected a file name relative to the recipe's folder");
        auto clip = WavReader::Read(path.parent_path() / f.get<std::string>(), name);
        return clip;
    }
    // Synthesis is deterministic and costs more than the rest of a level's load, and every new
    // world clears the asset cache: a recipe this process has read already (same file, same
    // text) is shared rather than read (and later made) again.
    static std::mutex made;
    static std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    const std::string key = path.string() + '\n' + name + '\n' + j.dump();
    {
        std::lock_guard<std::mutex> lock(made);
        if (auto it = clips.find(key); it != clips.end()) return it->second;
    }
    std::shared_ptr<const AudioClip> clip = SoundRecipe::Parse(j, path.string()).Synthesize(name);
    std::lock_guard<std::mutex> lock(made);
    return clips.emplace(key, std::move(clip)).first->second;
}

}  // namespace engine
