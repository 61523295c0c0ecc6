// The browser build's stand-ins for the GL calls of a line draw (see
// web/include-gl/GL/gl.h): they remember the line width and the client
// arrays, and a line draw wider than one pixel goes through widenLines
// (web/wide_lines.h) and is drawn as triangles in clip space, with the
// matrices, the arrays and face culling put back as they were.
#define VEXO_WIDE_LINES_IMPL
#include <GL/gl.h>

#include <vector>

#include "web/wide_lines.h"

namespace {

struct ClientArray {
  GLint size = 4;
  GLenum type = GL_FLOAT;
  GLsizei stride = 0;
  const void* pointer = nullptr;
  bool enabled = false;
};

ClientArray vertexArray, colourArray;
GLfloat lineWidth = 1;

// Floats of array `a` for vertex i, as 4 (x, y, z, w or r, g, b, a).
void read4(const ClientArray& a, int i, float fill3, float* out) {
  const GLsizei step = a.stride ? a.stride : a.size * static_cast<GLsizei>(sizeof(float));
  const float* p = reinterpret_cast<const float*>(static_cast<const char*>(a.pointer) + i * step);
  out[0] = p[0];
  out[1] = a.size > 1 ? p[1] : 0;
  out[2] = a.size > 2 ? p[2] : fill3;
  out[3] = a.size > 3 ? p[3] : 1;
}

// v' = m v for a column-major 4x4 m.
void transform(const float* m, const float* v, float* out) {
  for (int r = 0; r < 4; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
}

bool wide(GLenum mode) {
  const bool line = mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
  return line && lineWidth > 1.5f && vertexArray.enabled && vertexArray.pointer && vertexArray.type == GL_FLOAT &&
         vertexArray.size >= 2 && (!colourArray.enabled || (colourArray.pointer && colourArray.type == GL_FLOAT));
}

}  // namespace

extern "C" {

void vexoVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  vertexArray = {size, type, stride, pointer, vertexArray.enabled};
  glVertexPointer(size, type, stride, pointer);
}

void vexoColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  colourArray = {size, type, stride, pointer, colourArray.enabled};
  glColorPointer(size, type, stride, pointer);
}

void vexoEnableClientState(GLenum array) {
  if (array == GL_VERTEX_ARRAY) vertexArray.enabled = true;
  if (array == GL_COLOR_ARRAY) colourArray.enabled = true;
  glEnableClientState(array);
}

void vexoDisableClientState(GLenum array) {
  if (array == GL_VERTEX_ARRAY) vertexArray.enabled = false;
  if (array == GL_COLOR_ARRAY) colourArray.enabled = false;
  glDisableClientState(array);
}

void vexoLineWidth(GLfloat width) {
  lineWidth = width;
  glLineWidth(width);
}

void vexoDrawArrays(GLenum mode, GLint first, GLsizei count) {
  if (!wide(mode) || count < 2 || first < 0) {
    glDrawArrays(mode, first, count);
    return;
  }
  GLfloat modelview[16], projection[16], both[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  for (int c = 0; c < 4; ++c) transform(projection, modelview + 4 * c, both + 4 * c);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);

  static std::vector<float> clip, rgba, tri, triRgba;  // kept between draws: no allocation per frame
  clip.resize(4 * static_cast<size_t>(count));
  rgba.resize(colourArray.enabled ? 4 * static_cast<size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    float v[4];
    read4(vertexArray, first + i, 0, v);
    transform(both, v, &clip[4 * i]);
    if (colourArray.enabled) read4(colourArray, first + i, 0, &rgba[4 * i]);
  }
  widenLines(static_cast<int>(mode), clip.data(), count, viewport[2], viewport[3], lineWidth, tri,
             colourArray.enabled ? rgba.data() : nullptr, &triRgba);
  if (tri.empty()) return;

  GLint matrixMode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);
  if (culling) glDisable(GL_CULL_FACE);  // the quads' winding follows the segment's direction

  glVertexPointer(4, GL_FLOAT, 0, tri.data());
  if (colourArray.enabled) glColorPointer(4, GL_FLOAT, 0, triRgba.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(tri.size() / 4));
  glVertexPointer(vertexArray.size, vertexArray.type, vertexArray.stride, vertexArray.pointer);
  if (colourArray.enabled) glColorPointer(colourArray.size, colourArray.type, colourArray.stride, colourArray.pointer);

  if (culling) glEnable(GL_CULL_FACE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(static_cast<GLenum>(matrixMode));
}

}  // extern "C"
