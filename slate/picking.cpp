// Hit-buffer reading and the drag step.
#include "slate/picking.h"

#include "model/commands.h"
#include "model/state.h"

// Decides when the cubes can be seen and picked, reduces a hit buffer to one cube, and turns
// pointer travel into an edit. slatePointer stores the hit in pickedcube only while dragmode is 0,
// then dragtrack moves the stored cube by the travel since the last mousePosition. A grabbed cube
// therefore stays the target when the pointer slips off it.
bool cubesShown(const AppState& s) {
  const bool wanted = s.flags.drawcontrol == 1 || s.input.overSlate || s.flags.dragmode == 1;
  return wanted && s.flags.drawf == 1 && s.flags.drawg == 1;
}

CubeHit readHits(int numbHits, std::span<const unsigned> buffer) {
  bool found = false;
  unsigned bestDepth = 0;
  int group = -1;
  int index = -1;
  std::size_t at = 0;
  // A negative count, the result when the buffer overflowed, skips the loop and gives (-1, -1).
  for (int h = 0; h < numbHits; ++h) {
    if (at + 3 > buffer.size()) break;
    const std::size_t names = buffer[at];
    // The check above keeps this subtraction from wrapping, and no sum with names is formed that a
    // huge count could wrap.
    if (names > buffer.size() - at - 3) break;
    const unsigned minDepth = buffer[at + 1];
    if (names >= 2 && (!found || bestDepth < minDepth)) {  // strict: the earlier record wins a tie
      found = true;
      bestDepth = minDepth;
      group = static_cast<int>(buffer[at + 3]);
      index = static_cast<int>(buffer[at + 4]);
    }
    at += 3 + names;
  }
  if (!found) return {};
  return {group, index};
}

void processhits(Picking& p, int dragmode, int numbHits, std::span<const unsigned> buffer) {
  if (dragmode != 0) return;
  const CubeHit hit = readHits(numbHits, buffer);
  p.pickedcube[0] = hit.group;
  p.pickedcube[1] = hit.index;
}

float dragDelta(double torq, int yy, int previousY) {
  return static_cast<float>(-torq * (static_cast<double>(yy) - previousY));
}

void dragtrack(AppState& s, unsigned, int xx, int yy, unsigned) {
  // Must be taken before mousePosition is overwritten: with torq 0.01, moving from y 200 up to 190
  // gives +0.1.
  const float dy = dragDelta(s.view.torq, yy, s.pick.mousePosition[1]);
  // Kept outside drag mode too, so the first drag step measures from the latest position and does
  // not jump.
  s.pick.mousePosition[0] = xx;
  s.pick.mousePosition[1] = yy;
  s.pick.mousePosition[2] = 0;
  // Outside drag mode nothing is held: a curve dragged sideways keeps its
  // one undo step (and where it started) until the button's release.
  if (s.flags.dragmode == 0) return;
  dragControlPoint(s, s.pick.pickedcube[0], s.pick.pickedcube[1], dy);
}

void slatePointer(AppState& s, const CubeHit& hit) {
  if (s.flags.dragmode == 0) {
    s.pick.pickedcube[0] = hit.group;
    s.pick.pickedcube[1] = hit.index;
  }
  dragtrack(s, s.input.PAW, s.input.XX, s.input.YY, s.input.SHIF);
}
