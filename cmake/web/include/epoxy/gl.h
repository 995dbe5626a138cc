// The web build's stand-in for libepoxy: WebGL2 is OpenGL ES 3.0, whose functions emscripten
// links directly, so no loader is needed.
#pragma once
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }

// Desktop-only names the renderer uses behind epoxy_is_desktop_gl(); never reached here.
#ifndef GL_CLIP_DISTANCE0
#define GL_CLIP_DISTANCE0 0x3000
#endif
