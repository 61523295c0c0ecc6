// Keyboard commands, the key latches and the numeric prefix.
#include "model/commands.h"
#include "input/keyboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstring>
#include <string>

#include "plot/layout.h"
#include "model/slide.h"

namespace {

struct KeyboardTest : ::testing::Test {
  AppState s;
  void SetUp() override { deFault(s); }
  void type(const std::string& keys) {
    for (char c : keys) keyboard(s, static_cast<unsigned char>(c));
  }
};

struct PrefixCase {
  const char* keys;     // typed after a reset
  double speed;         // expected speed afterwards
};

TEST_F(KeyboardTest, NumericPrefixSetsOrStepsSpeed) {
  const PrefixCase cases[] = {
      {"12.5S", 12.5},     // digits flip flags, then the prefix sets speed
      {".5S", 0.5},
      {"5.S", 5},
      {"1.2.5S", 12.5},    // a second point resets the divisor
      {"5s", 5},           // the sign of the step does not matter
      {"5S", 5},
      {"5xS", 0.0204},     // x cleared the prefix: S steps by +2 %
      {"-5S", -5},
      {"5-S", -5},         // the sign applies wherever '-' was typed
      {"S", 0.0204},
      {"s", 0.0196},
  };
  for (const auto& c : cases) {
    deFault(s);
    s.prefix = NumericPrefix{};
    type(c.keys);
    EXPECT_DOUBLE_EQ(s.view.speed, c.speed) << c.keys;
    EXPECT_EQ(s.prefix.hasnumber, 0) << c.keys;  // s and S consume the prefix
  }
}

TEST_F(KeyboardTest, PrefixDigitsAlsoFlipTheirFlags) {
  type("12.5S");
  EXPECT_EQ(s.flags.drawf, 0);
  EXPECT_EQ(s.flags.drawg, 0);
  EXPECT_EQ(s.flags.drawghat, 1);
}

TEST_F(KeyboardTest, TorqPrefixAndSteps) {
  type("-3q");
  EXPECT_DOUBLE_EQ(s.view.torq, -3);
  deFault(s);
  type("Q");
  EXPECT_DOUBLE_EQ(s.view.torq, 0.00612);
}

TEST_F(KeyboardTest, StepsRoundToThreeSignificantDigits) {
  const struct { double from; char key; double to; } cases[] = {
      {0.02, 'S', 0.0204}, {9.99, 'S', 10.2}, {1, 's', 0.98}, {0, 's', 0}, {0, 'S', 0}, {0, 'q', 0},
  };
  for (const auto& c : cases) {
    s.view.speed = c.from;
    s.view.torq = c.from;
    type(std::string(1, c.key));
    const double got = (c.key == 's' || c.key == 'S') ? s.view.speed : s.view.torq;
    EXPECT_DOUBLE_EQ(got, c.to) << c.from << " " << c.key;
  }
}

TEST_F(KeyboardTest, SpecialKeyClearsPrefixButNotSign) {
  type("-");
  specialkeybo(s, kKeyLeft);
  EXPECT_EQ(s.input.clefs[0], kKeyLeft);
  type("4S");
  EXPECT_DOUBLE_EQ(s.view.speed, -4);
}

TEST_F(KeyboardTest, OverlongPrefixKeepsNineDigits) {
  type("12345678901234");  // digits beyond nine are ignored
  EXPECT_DOUBLE_EQ(getnumber(s.prefix, 0), 123456789);
  type("S");
  EXPECT_DOUBLE_EQ(s.view.speed, kMaxRate);  // and the value is held at the top of the range
  type(".0000000001234S");  // nine digits after the point, the rest ignored
  EXPECT_DOUBLE_EQ(s.view.speed, 0.0);
  type("9999999999.99999999999");
  EXPECT_DOUBLE_EQ(getnumber(s.prefix, 0), 999999999);
}

TEST_F(KeyboardTest, ModifierKeysLeaveThePrefixAndTheLatchAlone) {
  // Codes around the modifiers: only 112..119 (Shift, Ctrl, Alt, Super,
  // left and right) are modifiers; Num Lock, Delete and the rest are not.
  const struct { int key; bool modifier; } keys[] = {
      {kKeyShiftL, true}, {kKeyShiftR, true}, {kKeyCtrlL, true}, {kKeyCtrlR, true},
      {kKeyAltL, true},   {kKeyAltR, true},   {kKeySuperL, true}, {kKeySuperR, true},
      {kKeyInsert, false}, {109, false}, {111, false}, {120, false},
  };
  for (const auto& k : keys) {
    deFault(s);
    s.prefix = NumericPrefix{};
    specialkeybo(s, kKeyUp);  // waiting for the navigation step
    type("12.5");
    specialkeybo(s, k.key);
    EXPECT_EQ(s.input.clefs[0], k.modifier ? kKeyUp : k.key) << k.key;
    type("S");
    EXPECT_DOUBLE_EQ(s.view.speed, k.modifier ? 12.5 : 0.0204) << k.key;  // else S steps by 2 %
  }
  // "-1.5Q" as typed on a keyboard: Shift is pressed for the Q and is
  // reported before it.
  deFault(s);
  s.prefix = NumericPrefix{};
  type("-1.5");
  specialkeybo(s, kKeyShiftL);
  type("Q");
  EXPECT_DOUBLE_EQ(s.view.torq, -1.5);
}

// Reads one of the parameters the keys s S q Q i I change.
struct RangeCase {
  const char* what;
  char key;
  int presses;
  double ViewParams::*param;
  double end;          // where the presses must stop
  char back;           // the opposite key
  double factor;       // its step, relative
  double firstBack[2]; // the first two values it gives
};

TEST_F(KeyboardTest, HeldKeysStopAtTheEndsOfTheirRangesAndComeBack) {
  const RangeCase cases[] = {
      {"Q", 'Q', 50000, &ViewParams::torq, kMaxRate, 'q', 0.98, {980000, 960000}},
      {"q", 'q', 50000, &ViewParams::torq, kMinRate, 'Q', 1.02, {1.02e-6, 1.04e-6}},
      {"S", 'S', 50000, &ViewParams::speed, kMaxRate, 's', 0.98, {980000, 960000}},
      {"s", 's', 50000, &ViewParams::speed, kMinRate, 'S', 1.02, {1.02e-6, 1.04e-6}},
      {"i", 'i', 20000, &ViewParams::zoom, kMaxZoom, 'I', 1 / 1.1, {90, 90 / 1.1}},
      {"I", 'I', 20000, &ViewParams::zoom, kMinZoom, 'i', 1.1, {1.1e-3, 1.21e-3}},
  };
  for (const auto& c : cases) {
    deFault(s);
    type(std::string(c.presses, c.key));
    double& v = s.view.*c.param;
    EXPECT_DOUBLE_EQ(v, c.end) << c.what;
    type(std::string(1, c.back));
    EXPECT_NEAR(v, c.firstBack[0], 1e-12 * c.firstBack[0]) << c.what;
    type(std::string(1, c.back));
    EXPECT_NEAR(v, c.firstBack[1], 1e-12 * c.firstBack[1]) << c.what;
    // Every further press keeps stepping by the factor, to within the
    // rounding to three significant digits of s S q Q.
    for (int i = 0; i < 100; ++i) {
      const double before = v;
      type(std::string(1, c.back));
      EXPECT_NEAR(v / before, c.factor, 0.006) << c.what << " press " << i;
    }
  }
}

TEST_F(KeyboardTest, TypedValuesAreHeldInRangeWithTheirSign) {
  const struct { const char* keys; double ViewParams::*param; double value; char next; double afterNext; } cases[] = {
      {"999999999S", &ViewParams::speed, 1e6, 's', 980000},
      {"-999999999Q", &ViewParams::torq, -1e6, 'Q', -1e6},  // 2 % more would pass -1e6
      {"-999999999Q", &ViewParams::torq, -1e6, 'q', -980000},
      {".0000001S", &ViewParams::speed, 1e-6, 'S', 1.02e-6},
      {"-.00000001q", &ViewParams::torq, -1e-6, 'q', -1e-6},
      {"0S", &ViewParams::speed, 0, 'S', 0},  // 0 is harmless and stays
      {"1000000s", &ViewParams::speed, 1e6, 'S', 1e6},
      {"12q", &ViewParams::torq, 12, 'Q', 12.2},
  };
  for (const auto& c : cases) {
    deFault(s);
    s.prefix = NumericPrefix{};
    type(c.keys);
    EXPECT_DOUBLE_EQ(s.view.*c.param, c.value) << c.keys;
    type(std::string(1, c.next));
    EXPECT_DOUBLE_EQ(s.view.*c.param, c.afterNext) << c.keys << c.next;
  }
}

TEST(KeyboardRanges, ZoomRangeKeepsTheTransformBox) {
  ViewParams v{};
  for (double zoom : {kMinZoom, kMaxZoom})
    for (double asp : {1.0 / 3000, 0.75, 1.0, 4.0 / 3, 3000.0}) {
      v.zoom = zoom;
      EXPECT_TRUE(orthoBoxValid(transformBox(v, asp))) << zoom << " " << asp;
    }
  EXPECT_DOUBLE_EQ(clampZoom(std::nan("")), kMinZoom);
  EXPECT_DOUBLE_EQ(clampZoom(0), kMinZoom);
  EXPECT_DOUBLE_EQ(clampZoom(100), kMaxZoom);
}

// A pinch hands over any ratio the page measures: only positive finite
// factors scale, and the result stays where the keys keep zoom.
TEST(KeyboardRanges, ScaleZoomKeepsTheKeysRangeAndRefusesBadFactors) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct { double zoom, factor, expected; } cases[] = {
      {2.0, 0.5, 1.0},
      {2.0, 1.5, 3.0},
      {2.0, 1.0, 2.0},
      {kMinZoom, 0.5, kMinZoom},  // at a limit, further pinching stops there
      {50.0, 4.0, kMaxZoom},
      {2.0, 1e-300, kMinZoom},  // the product underflows toward 0, still clamped
      {2.0, 0.0, 2.0},
      {2.0, -2.0, 2.0},
      {2.0, std::nan(""), 2.0},
      {2.0, inf, 2.0},
      {2.0, -inf, 2.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(scaleZoom(c.zoom, c.factor), c.expected) << c.zoom << " x " << c.factor;
}

TEST_F(KeyboardTest, CyclesStepForwardAndBack) {
  const struct { char key; int* var; int expected[3]; } cases[] = {
      {'w', &s.flags.msg, {2, 0, 1}},
      {'W', &s.flags.msg, {0, 2, 1}},
      {'L', &s.flags.linewidth, {1, 0, 7}},  // eight widths, 1 to 8 pixels
  };
  for (const auto& c : cases)
    for (int e : c.expected) {
      type(std::string(1, c.key));
      EXPECT_EQ(*c.var, e) << c.key;
    }
  type("llll");
  EXPECT_EQ(s.flags.linewidth, 3);
}

TEST_F(KeyboardTest, EveryToggleKeyFlipsItsFlagTwice) {
  const struct { char key; int Flags::*flag; } toggles[] = {
      {'v', &Flags::binoc},        {' ', &Flags::mode},          {'h', &Flags::morph},
      {'b', &Flags::friz},         {'t', &Flags::stars},         {'1', &Flags::drawf},
      {'2', &Flags::drawg},        {'3', &Flags::drawfg},        {'4', &Flags::drawfhat},
      {'5', &Flags::drawghat},     {'6', &Flags::drawfghat},     {'7', &Flags::drawfhatghat},
      {'8', &Flags::drawcontrol},  {'9', &Flags::drawcoord},     {'0', &Flags::drawcoordtopright},
      {'c', &Flags::scaleconvolution}, {'d', &Flags::background},
      {'x', &Flags::shadows},      {'a', &Flags::scalePerCurve}, {'k', &Flags::contrast},
  };
  for (const auto& t : toggles) {
    const int before = s.flags.*t.flag;
    type(std::string(1, t.key));
    EXPECT_EQ(s.flags.*t.flag, 1 - before) << t.key;
    type(std::string(1, t.key));
    EXPECT_EQ(s.flags.*t.flag, before) << t.key;
  }
}

TEST_F(KeyboardTest, UpperCaseLettersWithoutCommandChangeNothingButThePrefix) {
  const Flags before = s.flags;
  type("5");
  type("VHBTCDJK");  // F and G go to the previous shape
  EXPECT_EQ(s.prefix.hasnumber, 0);
  EXPECT_EQ(std::memcmp(&before.selectF, &s.flags.selectF, sizeof(int) * 2), 0);
  EXPECT_EQ(s.flags.binoc, before.binoc);
  EXPECT_EQ(s.flags.morph, before.morph);
  EXPECT_EQ(s.flags.friz, before.friz);
  EXPECT_EQ(s.flags.stars, before.stars);
  EXPECT_EQ(s.flags.scaleconvolution, before.scaleconvolution);
  EXPECT_EQ(s.flags.background, before.background);
  EXPECT_EQ(s.flags.drawghat, 1 - before.drawghat);  // from the '5'
}

TEST_F(KeyboardTest, ShapeKeysCycleAndRecompute) {
  type("g");
  EXPECT_EQ(s.flags.selectG, 1);
  EXPECT_NEAR(s.an.funcG[60].value, 1.0, 1e-15);             // bell centred at 4
  EXPECT_NEAR(s.ctl.controlG[6].value, s.an.funcG[60].value, 0);  // control points rederived
  type("g");
  EXPECT_DOUBLE_EQ(s.an.funcG[120].value, 36.0);
  EXPECT_NEAR(s.an.funcFhatGhat[60].re, 4.0 * s.an.funcGhat[60].re, 1e-9);
  type(std::string(static_cast<std::size_t>(shapeCount() - 2), 'g'));  // round to the first shape
  EXPECT_EQ(s.flags.selectG, 0);
  EXPECT_DOUBLE_EQ(s.an.funcG[120].value, 1.0);
  type(std::string(static_cast<std::size_t>(shapeCount()), 'f'));
  EXPECT_EQ(s.flags.selectF, 0);
}

TEST_F(KeyboardTest, CreepZoomAndReset) {
  type("mmM");
  EXPECT_EQ(tForCreep(s.view.creep), StepWidth);  // two samples on, one back
  type("iI");
  EXPECT_NEAR(s.view.zoom, 2.1, 1e-12);
  type("i4b");
  type("z");
  EXPECT_DOUBLE_EQ(s.view.zoom, 2.1);
  EXPECT_EQ(s.flags.drawfhat, 0);
  EXPECT_EQ(s.flags.friz, 1);
  EXPECT_DOUBLE_EQ(s.view.creep, 0);
}

TEST_F(KeyboardTest, LatchesAndEscape) {
  EXPECT_EQ(keyboard(s, '='), KeyOutcome::Continue);
  EXPECT_EQ(getbutton(s, '='), 1);
  EXPECT_EQ(getbutton(s, '='), 0);  // read clears
  keyboard(s, 0xbd);                // a key code above 127 latches modulo 128
  EXPECT_EQ(s.input.clefs[0xbd & 0x7f], 1);
  const double speed = s.view.speed;
  type("5");
  EXPECT_EQ(keyboard(s, kEsc), KeyOutcome::Quit);
  EXPECT_EQ(s.prefix.hasnumber, 1);  // ESC does nothing else
  EXPECT_DOUBLE_EQ(s.view.speed, speed);
}

TEST(KeyboardGetnumber, DefaultAndDivisor) {
  NumericPrefix p;
  EXPECT_DOUBLE_EQ(getnumber(p, 7.5), 7.5);
  p = {125, 10, -1, 1};
  EXPECT_DOUBLE_EQ(getnumber(p, 0), -12.5);
  p = {125, 0, 0, 1};
  EXPECT_DOUBLE_EQ(getnumber(p, 0), 125);
}

TEST(KeyboardSpecial, FunctionKeysStepTheTorusSweep) {
  AppState s;
  deFault(s);
  specialkeybo(s, kKeyF2);
  specialkeybo(s, kKeyF2);
  specialkeybo(s, kKeyF1);
  EXPECT_EQ(s.torus.sweep, 1);
  EXPECT_EQ(s.input.clefs[0], kKeyF1);
}

}  // namespace
