#include "engine/render/RenderService.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/OverlayDraw.h"
#include "engine/render/Overlays.h"
#include "engine/render/Painter2D.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScopeOverlay.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiDraw.h"
#ifdef SNIPER_RENDER_UI
#include "engine/ui/UIService.h"
#endif

namespace engine {

namespace {

// A framebuffer with a colour and a depth renderbuffer of one size.
struct Buffers {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    Buffers() = default;
    Buffers(const Buffers&) = delete;
    Buffers& operator=(const Buffers&) = delete;
    ~Buffers() { Delete(); }
    void Delete() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        width = height = 0;
    }
    // Makes them w x h with `samples` per pixel (0: one); false, and none made, if GL refuses.
    bool Make(int w, int h, int samples, GLenum depthFormat, GLenum depthAttachment) {
        Delete();
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        auto attach = [&](GLuint& rb, GLenum format, GLenum attachment) {
            glGenRenderbuffers(1, &rb);
            glBindRenderbuffer(GL_RENDERBUFFER, rb);
            if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
            else glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb);
        };
        attach(color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        attach(depth, depthFormat, depthAttachment);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            Delete();
            return false;
        }
        width = w;
        height = h;
        return true;
    }
};

}  // namespace

struct RenderService::Impl {
    render::TextureCache textures;
    render::FontAtlas atlas;
    render::SceneRenderer scene{textures};
    render::Painter2D painter{textures, atlas};
    Buffers target;  // the offscreen target, if any (fbo 0: the window)
    // The 3D pass draws multisampled here and is resolved into the target before the interface.
    int samples = 0;
    Buffers ms;
    // A tinted scope's surroundings are drawn here at half size, single-sampled, and scaled up.
    Buffers low;

    // The 3D pass's resolution and the cap on its samples (the options' and the GL's).
    RenderQuality quality;
    int maxSamples = 0;
    // A scaled 3D pass is drawn (or resolved) here and stretched over the target.
    Buffers scaled;

    // The multisampled buffers for a target of w x h; false (draw straight) when not available.
    bool Multisample(int w, int h) {
        if (samples <= 1) return false;
        if (ms.fbo && ms.width == w && ms.height == h) return true;
        // Depth alone: the 3D pass uses no stencil, and software GL writes each sample's depth
        // faster without stencil bits to keep.
        if (!ms.Make(w, h, samples, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT)) {
            Log::Warning("no " + std::to_string(samples) + "x multisampled framebuffer here; edges are not smoothed");
            samples = 0;
            return false;
        }
        return true;
    }
    // The single-sampled buffers of a scaled 3D pass; false (draw at full size) if unusable.
    bool Scaled(int w, int h) {
        if (scaled.fbo && scaled.width == w && scaled.height == h) return true;
        if (scaled.Make(w, h, 0, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT)) return true;
        Log::Warning("no " + std::to_string(w) + "x" + std::to_string(h) + " framebuffer for a scaled 3D pass; drawn at full size");
        return false;
    }
    // The half-size buffers for a target of w x h; false (draw the surroundings in full) if unusable.
    bool Low(int w, int h) {
        const int lw = (w + 1) / 2, lh = (h + 1) / 2;
        if (low.fbo && low.width == lw && low.height == lh) return true;
        return low.Make(lw, lh, 0, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    }
};

std::unique_ptr<RenderService> RenderService::Create(const RenderWindowOptions& windowOptions, std::string* error,
                                                     const RenderServiceOptions& options) {
    std::unique_ptr<RenderWindow> window = RenderWindow::Create(windowOptions, error);
    if (!window) return nullptr;
    auto impl = std::make_unique<Impl>();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    impl->maxSamples = std::min(options.msaaSamples, static_cast<int>(maxSamples));
    impl->samples = impl->maxSamples;
    impl->quality.msaaSamples = impl->maxSamples;
    std::string why;
    if (!impl->scene.Init(&why) || !impl->painter.Init(&why)) {
        if (error) *error = "renderer shaders: " + why;
        return nullptr;
    }
    std::string fontError;
    int regular = impl->atlas.AddFont(options.font, &fontError);
    if (regular < 0) Log::Error("texts will not be drawn: " + fontError);
    int bold = options.boldFont.empty() ? -1 : impl->atlas.AddFont(options.boldFont, &fontError);
    impl->painter.SetFonts(regular, bold >= 0 ? bold : regular);
    return std::unique_ptr<RenderService>(new RenderService(std::move(window), std::move(impl)));
}

std::unique_ptr<RenderService> RenderService::CreateOffscreen(int width, int height, std::string* error,
                                                             const RenderServiceOptions& options) {
    RenderWindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.resizable = false;
    o.vsync = false;
    std::unique_ptr<RenderService> r = Create(o, error, options);
    if (r && !r->SetOffscreenTarget(width, height)) {
        if (error) *error = "no offscreen framebuffer of " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    return r;
}

RenderService::RenderService(std::unique_ptr<RenderWindow> window, std::unique_ptr<Impl> impl)
    : window_(std::move(window)), impl_(std::move(impl)) {}

RenderService::~RenderService() {
    // GL objects go while the context still exists.
    impl_.reset();
    window_.reset();
}

bool RenderService::SetOffscreenTarget(int width, int height) {
    Impl& m = *impl_;
    m.target.Delete();
    if (width <= 0 || height <= 0) return true;
    if (!m.target.Make(width, height, 0, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT)) {
        Log::Error("offscreen framebuffer " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
        return false;
    }
    return true;
}

void RenderService::OnRender(World& world) {
    auto started = std::chrono::steady_clock::now();
    Impl& m = *impl_;
    const int w = m.target.fbo ? m.target.width : window_->width();
    const int h = m.target.fbo ? m.target.height : window_->height();
    if (w <= 0 || h <= 0) return;  // minimised
    Screen::SetSize(w, h);
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};

    // The 3D pass at its resolution scale; the interface below is drawn at full size.
    const float k = std::clamp(m.quality.resolutionScale, 0.5f, 1.0f);
    int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * k)));
    int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * k)));
    const bool scaledPass = (sw < w || sh < h) && m.Scaled(sw, sh);
    if (!scaledPass) sw = w, sh = h;
    const GLuint passTarget = scaledPass ? m.scaled.fbo : m.target.fbo;
    const Vec2 passSize{static_cast<float>(sw), static_cast<float>(sh)};

    render::SceneStats scene;
    // An opaque scope mask hides all of the 3D view but the lens's square; a tinted one leaves
    // the rest dimmed, and that is drawn coarser.
    const ScopeOverlay* scope = ScopeOverlay::Visible(world);
    GLint lens[4] = {0, 0, sw, sh};
    const bool masked = scope != nullptr;
    if (masked) {
        // In even pixels, so the half-size surroundings meet it on whole pixels.
        const Vec4 b = render::ScopeLensBox(*scope, passSize);
        lens[0] = std::clamp(static_cast<GLint>(std::floor(b.x * 0.5f)) * 2, 0, sw);
        lens[1] = std::clamp(static_cast<GLint>(std::floor(b.y * 0.5f)) * 2, 0, sh);
        lens[2] = std::clamp(static_cast<GLint>(std::ceil((b.x + b.z) * 0.5f)) * 2, 0, sw) - lens[0];
        lens[3] = std::clamp(static_cast<GLint>(std::ceil((b.y + b.w) * 0.5f)) * 2, 0, sh) - lens[1];
    }
    const Vec4 shownBox(static_cast<float>(lens[0]), static_cast<float>(lens[1]), static_cast<float>(lens[2]),
                        static_cast<float>(lens[3]));
    const Vec4* shown = masked ? &shownBox : nullptr;
    const bool tinted = masked && scope->maskColor.a < 0.999f && (lens[2] < sw || lens[3] < sh) && m.Low(sw, sh);
    const render::SceneRenderer::Surround surround{tinted ? m.low.fbo : 0,
                                                   {static_cast<float>(m.low.width), static_cast<float>(m.low.height)}};
    const bool multisampled = m.Multisample(sw, sh);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? m.ms.fbo : passTarget);
    m.scene.Draw(world, passSize, scene, shown, tinted ? &surround : nullptr);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, passTarget);
    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.ms.fbo);
        glBlitFramebuffer(lens[0], lens[1], lens[0] + lens[2], lens[1] + lens[3], lens[0], lens[1], lens[0] + lens[2],
                          lens[1] + lens[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (tinted) {
        // The four bands around the lens's square, scaled up from the surroundings.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.low.fbo);
        const GLint x0 = lens[0], y0 = lens[1], x1 = lens[0] + lens[2], y1 = lens[1] + lens[3];
        const GLint bands[4][4] = {{0, 0, sw, y0}, {0, y1, sw, sh}, {0, y0, x0, y1}, {x1, y0, sw, y1}};
        for (const auto& b : bands) {
            if (b[2] <= b[0] || b[3] <= b[1]) continue;
            glBlitFramebuffer(b[0] / 2, b[1] / 2, std::min((b[2] + 1) / 2, m.low.width), std::min((b[3] + 1) / 2, m.low.height),
                              b[0], b[1], b[2], b[3], GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
    }
    if (scaledPass) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.scaled.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.target.fbo);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m.target.fbo);

    m.painter.Begin(size);
    if (scope) render::DrawScope(*scope, m.painter);
#ifdef SNIPER_RENDER_UI
    if (UIService* ui = world.GetService<UIService>()) {
        ui->SetScreenSize(w, h);
        ui->Layout(world);
        render::DrawInterface(ui->drawList(), m.painter, m.textures);
    }
#endif
    if (overlays_) render::DrawOverlays(*overlays_, m.painter);
    if (!readout_.empty() && m.painter.hasFont()) {
        const float px = std::max(14.0f, static_cast<float>(h) / 48.0f);
        const render::Box box{8, 8, px * 20, px * 1.6f};
        m.painter.Rect(box, Color{0, 0, 0, 0.55f});
        m.painter.Text(m.painter.Layout(readout_, px, Color{1, 1, 1, 1}, {box.w - px * 0.6f, box.h}, render::HAlign::Left,
                                        render::VAlign::Middle, false, false),
                       render::Box{box.x + px * 0.3f, box.y, box.w - px * 0.6f, box.h});
    }
    m.painter.End();

    if (++stats_.frames % 120 == 0) m.textures.Collect();
    stats_.width = w;
    stats_.height = h;
    stats_.sceneWidth = sw;
    stats_.sceneHeight = sh;
    stats_.cameras = scene.cameras;
    stats_.drawCalls = scene.drawCalls + m.painter.drawCalls();
    stats_.instancesDrawn = scene.instancesDrawn;
    stats_.instancesCulled = scene.instancesCulled;
    stats_.shadowCasters = scene.shadowCasters;
    stats_.triangles = scene.triangles;
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

bool RenderService::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    width = m.target.fbo ? m.target.width : window_->width();
    height = m.target.fbo ? m.target.height : window_->height();
    if (width <= 0 || height <= 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, m.target.fbo);
    if (!m.target.fbo) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    while (glGetError() != GL_NO_ERROR) {
    }
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row),
                  bottomUp.begin() + static_cast<std::ptrdiff_t>((height - y) * row), rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    return true;
}

void RenderService::Finish() { glFinish(); }

void RenderService::SetQuality(const RenderQuality& quality) {
    Impl& m = *impl_;
    m.quality = quality;
    m.quality.resolutionScale = std::clamp(quality.resolutionScale, 0.5f, 1.0f);
    m.quality.msaaSamples = std::clamp(quality.msaaSamples, 0, m.maxSamples);
    if (m.quality.msaaSamples != m.samples) {
        m.samples = m.quality.msaaSamples;
        m.ms.Delete();  // made again at the new count on the next frame
    }
    m.scene.SetShadowTexels(m.quality.shadowTexels);
    m.scene.water().SetDetail(m.quality.waterGrid, m.quality.simpleWater);
}

const RenderQuality& RenderService::quality() const { return impl_->quality; }

}  // namespace engine
