/*
 * Starts SDL video, makes a window and a GL context, and hands out the result only when all three
 * exist. Create settles the driver, then the framebuffer attributes, then the window, then the
 * context, because each step depends on the ones before it. After that the object mostly forwards
 * to SDL, and its destructor undoes the same steps in reverse, including for a window abandoned
 * halfway.
 */
#include "engine/render/RenderWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
// GL drivers are loaded once and kept: unloading Mesa at SDL shutdown frees nothing useful,
// and its leftovers cannot be attributed once the library is gone.
int PinGlLibrary(struct dl_phdr_info* info, size_t, void*) {
    // The main program is usually listed with an empty name. Returning 0 keeps the walk going, so
    // every loaded library gets looked at.
    const char* n = info->dlpi_name;
    if (!n || !*n) return 0;
    // RTLD_NOLOAD loads nothing new: it only finds a library already in the process, and
    // RTLD_NODELETE then marks that one as never to be unloaded.
    if (std::strstr(n, "/dri/") || std::strstr(n, "libGL") || std::strstr(n, "libEGL") || std::strstr(n, "mesa") ||
        std::strstr(n, "gallium") || std::strstr(n, "libLLVM"))
        dlopen(n, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
#endif

// The attributes are SDL's global state, read when the context is created, so each attempt sets
// profile and version again: 3.3 for core, 3.0 for ES.
bool TryContext(SDL_Window* w, bool gles, SDL_GLContext& out) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    out = SDL_GL_CreateContext(w);
    return out != nullptr;
}

}  // namespace

bool RenderWindow::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wl && *wl);
}

std::unique_ptr<RenderWindow> RenderWindow::Create(const RenderWindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<RenderWindow> {
        if (error) *error = why;
        return nullptr;
    };
    const bool offscreen = o.offscreen || !DisplayAvailable();
    // The driver is chosen when video first starts; later windows share it.
    if (offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    std::unique_ptr<RenderWindow> win(new RenderWindow());
    // Set straight after the successful init, so that each later failure return, which destroys
    // `win`, also gives back the video subsystem.
    win->videoStarted_ = true;
    // Asks which driver is really running: if video was already started, a request for offscreen
    // no longer changes it.
    win->offscreen_ = std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "offscreen") == 0;

    // These choose the window's pixel format, so they must come before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
    // The canvas's buffer must be RGBA8 like the 3D pass's multisampled one: WebGL resolves a
    // multisampled blit only between equal formats.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#endif
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden || win->offscreen_) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    win->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                                    std::max(1, o.height), flags);
    if (!win->window_) return fail(std::string("SDL window: ") + SDL_GetError());
    win->fullscreen_ = o.fullscreen;

    SDL_GLContext ctx = nullptr;
    const bool first = o.preferGles;
    if (TryContext(win->window_, first, ctx)) {
        win->gles_ = first;
    } else {
        // Copied now, because the second attempt may overwrite SDL's error text and the message
        // reports both.
        std::string firstError = SDL_GetError();
        if (!TryContext(win->window_, !first, ctx))
            return fail("no OpenGL 3.3 core or ES 3.0 context: " + firstError + "; " + SDL_GetError());
        win->gles_ = !first;
    }
    win->context_ = ctx;
    SDL_GL_MakeCurrent(win->window_, ctx);
#ifndef __EMSCRIPTEN__
    // Runs once the context exists, since the driver libraries are loaded by then.
    dl_iterate_phdr(PinGlLibrary, nullptr);
#endif
    if (o.vsync && !win->offscreen_) {
        // Adaptive sync first, then plain vsync; neither is an error when refused.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // Needs the context made current above; a null string shows as "?".
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    win->glDescription_ = std::string(version ? version : "?") + " / " + (renderer ? renderer : "?") +
                          (win->offscreen_ ? " (offscreen)" : "");
    return win;
}

RenderWindow::~RenderWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts subsystem starts, so video stays up while another window still holds it.
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Pixels, not window units: with high DPI allowed, a 1280-wide window on a 2x display can report
// 2560.
int RenderWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int RenderWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void RenderWindow::Swap() { SDL_GL_SwapWindow(window_); }

void RenderWindow::SetFullscreen(bool on) {
    // The flag changes only when SDL accepts the switch, so fullscreen() keeps the former state
    // after a refusal.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void RenderWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void RenderWindow::SetRelativeMouse(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }

void RenderWindow::ShowCursor(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

uint32_t RenderWindow::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace engine
