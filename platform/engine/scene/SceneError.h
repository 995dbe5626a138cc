/*
 * Carries a scene-data error as one readable message, and also as separate file, object path and
 * field for callers that catch it.
 */
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A scene-data error: names the file, the object path and the field.
class SceneError : public std::runtime_error {
public:
    // The base class is initialised first, so Format reads the strings before they are moved into
    // the members.
    SceneError(std::string file, std::string objectPath, std::string field, const std::string& message)
        : std::runtime_error(Format(file, objectPath, field, message)),
          file_(std::move(file)), objectPath_(std::move(objectPath)), field_(std::move(field)) {}
    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }

    // Leaves out empty parts. "a.json", "Yard", "layer" and "bad value" give "a.json: object
    // 'Yard': field 'layer': bad value".
    static std::string Format(const std::string& file, const std::string& objectPath, const std::string& field,
                              const std::string& message) {
        std::string s = file;
        if (!objectPath.empty()) s += ": object '" + objectPath + "'";
        if (!field.empty()) s += ": field '" + field + "'";
        return s + ": " + message;
    }

private:
    std::string file_, objectPath_, field_;
};

}  // namespace engine
