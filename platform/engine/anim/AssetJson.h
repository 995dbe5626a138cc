/*
 * Gives typed, checked access to the fields of JSON objects. Each getter looks its key up through
 * Find, answers absence with a fallback, null or a "missing" error, checks the JSON type, and
 * reports a mismatch through Fail, which throws. The caller passes `at`, the path of the object
 * being read, and Join and Index extend it to the exact field.
 */
#pragma once
// Internal: reading clip and controller files with errors that name the file and the field
// ("states[2].clip"). Unknown keys are errors, as in scene data; "//" keys are comments.
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneError.h"

namespace engine::animjson {

// Holds nothing but the file name, so one Reader serves a whole document; the nested position
// travels in `at`.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw SceneError(file_, "", field, message);
    }

    // "states[2]" with "clip" gives "states[2].clip"; at the top level `at` is empty and no dot is
    // added, so "states" stays "states".
    static std::string Join(const std::string& at, std::string_view key) {
        return at.empty() ? std::string(key) : at + "." + std::string(key);
    }
    static std::string Index(const std::string& at, size_t i) { return at + "[" + std::to_string(i) + "]"; }

    void RequireObject(const nlohmann::json& j, const std::string& at) const {
        if (!j.is_object()) Fail(at, "expected an object");
    }

    // Run RequireObject first: it.key() is only valid on an object's iterator.
    void AllowKeys(const nlohmann::json& obj, std::initializer_list<std::string_view> allowed,
                   const std::string& at) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = it.key() == "//";
            for (auto a : allowed) ok = ok || it.key() == a;
            if (!ok) Fail(Join(at, it.key()), "unknown field");
        }
    }

    // The pointer refers into obj and lives no longer than it. A key holding JSON null is found,
    // so the getters report a wrong type for it rather than using the fallback.
    const nlohmann::json* Find(const nlohmann::json& obj, std::string_view key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    float Number(const nlohmann::json& obj, std::string_view key, const std::string& at, float fallback,
                 bool required = false) const {
        const nlohmann::json* v = Find(obj, key);
        if (!v) {
            if (required) Fail(Join(at, key), "missing");
            return fallback;
        }
        if (!v->is_number()) Fail(Join(at, key), "expected a number");
        double d = v->get<double>();
        if (!std::isfinite(d)) Fail(Join(at, key), "the number is not finite");
        return static_cast<float>(d);
    }

    int Integer(const nlohmann::json& obj, std::string_view key, const std::string& at, int fallback) const {
        const nlohmann::json* v = Find(obj, key);
        if (!v) return fallback;
        // Tests how the number is written: 2.0 is stored as floating point and is refused.
        if (!v->is_number_integer()) Fail(Join(at, key), "expected an integer");
        return v->get<int>();
    }

    bool Bool(const nlohmann::json& obj, std::string_view key, const std::string& at, bool fallback) const {
        const nlohmann::json* v = Find(obj, key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(Join(at, key), "expected a boolean");
        return v->get<bool>();
    }

    std::string String(const nlohmann::json& obj, std::string_view key, const std::string& at,
                       bool required, std::string fallback = {}) const {
        const nlohmann::json* v = Find(obj, key);
        if (!v) {
            if (required) Fail(Join(at, key), "missing");
            return fallback;
        }
        if (!v->is_string()) Fail(Join(at, key), "expected a string");
        return v->get<std::string>();
    }

    // An optional array: null when absent.
    const nlohmann::json* Array(const nlohmann::json& obj, std::string_view key, const std::string& at,
                                bool required = false) const {
        // With required set the result is never null, so callers may dereference it at once.
        // Element types are left to the caller.
        const nlohmann::json* v = Find(obj, key);
        if (!v) {
            if (required) Fail(Join(at, key), "missing");
            return nullptr;
        }
        if (!v->is_array()) Fail(Join(at, key), "expected an array");
        return v;
    }

private:
    std::string file_;
};

}  // namespace engine::animjson
