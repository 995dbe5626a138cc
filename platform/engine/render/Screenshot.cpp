/*
 * Runs a world for some fixed-step frames into an offscreen target, reads the last picture back
 * and encodes it as PNG. The multi-frame and single-frame paths both end in WritePng, which checks
 * the buffer before encoding. A renderer created here is handed to the world, so it outlives the
 * call.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

namespace engine {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    // The encoder reads width * height * 4 bytes unchecked, so a short buffer is refused: 2 x 2
    // needs 16. The cast makes the product a size_t instead of an int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (error) *error = "no pixels to write";
        return false;
    }
    // A folder that cannot be made is not reported here; the write below then fails instead.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool WriteFramePng(RenderService& render, const std::filesystem::path& file, std::string* error) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!render.ReadPixels(px, w, h)) {
        if (error) *error = "the frame could not be read back";
        return false;
    }
    return WritePng(file, w, h, px, error);
}

bool RenderScreenshot(World& world, const std::filesystem::path& file, int frames, int width, int height,
                      OverlayLayer* overlays, std::string* error, const RenderQuality* quality) {
    auto fail = [&](const std::string& why) {
        Log::Error("screenshot: " + why);
        if (error) *error = why;
        return false;
    };
    RenderService* render = world.GetService<RenderService>();
    if (!render) {
        std::string why;
        auto made = RenderService::CreateOffscreen(width, height, &why);
        if (!made) return fail(why);
        render = world.AddService(std::move(made));
    } else if (!render->SetOffscreenTarget(width, height)) {
        return fail("no framebuffer of that size");
    }
    if (overlays) render->SetOverlays(overlays);
    if (quality) render->SetQuality(*quality);
    // A count of zero or less still draws one frame, so there is something to read back.
    frames = std::max(1, frames);
    // Nothing is swapped offscreen: without a flush per frame the driver keeps every frame's
    // orphaned buffers queued, and memory grows with the frame count.
    for (int i = 0; i < frames; ++i) {
        world.Frame(1.0f / 60.0f);
        render->Finish();
    }
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!render->ReadPixels(pixels, w, h)) return fail("cannot read the frame back");
    // The pixels are in memory by now, so the file write does not need the target.
    render->SetOffscreenTarget(0, 0);
    std::string why;
    if (!WritePng(file, w, h, pixels, &why)) return fail(why);
    return true;
}

}  // namespace engine
