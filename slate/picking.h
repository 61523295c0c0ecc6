// The slate's GL-free logic: the scale that maps abscissas and values into
// slate coordinates, reading a selection hit buffer, and the drag step that
// edits the grabbed control point through the model's commands.
//
// Usage: each frame, pickSlate (slate_draw.h) runs the selection pass and
// returns the cube under the pointer (readHits); the frame hands it to
// slatePointer, which updates the pick and runs the drag step; then
// drawSlate draws. All but the two passes are plain functions on the state,
// so tests call them with hand-made buffers and pointer positions.
#pragma once

#include <cstddef>
#include <span>

#include "model/frame_record.h"

struct AppState;
struct Picking;

// SlateScale and calculatePickingScale are in model/frame_record.h.

// True while the slate shows its control cubes (and the pick can find
// them): F and G are both drawn, and `8` pins the cubes on, or the pointer
// is over the slate, or a cube is grabbed (so it stays in sight when the
// pointer leaves the slate while dragging it).
bool cubesShown(const AppState& s);

// Number of words of the selection buffer the slate gives OpenGL.
inline constexpr std::size_t kSelectWords = 512;

// The control cube a selection pass found: group 1 F / 2 G and control
// index, both -1 when the pointer is over no cube.
struct CubeHit {
  int group = -1;
  int index = -1;
};

// Reads numbHits selection records (name count, min depth, max depth, then
// the names: group, control index) from buffer and returns the record with
// the greatest minimum depth, the earliest one on a tie. Records that would
// run past the end of the buffer are ignored.
CubeHit readHits(int numbHits, std::span<const unsigned> buffer);

// Reads numbHits selection records (name count, min depth, max depth, then
// the names: group 1 F / 2 G, control index) from buffer. Unless drag mode is
// on, sets pickedcube to the record with the greatest minimum depth, the
// earliest one on a tie, or to (-1, -1) when there is no hit. Records that
// would run past the end of the buffer are ignored.
void processhits(Picking& p, int dragmode, int numbHits, std::span<const unsigned> buffer);

// Value change of one drag step: -torq times the vertical pointer movement
// in pixels (pointer y grows downward), rounded to single precision. The
// movement is formed in double, so no pair of ints overflows.
float dragDelta(double torq, int yy, int previousY);

// One drag step: remembers the pointer position, and in drag mode adds
// dragDelta to the picked control point (dragControlPoint: the development
// is rebuilt, the analysis rerun and the drag kept as one undo step); out of
// drag mode it ends the drag's undo step. `but` and `shif` are not used. The
// pointer may lie outside the window (negative while a button is held).
void dragtrack(AppState& s, unsigned but, int xx, int yy, unsigned shif);

// What the frame does with a selection pass's hit: unless drag mode is on
// the hit becomes the picked cube; then one drag step with the pointer.
void slatePointer(AppState& s, const CubeHit& hit);
