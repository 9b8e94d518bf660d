// The OpenGL entry points the renderer uses: OpenGL 3.3 core through libepoxy on desktops, WebGL2 through
// emscripten's OpenGL ES 3.0 headers in the browser. The renderer keeps to what both have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
