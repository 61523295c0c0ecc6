// The browser build's stand-ins for what the desktop's freeglut and OpenGL
// give the program and Emscripten's GLUT and legacy-GL emulation lack, built
// on what the emulation has: GLUT's current window (got and set) and solid
// cube, freeglut's two start-up additions, the selection name stack (which WebGL,
// having only the render mode, ignores as OpenGL does in that mode) and the
// attribute stacks for the state the program saves with them (not the
// current colour of GL_CURRENT_BIT: every draw sets its own).
//
// Not here, because WebGL cannot do them: the selection mode (the browser
// picks with slate/cpu_picker.h), raster positions and bitmaps (the overlay
// draws from the glyph atlas), smoothed points and lines wider than 1 pixel.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <vector>

namespace {

// glemu tracks GL_TEXTURE_2D itself and glIsEnabled does not report it.
EM_JS(int, texture2DEnabled, (), { return GLImmediate.TexEnvJIT.getTexUnitType(0) == 0x0DE1 ? 1 : 0; });
// glemu keeps the point size itself; WebGL cannot be asked for it.
EM_JS(float, pointSize, (), { return GLEmulation.pointSize; });

// Capabilities glPushAttrib saves for GL_ENABLE_BIT and GL_COLOR_BUFFER_BIT.
constexpr GLenum kEnableCaps[] = {GL_DEPTH_TEST, GL_BLEND,  GL_ALPHA_TEST,          GL_CULL_FACE,
                                  GL_SCISSOR_TEST, GL_DITHER, GL_POLYGON_OFFSET_FILL, GL_STENCIL_TEST};
constexpr GLenum kColourCaps[] = {GL_BLEND, GL_ALPHA_TEST, GL_DITHER};

struct Attrib {
  GLbitfield mask;
  std::vector<std::pair<GLenum, bool>> caps;
  int texture2D = 0;      // GL_TEXTURE_2D enabled
  GLint binding = 0;      // GL_TEXTURE_BINDING_2D
  GLint envMode = GL_MODULATE;
  GLint alphaFunc = GL_ALWAYS;
  GLfloat alphaRef = 0;
  GLint blendSrc = GL_ONE, blendDst = GL_ZERO;
  GLfloat clear[4] = {};
  bool depthTest = false;  // GL_DEPTH_BUFFER_BIT
  GLint depthFunc = GL_LESS;
  GLboolean depthMask = GL_TRUE;
  GLfloat point = 1;       // GL_POINT_BIT
  bool scissorTest = false;  // GL_SCISSOR_BIT
  GLint scissor[4] = {};
};
std::vector<Attrib> attribStack;

constexpr GLenum kClientArrays[] = {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_NORMAL_ARRAY};

struct ClientAttrib {
  GLbitfield mask;
  bool arrays[4] = {};
  GLint pack = 4, unpack = 4;
};
std::vector<ClientAttrib> clientStack;

void setCap(GLenum cap, bool on) {
  if (on) glEnable(cap); else glDisable(cap);
}

}  // namespace

extern "C" {

// Emscripten's glutCreateWindow returns 0 when the page gets no WebGL; the
// shell checks that and reports it.
void glutInitErrorFunc(void (*)(const char*, va_list)) {}

// A page has no window of its own to close: there is nothing to configure.
void glutSetOption(GLenum, int) {}

// The page's one window, while its WebGL context is current.
int glutGetWindow(void) { return emscripten_webgl_get_current_context() != 0 ? 1 : 0; }
// Its context is the only one, current from the start: nothing to switch.
void glutSetWindow(int) {}

// GLUT's solid cube: six faces of a cube of edge size around the origin,
// each with its normal (given with every vertex, as the emulation's
// immediate mode wants every vertex alike).
void glutSolidCube(GLdouble size) {
  const float h = static_cast<float>(size) * 0.5f;
  static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  static const float normals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  glBegin(GL_TRIANGLES);
  for (int f = 0; f < 6; ++f) {
    for (int k : {0, 1, 2, 0, 2, 3}) {
      const int c = faces[f][k];
      glNormal3f(normals[f][0], normals[f][1], normals[f][2]);
      glVertex3f(c & 1 ? h : -h, c & 2 ? h : -h, c & 4 ? h : -h);
    }
  }
  glEnd();
}

void glInitNames(void) {}
void glLoadName(GLuint) {}
void glPushName(GLuint) {}
void glPopName(void) {}

void glPushAttrib(GLbitfield mask) {
  Attrib a;
  a.mask = mask;
  if (mask & GL_ENABLE_BIT) {
    for (GLenum cap : kEnableCaps) a.caps.emplace_back(cap, glIsEnabled(cap) != 0);
    a.texture2D = texture2DEnabled();
  } else if (mask & GL_COLOR_BUFFER_BIT) {
    for (GLenum cap : kColourCaps) a.caps.emplace_back(cap, glIsEnabled(cap) != 0);
  }
  if (mask & GL_TEXTURE_BIT) {
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &a.binding);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &a.envMode);
  }
  if (mask & GL_COLOR_BUFFER_BIT) {
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &a.alphaFunc);
    glGetFloatv(GL_ALPHA_TEST_REF, &a.alphaRef);
    glGetIntegerv(GL_BLEND_SRC_RGB, &a.blendSrc);
    glGetIntegerv(GL_BLEND_DST_RGB, &a.blendDst);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, a.clear);
  }
  if (mask & GL_DEPTH_BUFFER_BIT) {
    a.depthTest = glIsEnabled(GL_DEPTH_TEST) != 0;
    glGetIntegerv(GL_DEPTH_FUNC, &a.depthFunc);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &a.depthMask);
  }
  if (mask & GL_POINT_BIT) a.point = pointSize();
  if (mask & GL_SCISSOR_BIT) {
    a.scissorTest = glIsEnabled(GL_SCISSOR_TEST) != 0;
    glGetIntegerv(GL_SCISSOR_BOX, a.scissor);
  }
  attribStack.push_back(std::move(a));
}

void glPopAttrib(void) {
  if (attribStack.empty()) return;
  const Attrib a = std::move(attribStack.back());
  attribStack.pop_back();
  for (const auto& [cap, on] : a.caps) setCap(cap, on);
  if (a.mask & GL_ENABLE_BIT) setCap(GL_TEXTURE_2D, a.texture2D != 0);
  if (a.mask & GL_TEXTURE_BIT) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(a.binding));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, a.envMode);
  }
  if (a.mask & GL_COLOR_BUFFER_BIT) {
    glAlphaFunc(static_cast<GLenum>(a.alphaFunc), a.alphaRef);
    glBlendFunc(static_cast<GLenum>(a.blendSrc), static_cast<GLenum>(a.blendDst));
    glClearColor(a.clear[0], a.clear[1], a.clear[2], a.clear[3]);
  }
  if (a.mask & GL_DEPTH_BUFFER_BIT) {
    setCap(GL_DEPTH_TEST, a.depthTest);
    glDepthFunc(static_cast<GLenum>(a.depthFunc));
    glDepthMask(a.depthMask);  // left off, it would also keep the next frame's clear from clearing depth
  }
  if (a.mask & GL_POINT_BIT) glPointSize(a.point);
  if (a.mask & GL_SCISSOR_BIT) {
    setCap(GL_SCISSOR_TEST, a.scissorTest);
    glScissor(a.scissor[0], a.scissor[1], a.scissor[2], a.scissor[3]);
  }
}

void glPushClientAttrib(GLbitfield mask) {
  ClientAttrib a;
  a.mask = mask;
  if (mask & GL_CLIENT_VERTEX_ARRAY_BIT)
    for (int i = 0; i < 4; ++i) {
      GLboolean on = GL_FALSE;
      glGetBooleanv(kClientArrays[i], &on);
      a.arrays[i] = on != GL_FALSE;
    }
  if (mask & GL_CLIENT_PIXEL_STORE_BIT) {
    glGetIntegerv(GL_PACK_ALIGNMENT, &a.pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &a.unpack);
  }
  clientStack.push_back(a);
}

void glPopClientAttrib(void) {
  if (clientStack.empty()) return;
  const ClientAttrib a = clientStack.back();
  clientStack.pop_back();
  if (a.mask & GL_CLIENT_VERTEX_ARRAY_BIT)
    for (int i = 0; i < 4; ++i) {
      if (a.arrays[i]) glEnableClientState(kClientArrays[i]); else glDisableClientState(kClientArrays[i]);
    }
  if (a.mask & GL_CLIENT_PIXEL_STORE_BIT) {
    glPixelStorei(GL_PACK_ALIGNMENT, a.pack);
    glPixelStorei(GL_UNPACK_ALIGNMENT, a.unpack);
  }
}

}  // extern "C"
