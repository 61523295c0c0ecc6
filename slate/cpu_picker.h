// Picking the slate's control cubes without OpenGL's selection mode: each
// cube is put through the matrices the slate draws it with and clipped
// against the pick window, and the hits are written as the selection pass
// would write them. WebGL has no selection mode; the browser build picks
// with this, the desktop build with GL_SELECT, and a display test holds the
// two to the same records.
//
// Usage: with s.frame refreshed (model/frame_record.h), the frame's projection matrix (as glGetFloatv(GL_PROJECTION_MATRIX)
// gives it: the frame's perspective frustum), the slate's viewport and the
// pointer in GL window pixels (y up),
//   unsigned buffer[kSelectWords];
//   int n = cpuSelectCubes(s, projection, quarter, x, y, buffer);
//   CubeHit hit = readHits(n, buffer);
// GL-free.
#pragma once

#include <span>

#include "model/geometry.h"
#include "model/matrix4.h"

struct AppState;

// Edge of a control cube in slate units.
inline constexpr double kCubeEdge = 0.55;
// Side of the square pick window around the pointer, in pixels.
inline constexpr double kPickRegion = 5;

// Writes one record per cube that reaches the pick window centred on
// (pickX, pickY) in the viewport: name count 2, the least and the greatest
// window depth of the cube's clipped faces scaled to 0 .. 2^32 - 1 as the
// selection pass scales them, group (1 F, 2 G) and control index; in drawing
// order, F's cubes first. The cubes are there only while cubesShown
// (slate/picking.h). Returns the number of records, or -1 (with the buffer
// filled as far as it goes) when they do not fit, as glRenderMode does.
int cpuSelectCubes(const AppState& s, const Mat4& projection, const Viewport& viewport, double pickX,
                   double pickY, std::span<unsigned> buffer);
