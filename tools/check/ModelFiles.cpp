/*
 * Collects the glTF files below models/, tries to load each in path order and returns the message
 * of every one that throws.
 */
#include "ModelFiles.h"

#include <algorithm>

#include "engine/render/Model.h"

std::vector<std::string> ModelFileErrors(const std::filesystem::path& content) {
    std::vector<std::string> errors;
    const auto dir = content / "models";
    std::error_code ec;
    // No models folder means no errors.
    if (!std::filesystem::is_directory(dir, ec)) return errors;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        const auto ext = entry.path().extension();
        if (ext == ".gltf" || ext == ".glb") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps reports the same between runs.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        try {
            engine::Model::Load(f, f.stem().string());
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }
    return errors;
}
