// Keyboard commands, the key latches and the numeric prefix.
#include "input/keyboard.h"

#include "model/commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

void runCommand(AppState& s, unsigned char key) {
  if (const FlagRow* row = flagForKey(key)) {
    pressFlagKey(s, *row, key);
    return;
  }
  ViewParams& v = s.view;
  switch (key) {
    case 'f':
      recordEdit(s, EditKind::Shapes);
      nextShape(s, Curve::F);
      break;
    case 'g':
      recordEdit(s, EditKind::Shapes);
      nextShape(s, Curve::G);
      break;
    case 's': bump(s.prefix, &v.speed, -0.02); break;
    case 'S': bump(s.prefix, &v.speed, +0.02); break;
    case 'q': bump(s.prefix, &v.torq, -0.02); break;
    case 'Q': bump(s.prefix, &v.torq, +0.02); break;
    case 'm': slide(s, -kCreepStep); break;
    case 'M': slide(s, +kCreepStep); break;
    case 'z':
    case 'Z':
      recordEdit(s, EditKind::Whole);
      deFault(s);
      break;
    case 'i': v.zoom = clampZoom(v.zoom * 1.1); break;
    case 'I': v.zoom = clampZoom(v.zoom / 1.1); break;
    // Playback of the slide: play or pause, then slower / faster (or a
    // sample back / on while paused).
    case 'p': togglePlayback(s); break;
    case '<': slideSpeedOrStep(s, -1); break;
    case '>': slideSpeedOrStep(s, +1); break;
    // Undo, the view reset and help.
    case 'u': undoEdit(s); break;
    case 'U': redoEdit(s); break;
    case 'r':
      recordEdit(s, EditKind::Whole);
      resetView(s);
      break;
    case '?': toggleHelp(s); break;
    default: break;
  }
}

// The prefix keeps nine digits; further digits are ignored, so neither
// number nor decimal can overflow an int.
constexpr int kMaxPrefix = 999999999;
constexpr int kMaxDivisor = 100000000;  // decimal may still grow once, to 10^9

void addDigit(NumericPrefix& p, int digit) {
  p.hasnumber = 1;
  if (p.number > (kMaxPrefix - digit) / 10 || p.decimal > kMaxDivisor) return;
  p.number = p.number * 10 + digit;
  p.decimal = p.decimal * 10;
}

void updatePrefix(NumericPrefix& p, unsigned char key) {
  if (key >= '0' && key <= '9') {
    addDigit(p, key - '0');
  } else if (key == '.') {
    p.decimal = 1;
  } else if (key == '-') {
    p.sign = -1;
  } else {
    p = NumericPrefix{};
  }
}

}  // namespace

KeyOutcome keyboard(AppState& s, unsigned char key) {
  s.input.clefs[key & 0x7f] = 1;
  if (key == kEsc) return KeyOutcome::Quit;
  runCommand(s, key);
  updatePrefix(s.prefix, key);
  return KeyOutcome::Continue;
}

void specialkeybo(AppState& s, int key) {
  if (isModifierKey(key)) return;
  s.input.clefs[0] = static_cast<signed char>(key & 0xff);
  if (key == kKeyF1) s.torus.stepSweep(-1);
  if (key == kKeyF2) s.torus.stepSweep(+1);
  s.prefix.decimal = 0;
  s.prefix.number = 0;
  s.prefix.hasnumber = 0;
}

int getbutton(AppState& s, char key) {
  signed char& latch = s.input.clefs[key & 0x7f];
  const int v = latch;
  latch = 0;
  return v;
}

double getnumber(const NumericPrefix& p, double dflt) {
  const double v = p.sign != 0 ? -static_cast<double>(p.number) : static_cast<double>(p.number);
  if (p.hasnumber == 0) return dflt;
  if (p.decimal > 0) return v / p.decimal;
  return v;
}

bool isModifierKey(int key) { return key >= kKeyShiftL && key <= kKeySuperR; }

double clampRate(double v) {
  if (v == 0 || std::isnan(v)) return v;
  return std::copysign(std::clamp(std::fabs(v), kMinRate, kMaxRate), v);
}

double clampZoom(double z) {
  if (std::isnan(z)) return kMinZoom;
  return std::clamp(z, kMinZoom, kMaxZoom);
}

void bump(const NumericPrefix& p, double* val, double incr) {
  if (p.hasnumber) {
    *val = clampRate(getnumber(p, 0));
    return;
  }
  const double by = std::fabs(incr);
  const int digits = by <= 0.003 ? 3 : by <= 0.03 ? 2 : 1;
  char fmt[8];
  std::snprintf(fmt, sizeof fmt, "%%.%de", digits);
  char code[32];
  std::snprintf(code, sizeof code, fmt, (1 + incr) * *val);  // %e of any double fits in 32 chars
  std::sscanf(code, "%lf", val);
  *val = clampRate(*val);
}
