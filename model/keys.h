// The key table: one row per key of the program, with what it does (a
// command id), the help line it shows in and the words of that line. The
// keyboard, the navigation step, the shell's own keys, the help screen and
// the README's and the page's tables of keys all read it.
//
// Each layer handles the commands it owns and passes over the others:
// input/keyboard.cpp runs the flag and view commands when the key is typed,
// the navigation step reads the latched arrow and page keys (Move*), the
// shell (app/lecture_keys.cpp) runs SaveState, NextStep, PreviousStep and
// Help, and the latched commands (Navigation, SaveFrame, SaveSweep) are
// taken by the frame and the exports with takeLatch (input/keyboard.h).
//
// Help lines: a row with words starts a line; the rows after it with
// words == nullptr share it, and the line's keys column lists their names
// in table order, joined with spaces.
//
// Usage:
//   if (const KeyRow* r = keyRow(KeyCode(key))) switch (r->command) { ... }
//   for (const HelpLine& l : helpLines()) std::cout << l.keys << " " << l.words;
#pragma once

#include "model/state.h"

#include <span>
#include <string>
#include <vector>

inline constexpr unsigned char kEsc = 27;

// GLUT special-key codes the program uses (the values GLUT reports).
enum SpecialKey : int {
  kKeyF1 = 1, kKeyF2 = 2,
  kKeyLeft = 100, kKeyUp = 101, kKeyRight = 102, kKeyDown = 103,
  kKeyPageUp = 104, kKeyPageDown = 105, kKeyHome = 106, kKeyEnd = 107, kKeyInsert = 108,
  kKeyShiftL = 112, kKeyShiftR = 113, kKeyCtrlL = 114, kKeyCtrlR = 115,
  kKeyAltL = 116, kKeyAltR = 117, kKeySuperL = 118, kKeySuperR = 119,
};

// A character key (as GLUT's keyboard callback gives it) or a special key.
struct KeyCode {
  bool special = false;
  int code = 0;
  constexpr KeyCode() = default;
  constexpr KeyCode(char c) : code(static_cast<unsigned char>(c)) {}  // implicit, so rows name characters plainly
  constexpr KeyCode(unsigned char c) : code(c) {}
  constexpr KeyCode(SpecialKey k) : special(true), code(k) {}
  friend constexpr bool operator==(KeyCode, KeyCode) = default;
};

// A special key by the code GLUT reports.
constexpr KeyCode specialKeyCode(int code) {
  KeyCode k;
  k.special = true;
  k.code = code;
  return k;
}

enum class KeyCommand {
  Quit,               // end the program (ESC)
  StepFlag,           // the row's flag: a toggle flips, a cycle steps forward
  StepFlagBack,       // the row's flag, a cycle stepped backward
  NextShapeF, NextShapeG,
  PreviousShapeF, PreviousShapeG,
  SpeedDown, SpeedUp, TurnRateDown, TurnRateUp,
  SlideForward, SlideBackward,
  ShiftGLeft, ShiftGRight, ShiftFLeft, ShiftFRight,  // a sample, or a typed amount in units
  ResetAll, ResetView,
  ThreeQuarterView,   // the three-quarter view, or back to the start view from it
  ZoomOut, ZoomIn,
  PlayPause, PlaybackSlower, PlaybackFaster,
  Undo, Redo,
  NumberPoint, NumberMinus,  // parts of a typed number (digits are flag keys too)
  MoveLeft, MoveUp, MoveRight, MoveDown, MoveNear, MoveFar,  // latched; one navigation step each
  SweepBack, SweepOn,  // the torus model's sweep
  Navigation,          // latched: the idle pass turns navigation on or off
  SaveFrame, SaveSweep,                       // latched: the exports write a PNG, a GIF
  SaveState, NextStep, PreviousStep, Help,    // the shell's
  CheckExercise, NextHint, ClearPrediction,   // the exercise of a lesson step (model/exercise.h)
  LessonPicker,                               // the shell's: the list of shipped lessons
  NextTheorem,                                // the theorem taught (stepTheorem, model/commands.h)
  Welcome,                                    // the shell's: the welcome card (app/welcome.h)
};

struct KeyRow {
  KeyCode key;
  KeyCommand command;
  const char* words = nullptr;   // the words of the help line it starts; nullptr: it shares the line above;
                                 // "{shapes}" in them lists the built-in shapes (analysis/shapes.h)
  int Flags::*flag = nullptr;    // the flag of StepFlag and StepFlagBack
  const char* name = nullptr;    // how help writes the key; nullptr: keyName; "": not listed (the words say it)
};

// Every key, in the order of the help screen: the table's rows live in
// model/keys.cpp, so a change of a key's help words rebuilds that file alone.
std::span<const KeyRow> keyRows();

// The row of a key, or nullptr when the key does nothing of its own.
const KeyRow* keyRow(KeyCode key, std::span<const KeyRow> rows = keyRows());
// The first row running a command, or nullptr.
const KeyRow* commandRow(KeyCommand command, std::span<const KeyRow> rows = keyRows());
// How help writes a key: "ESC", "space", "F1", "PAGE_UP", or the character.
std::string keyName(KeyCode key);

// One line of the help screen: its keys column and its words.
struct HelpLine {
  std::string keys;
  std::string words;
  friend bool operator==(const HelpLine&, const HelpLine&) = default;
};
// The help lines of a key table (see the header note); a table whose first
// row has no words starts with a line of empty words.
std::vector<HelpLine> helpLines(std::span<const KeyRow> rows);
// The help lines of keyRows(), made once.
const std::vector<HelpLine>& helpLines();
