// <GL/gl.h> for the browser build's drawing code: Emscripten's, with the
// calls a line draw depends on routed through web/wide_lines_gl.cpp, which
// draws lines wider than one pixel as triangles (WebGL draws every line one
// pixel wide). The stand-ins pass every call on; only a line draw with a
// width above one pixel is drawn differently. web/platform.cmake puts this
// folder on the include path of everything that draws.
#pragma once

#include_next <GL/gl.h>

#ifndef VEXO_WIDE_LINES_IMPL
#ifdef __cplusplus
extern "C" {
#endif
void vexoDrawArrays(GLenum mode, GLint first, GLsizei count);
void vexoVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void vexoColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void vexoEnableClientState(GLenum array);
void vexoDisableClientState(GLenum array);
void vexoLineWidth(GLfloat width);
#ifdef __cplusplus
}
#endif
#define glDrawArrays vexoDrawArrays
#define glVertexPointer vexoVertexPointer
#define glColorPointer vexoColorPointer
#define glEnableClientState vexoEnableClientState
#define glDisableClientState vexoDisableClientState
#define glLineWidth vexoLineWidth
#endif
