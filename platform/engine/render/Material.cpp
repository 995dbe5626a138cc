/*
 * Turns a material's JSON file into a shared, read-only Material and decodes the image it names.
 * Load walks the keys once, hands each value to a reader that checks its JSON type and converts
 * it, then fills in the sky colours that were not given. Bad data ends in a SceneError, so a
 * caller gets a complete material or none. Nothing is cached here: two loads of one path give two
 * separate objects.
 */
#include "engine/render/Material.h"

#include <stb_image.h>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& field, const std::string& msg) {
    throw SceneError(file.string(), "", field, msg);
}

float Number(const nlohmann::json& j, const std::filesystem::path& file, const std::string& field) {
    if (!j.is_number()) Fail(file, field, std::string("expected a number, got ") + j.type_name());
    return j.get<float>();
}

Color ReadColor(const nlohmann::json& j, const std::filesystem::path& file, const std::string& field) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Reads the two hex digits at i as a fraction of 255, in either case: "8a" is 8 * 16 + 10
        // = 138, which gives about 0.541.
        auto hex = [&](size_t i) {
            int v = 0;
            for (size_t k = i; k < i + 2; ++k) {
                char c = s[k];
                int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (d < 0) Fail(file, field, "bad colour '" + s + "'");
                v = v * 16 + d;
            }
            return static_cast<float>(v) / 255.0f;
        };
        // The length is tested first, so s[0] is not read from an empty string and hex() stays
        // inside the text.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(file, field, "bad colour '" + s + "' (use #rrggbb, #rrggbbaa or [r,g,b,a])");
        return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(file, field, "expected a colour [r,g,b] or [r,g,b,a]");
    return {Number(j[0], file, field), Number(j[1], file, field), Number(j[2], file, field),
            j.size() == 4 ? Number(j[3], file, field) : 1.0f};
}

Vec2 ReadVec2(const nlohmann::json& j, const std::filesystem::path& file, const std::string& field) {
    if (!j.is_array() || j.size() != 2) Fail(file, field, "expected [x, y]");
    return {Number(j[0], file, field), Number(j[1], file, field)};
}

// Compares whole path components, so "a..b.png" and "sub/a.png" pass while "../a.png" and
// "sub/../a.png" do not.
bool SafeRelative(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

}  // namespace

std::shared_ptr<const TextureImage> Material::LoadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image expand the pixels to RGBA whatever the file holds, which the w *
    // h * 4 copy below relies on; n only receives the file's own channel count.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (!data) throw SceneError(path.string(), "", "", std::string("cannot read the image: ") + stbi_failure_reason());
    auto img = std::make_shared<TextureImage>();
    img->name = path.filename().string();
    img->width = w;
    img->height = h;
    img->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

std::shared_ptr<const Material> Material::Load(const std::filesystem::path& path, const std::string& name) {
    nlohmann::json j = Assets::ReadJson(path);
    if (!j.is_object()) Fail(path, "", "a material is a JSON object");
    auto m = std::make_shared<Material>();
    m->name = name;
    // Remember which sky colours the file gave, since a given white looks the same as the default.
    bool haveTop = false, haveBottom = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "color") m->color = ReadColor(v, path, key);
        else if (key == "emission") m->emission = ReadColor(v, path, key);
        else if (key == "skyTop") { m->skyTop = ReadColor(v, path, key); haveTop = true; }
        else if (key == "skyBottom") { m->skyBottom = ReadColor(v, path, key); haveBottom = true; }
        else if (key == "tiling") m->tiling = ReadVec2(v, path, key);
        else if (key == "offset") m->offset = ReadVec2(v, path, key);
        else if (key == "unlit" || key == "additive") {
            if (!v.is_boolean()) Fail(path, key, "expected a boolean");
            (key == "unlit" ? m->unlit : m->additive) = v.get<bool>();
        } else if (key == "texture") {
            if (v.is_null()) continue;
            if (!v.is_string() || !SafeRelative(v.get<std::string>()))
                Fail(path, key, "expected a PNG file name next to the material");
            try {
                m->texture = LoadPng(path.parent_path() / v.get<std::string>());
            } catch (const SceneError& e) {
                // Thrown again under the material's path and field, with the image's own message
                // inside, so the report leads back to the JSON.
                Fail(path, key, e.what());
            }
        } else {
            Fail(path, key, "unknown field");
        }
    }
    // Done after the loop so that color has its final value. With only skyTop given the bottom
    // copies it, a flat sky; with only skyBottom given the top becomes color.
    if (!haveTop) m->skyTop = m->color;
    if (!haveBottom) m->skyBottom = haveTop ? m->skyTop : m->color;
    return m;
}

}  // namespace engine
