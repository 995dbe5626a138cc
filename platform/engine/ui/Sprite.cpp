/*
 * Builds one Sprite from a JSON object by walking its keys and letting each one fill its own
 * field. Keys that are left out keep the struct's defaults, while an unknown key or a value of the
 * wrong kind ends the load with a SceneError that names the file and the key. The caller receives
 * the finished sprite as shared and const, so it is not changed after loading.
 */
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneError.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::Load(const std::filesystem::path& path, const std::string& name) {
    const std::string file = path.string();
    nlohmann::json j = Assets::ReadJson(path);
    if (!j.is_object()) throw SceneError(file, "", "", "a sprite is a JSON object");
    auto s = std::make_shared<Sprite>();
    s->name = name;
    for (auto& [key, value] : j.items()) {
        // Throws and so never returns, which lets the code after each check rely on the value
        // being good.
        auto fail = [&file, &field = key](const std::string& msg) { throw SceneError(file, "", field, msg); };
        if (key == "shape") {
            std::string v = value.is_string() ? value.get<std::string>() : "";
            if (v == "rect") s->shape = SpriteShape::Rect;
            else if (v == "circle") s->shape = SpriteShape::Circle;
            else if (v == "roundedRect") s->shape = SpriteShape::RoundedRect;
            else fail("expected \"rect\", \"circle\" or \"roundedRect\"");
        } else if (key == "color") {
            // Colours read like component fields ([r,g,b,a] or "#rrggbb").
            if (!World::HasCurrent()) fail("no world to read the colour with");
            // ReadColor works through a LoadContext, which is built on a world; that is why the
            // current world is checked first.
            LoadContext ctx(World::current());
            ctx.file = file;
            ctx.field = key;
            s->color = detail::ReadColor(value, ctx);
        } else if (key == "cornerRadius") {
            if (!value.is_number()) fail("expected a number");
            s->cornerRadius = value.get<float>();
        } else if (key == "border") {
            if (!value.is_array() || value.size() != 4) fail("expected [left, bottom, right, top]");
            for (int i = 0; i < 4; ++i) {
                if (!value[i].is_number()) fail("expected numbers");
                s->border[i] = value[i].get<float>();
            }
        } else if (key == "image") {
            if (!value.is_string()) fail("expected a PNG file name");
            std::filesystem::path png = path.parent_path() / value.get<std::string>();
            int w = 0, h = 0, n = 0;
            // The final 4 makes stb_image convert to RGBA whatever the PNG holds, so n, the file's
            // own channel count, is not used afterwards.
            unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 4);
            if (!data) fail("cannot read '" + png.string() + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
            // Widening to size_t first keeps the product out of int range limits; a 64 x 32
            // picture copies 8192 bytes.
            s->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
            stbi_image_free(data);
            s->width = w;
            s->height = h;
            s->shape = SpriteShape::Image;
        } else {
            fail("unknown sprite key (expected shape, color, cornerRadius, border, image)");
        }
    }
    return s;
}

}  // namespace engine
