// Mouse callbacks and the navigation step.
#include "input/navigation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "model/commands.h"
#include "model/frame_timing.h"
#include "input/keyboard.h"

void mousepushed(AppState& s, int but, int stat, int x, int y, int modifiers) {
  if (but >= 0 && but < 32) {  // freeglut reports wheel and extra buttons as 3, 4, ...
    const unsigned bit = 1u << but;
    if (stat == kButtonDown) s.input.PAW |= bit; else s.input.PAW &= ~bit;
  }
  s.input.XX = x;
  s.input.YY = y;
  s.input.SHIF = modifiers == kActiveShift ? 1u : 0u;
}

void mousemoved(AppState& s, int x, int y) {
  s.input.XX = x;
  s.input.YY = y;
}

int deadZoneOffset(int pointer, int windowSize) {
  const double offset = std::clamp(pointer - windowSize * 0.5, -kMaxPointerOffset, kMaxPointerOffset);
  const int d = static_cast<int>(offset);  // truncates toward zero
  return (d >= -5 && d <= 5) ? 0 : d;
}

namespace {

// A turn angle in degrees as a float: whole turns are dropped (exactly, so
// angles under 360 are unchanged), which keeps any finite product in range.
float turnAngle(double degrees) { return static_cast<float>(std::fmod(degrees, 360.0)); }

// A distance as a float; beyond float's range it becomes infinite, which
// the finiteness check of the step then refuses.
float toFloat(double v) {
  if (std::fabs(v) > FLT_MAX) return v > 0 ? INFINITY : -INFINITY;
  return static_cast<float>(v);
}

// The Move command of a latched special key, if it has one.
std::optional<KeyCommand> moveCommand(int specialKey) {
  const KeyRow* row = keyRow(specialKeyCode(specialKey));
  if (row == nullptr) return std::nullopt;
  switch (row->command) {
    case KeyCommand::MoveLeft: case KeyCommand::MoveUp: case KeyCommand::MoveRight:
    case KeyCommand::MoveDown: case KeyCommand::MoveNear: case KeyCommand::MoveFar:
      return row->command;
    default: return std::nullopt;
  }
}

bool allFinite(const Mat4& m) {
  return std::all_of(m.begin(), m.end(), [](float x) { return std::isfinite(x); });
}

}  // namespace

NavStep navigationIncrement(const NavInput& in, const float aff[16]) {
  Mat4 inc = identity4();
  Mat4 rot = identity4();
  if (in.mode == 1) translate(inc, aff[12], aff[13], aff[14]);
  if (in.friz == 0) {
    const auto turn = [&](float angle, float x, float y, float z) {
      rotate(inc, angle, x, y, z);
      rotate(rot, angle, x, y, z);
    };
    turn(turnAngle(in.dx * in.torq * in.motion), 0, 1, 0);
    turn(turnAngle(in.dy * in.torq * in.motion), 1, 0, 0);
    if (in.paw & kRightBit) turn(in.shif ? -10.0f : -1.0f, 0, 0, 1);
    if (in.paw & kLeftBit) turn(in.shif ? 10.0f : 1.0f, 0, 0, 1);
  }
  const float mspeed = toFloat(in.motion * in.speed);
  if (in.paw & kMiddleBit) translate(inc, 0, 0, in.shif ? -mspeed : mspeed);
  switch (moveCommand(in.specialKey).value_or(KeyCommand::Quit)) {  // Quit: no move
    case KeyCommand::MoveUp: translate(inc, 0, mspeed, 0); break;
    case KeyCommand::MoveDown: translate(inc, 0, -mspeed, 0); break;
    case KeyCommand::MoveLeft: translate(inc, -mspeed, 0, 0); break;
    case KeyCommand::MoveRight: translate(inc, mspeed, 0, 0); break;
    case KeyCommand::MoveNear: translate(inc, 0, 0, mspeed); break;
    case KeyCommand::MoveFar: translate(inc, 0, 0, -mspeed); break;
    default: break;
  }
  if (in.mode == 1) translate(inc, -aff[12], -aff[13], -aff[14]);
  const Mat4 next = multiply(inc, fromArray(aff));
  if (!allFinite(next) || !allFinite(rot)) return {fromArray(aff), identity4()};
  return {next, rot};
}

void chaptrack(AppState& s, unsigned paw, int xx, int yy, unsigned shif, ClockFn clock) {
  const float dt = deltat(s.timing, 1, clock);
  NavInput in{};
  in.motion = dt * 20;
  in.dx = deadZoneOffset(xx, s.input.xwide);
  in.dy = deadZoneOffset(yy, s.input.yhigh);
  in.paw = paw;
  in.shif = shif;
  in.specialKey = s.input.clefs[0];
  in.torq = s.view.torq;
  in.speed = s.view.speed;
  in.mode = s.flags.mode;
  in.friz = s.flags.friz;
  if (moveCommand(in.specialKey)) s.input.clefs[0] = 0;  // each press acts once
  const NavStep step = navigationIncrement(in, s.mats.aff);
  toArray(step.aff, s.mats.aff);
  if (s.flags.mode == 0) toArray(multiply(step.rotation, fromArray(s.mats.starmat)), s.mats.starmat);
  s.torus.takeViewMatrix(s.mats.aff);
}
