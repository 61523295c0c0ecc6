// The control cubes' selection records, computed on the CPU: the slate's
// matrices, each cube's six faces clipped to the pick window's frustum, the
// depths of what is left.
#include "slate/cpu_picker.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "model/geometry.h"
#include "slate/picking.h"

namespace {

// Everything is computed in single precision, in the order OpenGL computes
// it: the matrices as glTranslatef, glScalef, glOrtho and glMultMatrixf
// build them, each vertex through projection times model-view, the window
// depth of the clipped vertices. Mesa's selection pass then gives the very
// same depths.
using Mat = std::array<float, 16>;  // column order, as OpenGL keeps matrices
struct Vec4 {
  float x, y, z, w;
};

Mat identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Mat fromFloats(const float* m) {
  Mat r;
  std::copy(m, m + 16, r.begin());
  return r;
}

Mat operator*(const Mat& a, const Mat& b) {
  Mat r;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row)
      r[col * 4 + row] = a[row] * b[col * 4] + a[4 + row] * b[col * 4 + 1] + a[8 + row] * b[col * 4 + 2] +
                         a[12 + row] * b[col * 4 + 3];
  return r;
}

Vec4 operator*(const Mat& m, const Vec4& v) {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Mat translation(float x, float y, float z) {
  Mat m = identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

Mat scaling(float x, float y, float z) {
  Mat m = identity();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

Mat ortho(float l, float r, float b, float t, float n, float f) {
  Mat m = identity();
  m[0] = 2.0f / (r - l);
  m[5] = 2.0f / (t - b);
  m[10] = -2.0f / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  return m;
}

// gluPickMatrix: the pick window around (x, y) stretched over the viewport
// (its arguments are worked out in double, then passed as floats).
Mat pickMatrix(double x, double y, double size, const Viewport& vp) {
  return translation(static_cast<float>((vp.w - 2 * (x - vp.x)) / size),
                     static_cast<float>((vp.h - 2 * (y - vp.y)) / size), 0) *
         scaling(static_cast<float>(vp.w / size), static_cast<float>(vp.h / size), 1);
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

int cpuSelectCubes(const AppState& s, const float projection[16], const Viewport& viewport, double pickX,
                   double pickY, std::span<unsigned> buffer) {
  if (s.flags.drawcontrol != 1 || s.flags.drawf != 1 || s.flags.drawg != 1) return 0;
  const Mat proj = pickMatrix(pickX, pickY, kPickRegion, viewport) * fromFloats(projection);
  const auto box = static_cast<float>(kPanelBox);
  const Mat slate = fromFloats(s.mats.slatemat) * ortho(-box, box, -box, box, -box, box);
  const SlateScale k = calculatePickingScale(s.ctl, s.statics);
  const float h = static_cast<float>(kCubeEdge) * 0.5f;  // half edge, as GLUT scales its unit cube

  int records = 0;
  std::size_t at = 0;
  bool overflow = false;
  std::vector<Vec4> poly, scratch;
  poly.reserve(16);
  scratch.reserve(16);
  for (int group = 1; group <= 2; ++group) {
    const ControlPoint* control = group == 1 ? s.ctl.controlF : s.ctl.controlG;
    for (int i = 0; i < kControlPoints; ++i) {
      const Mat modelview = slate * translation(static_cast<float>(lin(control[i].abscissa, k.mx, k.bx)),
                                                static_cast<float>(lin(control[i].value, k.my, k.by)), 0);
      const Mat m = proj * modelview;
      Vec4 corner[8];
      for (int c = 0; c < 8; ++c) corner[c] = m * Vec4{c & 1 ? h : -h, c & 2 ? h : -h, c & 4 ? h : -h, 1};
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
