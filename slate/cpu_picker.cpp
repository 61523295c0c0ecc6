// The control cubes' selection records, computed on the CPU: the slate's
// matrices, each cube's six faces clipped to the pick window's frustum, the
// depths of what is left. Everything is computed in single precision, in
// the order OpenGL computes it: the matrices with the matrix kit, as
// glTranslatef, glScalef, glOrtho and glMultMatrixf build them, each vertex
// through projection times model-view, the window depth of the clipped
// vertices. Mesa's selection pass then gives the very same depths.
#include "slate/cpu_picker.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "model/frame_refresh.h"
#include "model/geometry.h"
#include "model/state.h"
#include "slate/picking.h"
#include "slate/slide_copy.h"

namespace {

// gluPickMatrix: the pick window around (x, y) stretched over the viewport
// (its arguments are worked out in double, then passed as floats).
Mat4 pickMatrix(double x, double y, double size, const Viewport& vp) {
  return multiply(translationMatrix(static_cast<float>((vp.w - 2 * (x - vp.x)) / size),
                                    static_cast<float>((vp.h - 2 * (y - vp.y)) / size), 0),
                  scaleMatrix(static_cast<float>(vp.w / size), static_cast<float>(vp.h / size), 1));
}

// Distance of v inside clip plane p (0..5: x >= -w, x <= w, y >= -w, ...).
float inside(const Vec4& v, int p) {
  const float c = p < 2 ? v.x : p < 4 ? v.y : v.z;
  return p % 2 == 0 ? v.w + c : v.w - c;
}

// Clips a convex polygon in clip coordinates to the view volume.
void clipPolygon(std::vector<Vec4>& poly, std::vector<Vec4>& scratch) {
  for (int p = 0; p < 6 && !poly.empty(); ++p) {
    scratch.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Vec4& prev = poly[(i + poly.size() - 1) % poly.size()];
      const Vec4& cur = poly[i];
      const float dp = inside(prev, p), dc = inside(cur, p);
      if ((dp >= 0) != (dc >= 0)) {
        const float t = dp / (dp - dc);
        scratch.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y),
                           prev.z + t * (cur.z - prev.z), prev.w + t * (cur.w - prev.w)});
      }
      if (dc >= 0) scratch.push_back(cur);
    }
    poly.swap(scratch);
  }
}

// A window depth (0 .. 1) as a selection record holds it: times 2^32 - 1
// in single precision, cut to an integer.
unsigned recordDepth(float z) {
  const double scaled = z * static_cast<float>(std::numeric_limits<unsigned>::max());
  return static_cast<unsigned>(std::clamp(scaled, 0.0, double(std::numeric_limits<unsigned>::max())));
}

// Corners of the cube by bits (x, y, z: bit clear -, set +) and its six faces.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

}  // namespace

int cpuSelectCubes(const AppState& s, const Mat4& projection, const Viewport& viewport, double pickX,
                   double pickY, std::span<unsigned> buffer) {
  if (!cubesShown(s)) return 0;
  const Mat4 proj = multiply(pickMatrix(pickX, pickY, kPickRegion, viewport), projection);
  const Mat4 slate = slateModelview(s);
  const SlateScale& k = s.frame.slate;
  const float h = static_cast<float>(kCubeEdge) * 0.5f;  // half edge, as GLUT scales its unit cube

  int records = 0;
  std::size_t at = 0;
  bool overflow = false;
  std::vector<Vec4> poly, scratch;
  poly.reserve(16);
  scratch.reserve(16);
  for (int group = 1; group <= 2; ++group) {
    const ControlPoint* control = group == 1 ? s.ctl.controlF : s.ctl.controlG;
    const double offset = shiftOffset(s.ctl, group == 1 ? Curve::F : Curve::G);  // the cubes move with the curve
    for (int i = 0; i < kControlPoints; ++i) {
      const Mat4 modelview = multiply(slate, translationMatrix(static_cast<float>(lin(control[i].abscissa + offset, k.mx, k.bx)),
                                                               static_cast<float>(lin(control[i].value, k.my, k.by)), 0));
      const Mat4 m = multiply(proj, modelview);
      Vec4 corner[8];
      for (int c = 0; c < 8; ++c) corner[c] = transform(m, {c & 1 ? h : -h, c & 2 ? h : -h, c & 4 ? h : -h, 1});
      float zmin = 2, zmax = -1;
      for (const auto& face : kFaces) {
        poly.assign({corner[face[0]], corner[face[1]], corner[face[2]], corner[face[3]]});
        clipPolygon(poly, scratch);
        for (const Vec4& v : poly) {
          const float z = v.z * (1.0f / v.w) * 0.5f + 0.5f;  // depth range 0 .. 1
          zmin = std::min(zmin, z);
          zmax = std::max(zmax, z);
        }
      }
      if (zmax < zmin) continue;  // no face reaches the pick window
      const unsigned record[5] = {2, recordDepth(zmin), recordDepth(zmax), static_cast<unsigned>(group),
                                  static_cast<unsigned>(i)};
      for (unsigned word : record) {
        if (at == buffer.size()) {
          overflow = true;
          break;
        }
        buffer[at++] = word;
      }
      if (!overflow) ++records;
    }
  }
  return overflow ? -1 : records;
}
