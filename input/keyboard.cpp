// Keyboard commands, the key latches and the numeric prefix.
#include "input/keyboard.h"

#include "model/commands.h"
#include "model/exercise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Samples a shift key moves its function by: one, or the typed amount in
// units (0.5 is 15 samples), times the key's direction.
int shiftBy(const NumericPrefix& p, int direction) {
  return direction * (p.hasnumber ? shiftSamplesFor(getnumber(p, 0)) : 1);
}

// The amount typed before a shift key, as the notice of a refused shift
// names it ("" without one).
std::string typedCount(const NumericPrefix& p) {
  if (!p.hasnumber) return "";
  char out[32];
  std::snprintf(out, sizeof out, "%g", getnumber(p, 0));
  return out;
}

// Runs the commands of this layer; the others (latched, the navigation
// step's, the shell's) are taken where they act.
void runCommand(AppState& s, const KeyRow& row) {
  ViewParams& v = s.view;
  switch (row.command) {
    case KeyCommand::StepFlag:
    case KeyCommand::StepFlagBack:
      if (const FlagRow* flag = flagRow(row.flag))
        pressFlagKey(s, *flag, row.command == KeyCommand::StepFlagBack ? -1 : +1);
      break;
    case KeyCommand::NextShapeF:
      recordEdit(s, EditKind::Shapes);
      nextShape(s, Curve::F);
      break;
    case KeyCommand::NextShapeG:
      recordEdit(s, EditKind::Shapes);
      nextShape(s, Curve::G);
      break;
    case KeyCommand::PreviousShapeF:
      recordEdit(s, EditKind::Shapes);
      previousShape(s, Curve::F);
      break;
    case KeyCommand::PreviousShapeG:
      recordEdit(s, EditKind::Shapes);
      previousShape(s, Curve::G);
      break;
    case KeyCommand::SpeedDown: bump(s.prefix, &v.speed, -0.02); break;
    case KeyCommand::SpeedUp: bump(s.prefix, &v.speed, +0.02); break;
    case KeyCommand::TurnRateDown: bump(s.prefix, &v.torq, -0.02); break;
    case KeyCommand::TurnRateUp: bump(s.prefix, &v.torq, +0.02); break;
    // A number typed first puts the slide there (4m: t = 4; out of 0 .. 8
    // it stops at the nearer end, so 167m is the end of the sweep).
    case KeyCommand::SlideForward:
    case KeyCommand::SlideBackward:
      if (s.prefix.hasnumber)
        setSlidePosition(s, getnumber(s.prefix, 0));
      else
        stepSlide(s, row.command == KeyCommand::SlideForward ? +1 : -1);
      break;
    case KeyCommand::ShiftGLeft: shiftEdit(s, Curve::G, shiftBy(s.prefix, -1), typedCount(s.prefix)); break;
    case KeyCommand::ShiftGRight: shiftEdit(s, Curve::G, shiftBy(s.prefix, +1), typedCount(s.prefix)); break;
    case KeyCommand::ShiftFLeft: shiftEdit(s, Curve::F, shiftBy(s.prefix, -1), typedCount(s.prefix)); break;
    case KeyCommand::ShiftFRight: shiftEdit(s, Curve::F, shiftBy(s.prefix, +1), typedCount(s.prefix)); break;
    case KeyCommand::ResetAll:
      recordEdit(s, EditKind::Whole);
      deFault(s);
      break;
    case KeyCommand::ZoomOut: stepZoom(v, -1); break;
    case KeyCommand::ZoomIn: stepZoom(v, +1); break;
    // Playback of the slide: play or pause, then slower / faster (or a
    // sample back / on while paused).
    case KeyCommand::PlayPause: togglePlayback(s); break;
    case KeyCommand::PlaybackSlower: slideSpeedOrStep(s, -1); break;
    case KeyCommand::PlaybackFaster: slideSpeedOrStep(s, +1); break;
    case KeyCommand::Undo: undoEdit(s); break;
    case KeyCommand::Redo: redoEdit(s); break;
    case KeyCommand::ResetView:
      recordEdit(s, EditKind::Whole);
      resetView(s);
      break;
    case KeyCommand::ThreeQuarterView:
      recordEdit(s, EditKind::Whole);  // undone as a view reset is
      toggleThreeQuarterView(s);
      break;
    case KeyCommand::CheckExercise: checkExercise(s); break;
    case KeyCommand::NextHint: nextHint(s, static_cast<int>(s.lecture.lesson.hints.size())); break;
    case KeyCommand::ClearPrediction: clearPrediction(s); break;
    case KeyCommand::NextTheorem:
      recordEdit(s, EditKind::Shapes);
      stepTheorem(s, +1);
      break;
    case KeyCommand::SweepBack: s.torus.stepSweep(-1); break;
    case KeyCommand::SweepOn: s.torus.stepSweep(+1); break;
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

void updatePrefix(NumericPrefix& p, unsigned char key, const KeyRow* row) {
  if (key >= '0' && key <= '9') {
    addDigit(p, key - '0');
  } else if (row && row->command == KeyCommand::NumberPoint) {
    p.decimal = 1;
  } else if (row && row->command == KeyCommand::NumberMinus) {
    p.sign = -1;
  } else {
    p = NumericPrefix{};
  }
}

}  // namespace

KeyOutcome keyboard(AppState& s, unsigned char key) {
  s.input.clefs[key & 0x7f] = 1;
  const KeyRow* row = keyRow(KeyCode(key));
  if (row && row->command == KeyCommand::Quit) return KeyOutcome::Quit;
  if (row) runCommand(s, *row);
  updatePrefix(s.prefix, key, row);
  return KeyOutcome::Continue;
}

void specialkeybo(AppState& s, int key) {
  if (isModifierKey(key)) return;
  s.input.clefs[0] = static_cast<signed char>(key & 0xff);  // the navigation step takes the Move keys from here
  if (const KeyRow* row = keyRow(specialKeyCode(key))) runCommand(s, *row);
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

int takeLatch(AppState& s, KeyCommand command) {
  const KeyRow* row = commandRow(command);
  return row && !row->key.special ? getbutton(s, static_cast<char>(row->key.code)) : 0;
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

void stepZoom(ViewParams& v, int steps) {
  for (; steps > 0; --steps) v.zoom = clampZoom(v.zoom / 1.1);
  for (; steps < 0; ++steps) v.zoom = clampZoom(v.zoom * 1.1);
}

double clampZoom(double z) {
  if (std::isnan(z)) return kMinZoom;
  return std::clamp(z, kMinZoom, kMaxZoom);
}

double scaleZoom(double zoom, double factor) {
  if (!(factor > 0) || std::isinf(factor)) return zoom;  // !(>) also refuses a NaN
  return clampZoom(zoom * factor);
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
