// For the tests that compare a state with its saved or linked copy: the
// dump's fields that loading does not restore (the window, the pointer and
// the drag, the numeric prefix, timing, the meter and the torus model), and
// seeded sessions of keys and drags that reach varied states. The fitted
// scales come back: a state carries them where they differ from the fit.
#pragma once

#include "input/keyboard.h"
#include "slate/picking.h"

#include <random>
#include <string>

struct AppState;

inline const char* const kNotRestored[] = {
    "xwide", "yhigh", "PAW", "XX", "YY", "SHIF", "clefs0", "number", "decimal", "sign", "hasnumber",
    "mousePosition", "pickedcube", "dragmode", "smoothrate", "sum", "weight", "lastdeltat", "lnow",
    "lthen", "netdt", "rate", "ii", "torus"};

inline bool restored(const std::string& key) {
  for (const char* k : kNotRestored)
    if (key == k) return false;
  return true;
}

// Keys and drags picked by a seeded generator: shape keys, flags, slide and
// its playback, zoom, speed with a typed prefix, resets, and drags of random
// control points.
inline void randomSession(AppState& s, unsigned seed) {
  std::mt19937 rng(seed);
  const std::string keys = "fg1234567890cdlLwWvbtmMiIsSqQ hz.5xap<>";
  for (int i = 0; i < 120; ++i) {
    if (rng() % 4 == 0) {
      s.flags.dragmode = 1;
      s.pick.pickedcube[0] = 1 + static_cast<int>(rng() % 2);
      s.pick.pickedcube[1] = static_cast<int>(rng() % kControlPoints);
      s.pick.mousePosition[1] = 200;
      dragtrack(s, 0, 100, 200 - static_cast<int>(rng() % 80) + 40, 0);
      s.flags.dragmode = 0;
      dragtrack(s, 0, 100, 200, 0);
    } else {
      keyboard(s, static_cast<unsigned char>(keys[rng() % keys.size()]));
    }
  }
  s.mats.aff[3] = 0.125f;  // a matrix no key makes: every element must come back
  s.mats.starmat[7] = -3.5f;
  s.ff = 0;
}
