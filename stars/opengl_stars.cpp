// The star field renderer: one point primitive per group of the loaded
// catalogue, coloured and dimmed by point size; and its part of a state dump.
#include "stars/opengl_stars.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

StarCatalogue loaded;         // owns the arrays below
bool haveCatalogue = false;   // the loader has run (also when it ran out of memory)
starsize* starsizes = nullptr;
int nstarsizes = 0;
float* starpos = nullptr;
int slow_stars = 0;  // 1: draw unsmoothed points

// Star colours, bluish white to orange, indexed by a group's color.
constexpr float scolors[8][3] = {
    {0.5f, 1.0f, 1.0f}, {0.7f, 0.8f, 1.0f}, {0.9f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 0.9f}, {1.0f, 1.0f, 0.8f}, {1.0f, 0.8f, 0.7f}, {1.0f, 0.7f, 0.5f},
};

}  // namespace

void initstars() {
  slow_stars = isSlowRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) ? 1 : 0;
  loaded = loadStarFile("stars.vexo");
  starsizes = loaded.starsizes.get();
  nstarsizes = loaded.nstarsizes;
  starpos = loaded.starpos.get();
  haveCatalogue = true;
}

void drawstars(const float starmat[16]) {
  if (std::getenv("NOSTARS") != nullptr) return;
  if (!haveCatalogue) initstars();

  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (slow_stars == 0) glEnable(GL_POINT_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glMultMatrixf(starmat);

  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, starpos);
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

void dumpStars(nlohmann::json& out) {
  if (!haveCatalogue) return;
  out["nstarsizes"] = nstarsizes;
  nlohmann::json groups = nlohmann::json::array();
  for (int i = 0; i < nstarsizes; ++i) {
    const starsize& g = starsizes[i];
    groups.push_back({g.size, g.base, g.count, g.color});
  }
  out["starsizes"] = std::move(groups);
  nlohmann::json pos = nlohmann::json::array();
  for (int i = 0; i < loaded.nstars; ++i) pos.push_back({starpos[3 * i], starpos[3 * i + 1], starpos[3 * i + 2]});
  out["starpos"] = std::move(pos);
  out["slow_stars"] = slow_stars;
}

void unloadStars() {
  loaded = StarCatalogue{};
  haveCatalogue = false;
  starsizes = nullptr;
  nstarsizes = 0;
  starpos = nullptr;
  slow_stars = 0;
}

