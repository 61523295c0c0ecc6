// The star field renderer: one point primitive per group of the loaded
// catalogue, coloured and dimmed by point size.
#include "stars/opengl_stars.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

namespace {

// Star colours, bluish white to orange, indexed by a group's color.
constexpr float scolors[8][3] = {
    {0.5f, 1.0f, 1.0f}, {0.7f, 0.8f, 1.0f}, {0.9f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 0.9f}, {1.0f, 1.0f, 0.8f}, {1.0f, 0.8f, 0.7f}, {1.0f, 0.7f, 0.5f},
};

}  // namespace

void initstars(StarField& field) {
  field.slow_stars = isSlowRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) ? 1 : 0;
  field.catalogue = loadStarFile("stars.vexo");
  field.loaded = true;
}

void drawstars(StarField& field, const float starmat[16]) {
  if (std::getenv("NOSTARS") != nullptr) return;
  if (!field.loaded) initstars(field);
  const starsize* starsizes = field.catalogue.starsizes.get();
  const int nstarsizes = field.catalogue.nstarsizes;

  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (field.slow_stars == 0) glEnable(GL_POINT_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glMultMatrixf(starmat);

  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 3 * sizeof(float), field.catalogue.starpos.get());  // stride spelled out: WebGL's emulation reads packed arrays only from their first point
  for (int i = nstarsizes - 1; i >= 0; --i) {  // earlier groups end up on top
    const starsize& g = starsizes[i];
    if (!(g.size > 0)) continue;  // no point has size 0 (GL would reject it)
    glPointSize(g.size);
    const float v = g.size < 1 ? g.size : static_cast<float>(1 - (std::ceil(static_cast<double>(g.size)) - g.size) * 0.25);
    const float* rgb = scolors[g.color];
    glColor3f(v * rgb[0], v * rgb[1], v * rgb[2]);
    if (g.count > 0) glDrawArrays(GL_POINTS, g.base, g.count);
  }
  glPopClientAttrib();

  glPopMatrix();
  glDisable(GL_POINT_SMOOTH);
  glEnable(GL_DEPTH_TEST);
}
