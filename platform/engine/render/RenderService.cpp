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

struct RenderService::Impl {
    render::TextureCache textures;
    render::FontAtlas atlas;
    render::SceneRenderer scene{textures};
    render::Painter2D painter{textures, atlas};
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int fboWidth = 0, fboHeight = 0;
    // The 3D pass draws multisampled here and is resolved into the target before the interface.
    int samples = 0;
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    int msWidth = 0, msHeight = 0;
    // A tinted scope's surroundings are drawn here at half size, single-sampled, and scaled up.
    GLuint lowFbo = 0, lowColor = 0, lowDepth = 0;
    int lowWidth = 0, lowHeight = 0;

    ~Impl() {
        DeleteTarget();
        DeleteMultisample();
        DeleteLow();
    }
    void DeleteLow() {
        if (lowFbo) glDeleteFramebuffers(1, &lowFbo);
        if (lowColor) glDeleteRenderbuffers(1, &lowColor);
        if (lowDepth) glDeleteRenderbuffers(1, &lowDepth);
        lowFbo = lowColor = lowDepth = 0;
        lowWidth = lowHeight = 0;
    }
    // The half-size buffers for a target of w x h; false (draw the surroundings in full) if unusable.
    bool Low(int w, int h) {
        const int lw = (w + 1) / 2, lh = (h + 1) / 2;
        if (lowFbo && lowWidth == lw && lowHeight == lh) return true;
        DeleteLow();
        glGenFramebuffers(1, &lowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, lowFbo);
        glGenRenderbuffers(1, &lowColor);
        glBindRenderbuffer(GL_RENDERBUFFER, lowColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, lw, lh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, lowColor);
        glGenRenderbuffers(1, &lowDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, lowDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, lw, lh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, lowDepth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            DeleteLow();
            return false;
        }
        lowWidth = lw;
        lowHeight = lh;
        return true;
    }
    void DeleteMultisample() {
        if (msFbo) glDeleteFramebuffers(1, &msFbo);
        if (msColor) glDeleteRenderbuffers(1, &msColor);
        if (msDepth) glDeleteRenderbuffers(1, &msDepth);
        msFbo = msColor = msDepth = 0;
        msWidth = msHeight = 0;
    }
    // The multisampled buffers for a target of w x h; false (draw straight) when not available.
    bool Multisample(int w, int h) {
        if (samples <= 1) return false;
        if (msFbo && msWidth == w && msHeight == h) return true;
        DeleteMultisample();
        glGenFramebuffers(1, &msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glGenRenderbuffers(1, &msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glGenRenderbuffers(1, &msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        // Depth alone: the 3D pass uses no stencil, and software GL writes each sample's depth
        // faster without stencil bits to keep.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            Log::Warning("no " + std::to_string(samples) + "x multisampled framebuffer here; edges are not smoothed");
            DeleteMultisample();
            samples = 0;
            return false;
        }
        msWidth = w;
        msHeight = h;
        return true;
    }
    void DeleteTarget() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colorRb) glDeleteRenderbuffers(1, &colorRb);
        if (depthRb) glDeleteRenderbuffers(1, &depthRb);
        fbo = colorRb = depthRb = 0;
        fboWidth = fboHeight = 0;
    }
};

std::unique_ptr<RenderService> RenderService::Create(const RenderWindowOptions& windowOptions, std::string* error,
                                                     const RenderServiceOptions& options) {
    std::unique_ptr<RenderWindow> window = RenderWindow::Create(windowOptions, error);
    if (!window) return nullptr;
    auto impl = std::make_unique<Impl>();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    impl->samples = std::min(options.msaaSamples, static_cast<int>(maxSamples));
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
    impl_->DeleteTarget();
    if (width <= 0 || height <= 0) return true;
    Impl& m = *impl_;
    glGenFramebuffers(1, &m.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glGenRenderbuffers(1, &m.colorRb);
    glBindRenderbuffer(GL_RENDERBUFFER, m.colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.colorRb);
    glGenRenderbuffers(1, &m.depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, m.depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m.depthRb);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("offscreen framebuffer " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
        m.DeleteTarget();
        return false;
    }
    m.fboWidth = width;
    m.fboHeight = height;
    return true;
}

void RenderService::OnRender(World& world) {
    auto started = std::chrono::steady_clock::now();
    Impl& m = *impl_;
    const int w = m.fbo ? m.fboWidth : window_->width();
    const int h = m.fbo ? m.fboHeight : window_->height();
    if (w <= 0 || h <= 0) return;  // minimised
    Screen::SetSize(w, h);
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};

    render::SceneStats scene;
    // An opaque scope mask hides all of the 3D view but the lens's square; a tinted one leaves
    // the rest dimmed, and that is drawn coarser.
    const ScopeOverlay* scope = ScopeOverlay::Visible(world);
    GLint lens[4] = {0, 0, w, h};
    const bool masked = scope != nullptr;
    if (masked) {
        // In even pixels, so the half-size surroundings meet it on whole pixels.
        const Vec4 b = render::ScopeLensBox(*scope, size);
        lens[0] = std::clamp(static_cast<GLint>(std::floor(b.x * 0.5f)) * 2, 0, w);
        lens[1] = std::clamp(static_cast<GLint>(std::floor(b.y * 0.5f)) * 2, 0, h);
        lens[2] = std::clamp(static_cast<GLint>(std::ceil((b.x + b.z) * 0.5f)) * 2, 0, w) - lens[0];
        lens[3] = std::clamp(static_cast<GLint>(std::ceil((b.y + b.w) * 0.5f)) * 2, 0, h) - lens[1];
    }
    const Vec4 shownBox(static_cast<float>(lens[0]), static_cast<float>(lens[1]), static_cast<float>(lens[2]),
                        static_cast<float>(lens[3]));
    const Vec4* shown = masked ? &shownBox : nullptr;
    const bool tinted = masked && scope->maskColor.a < 0.999f && (lens[2] < w || lens[3] < h) && m.Low(w, h);
    const render::SceneRenderer::Surround surround{tinted ? m.lowFbo : 0,
                                                   {static_cast<float>(m.lowWidth), static_cast<float>(m.lowHeight)}};
    const bool multisampled = m.Multisample(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? m.msFbo : m.fbo);
    m.scene.Draw(world, size, scene, shown, tinted ? &surround : nullptr);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.fbo);
    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.msFbo);
        glBlitFramebuffer(lens[0], lens[1], lens[0] + lens[2], lens[1] + lens[3], lens[0], lens[1], lens[0] + lens[2],
                          lens[1] + lens[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (tinted) {
        // The four bands around the lens's square, scaled up from the surroundings.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.lowFbo);
        const GLint x0 = lens[0], y0 = lens[1], x1 = lens[0] + lens[2], y1 = lens[1] + lens[3];
        const GLint bands[4][4] = {{0, 0, w, y0}, {0, y1, w, h}, {0, y0, x0, y1}, {x1, y0, w, y1}};
        for (const auto& b : bands) {
            if (b[2] <= b[0] || b[3] <= b[1]) continue;
            glBlitFramebuffer(b[0] / 2, b[1] / 2, std::min((b[2] + 1) / 2, m.lowWidth), std::min((b[3] + 1) / 2, m.lowHeight),
                              b[0], b[1], b[2], b[3], GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);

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
    m.painter.End();

    if (++stats_.frames % 120 == 0) m.textures.Collect();
    stats_.width = w;
    stats_.height = h;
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
    width = m.fbo ? m.fboWidth : window_->width();
    height = m.fbo ? m.fboHeight : window_->height();
    if (width <= 0 || height <= 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    if (!m.fbo) glReadBuffer(GL_BACK);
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

}  // namespace engine
