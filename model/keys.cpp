// The key table's rows, its lookups and the help lines made from it.
#include "model/keys.h"

#include "analysis/shapes.h"

namespace {

// Every key, in the order of the help screen.
constexpr KeyRow kKeyRows[] = {
    {kEsc, KeyCommand::Quit, "quit"},
    {'1', KeyCommand::StepFlag, "show F, G, the panel; *: convolution / correlation", &Flags::drawf},
    {'2', KeyCommand::StepFlag, nullptr, &Flags::drawg},
    {'3', KeyCommand::StepFlag, nullptr, &Flags::drawfg},
    {'*', KeyCommand::NextTheorem},
    {'y', KeyCommand::StepFlag, "show the integrand F(τ)·G(t-τ) in the slate, its area shaded", &Flags::drawintegrand},
    {'4', KeyCommand::StepFlag, "show F^, G^, (F*G)^, F^·G^ (white, magenta, green, orange)", &Flags::drawfhat},
    {'5', KeyCommand::StepFlag, nullptr, &Flags::drawghat},
    {'6', KeyCommand::StepFlag, nullptr, &Flags::drawfghat},
    {'7', KeyCommand::StepFlag, nullptr, &Flags::drawfhatghat},
    {'8', KeyCommand::StepFlag, "control cubes in the slate, for dragging", &Flags::drawcontrol},
    {'9', KeyCommand::StepFlag, "axes of the 3D view, of the slate and panel, with ticks", &Flags::drawcoord},
    {'0', KeyCommand::StepFlag, nullptr, &Flags::drawcoordtopright},
    {'f', KeyCommand::NextShapeF, "next, previous shape of F, G: {shapes}"},
    {'g', KeyCommand::NextShapeG},
    {'F', KeyCommand::PreviousShapeF},
    {'G', KeyCommand::PreviousShapeG},
    {'m', KeyCommand::SlideForward, "slide a sample on / back, filling in F*G; 4m: to t = 4"},
    {'M', KeyCommand::SlideBackward},
    {'[', KeyCommand::ShiftGLeft, "shift G, F a sample left / right (0.5]: 15); D: draw mode"},
    {']', KeyCommand::ShiftGRight},
    {'{', KeyCommand::ShiftFLeft},
    {'}', KeyCommand::ShiftFRight},
    {'D', KeyCommand::StepFlag, nullptr, &Flags::drawmode, ""},
    {'p', KeyCommand::PlayPause, "play / pause the slide; slower / faster"},
    {'<', KeyCommand::PlaybackSlower},
    {'>', KeyCommand::PlaybackFaster},
    {'x', KeyCommand::StepFlag, "shadows; scale per curve; magnitude view |X| (no phase)", &Flags::shadows},
    {'a', KeyCommand::StepFlag, nullptr, &Flags::scalePerCurve},
    {'|', KeyCommand::StepFlag, nullptr, &Flags::magnitude},
    {'c', KeyCommand::StepFlag, "convolution panel: refit every frame or keep the scale", &Flags::scaleconvolution},
    {'v', KeyCommand::StepFlag, "binocular view; turn mode / fly mode", &Flags::binoc},
    {' ', KeyCommand::StepFlag, nullptr, &Flags::mode},
    {'b', KeyCommand::StepFlag, "unfreeze rotations: the pointer turns the view", &Flags::friz},
    {'=', KeyCommand::Navigation, "navigation on / off"},
    {'s', KeyCommand::SpeedDown, "speed, turning rate down / up 2 %; 12.5S sets 12.5"},
    {'S', KeyCommand::SpeedUp},
    {'q', KeyCommand::TurnRateDown},
    {'Q', KeyCommand::TurnRateUp},
    {'.', KeyCommand::NumberPoint, nullptr, nullptr, ""},
    {'-', KeyCommand::NumberMinus, nullptr, nullptr, ""},
    {'i', KeyCommand::ZoomOut, "zoom out / in"},
    {'I', KeyCommand::ZoomIn},
    {'w', KeyCommand::StepFlag, "overlay: full, marker and rate, none; P: presentation", &Flags::msg},
    {'W', KeyCommand::StepFlagBack, nullptr, &Flags::msg},
    {'P', KeyCommand::StepFlag, nullptr, &Flags::present, ""},
    {'l', KeyCommand::StepFlag, "line width, 1 to 8 pixels, up / down", &Flags::linewidth},
    {'L', KeyCommand::StepFlagBack, nullptr, &Flags::linewidth},
    {'d', KeyCommand::StepFlag, "black / white background; high-contrast colours", &Flags::background},
    {'k', KeyCommand::StepFlag, nullptr, &Flags::contrast},
    {'e', KeyCommand::SaveFrame, "save the frame, the slide sweep: vexoskel-NNN.png, .gif"},
    {'E', KeyCommand::SaveSweep},
    {'t', KeyCommand::StepFlag, "stars", &Flags::stars},
    {'z', KeyCommand::ResetAll, "reset everything (u brings it back)"},
    {'Z', KeyCommand::ResetAll},
    {'r', KeyCommand::ResetView, "reset view: turn, zoom, speeds, mode / three-quarter view"},
    {'R', KeyCommand::ThreeQuarterView},  // from the three-quarter view back to the start view
    {'u', KeyCommand::Undo, "undo, redo the last edit (drag, shape, reset), 100 deep"},
    {'U', KeyCommand::Redo},
    {'o', KeyCommand::SaveState, "save the state to a new vexoskel-state-NNN.json"},
    {'n', KeyCommand::NextStep, "next, previous step; O lessons; C H X check, hint, clear"},
    {'N', KeyCommand::PreviousStep},
    {'O', KeyCommand::LessonPicker, nullptr, nullptr, ""},     // the words name O, C, H and X
    {'C', KeyCommand::CheckExercise, nullptr, nullptr, ""},
    {'H', KeyCommand::NextHint, nullptr, nullptr, ""},
    {'X', KeyCommand::ClearPrediction, nullptr, nullptr, ""},
    {'?', KeyCommand::Help, "help screen, until ? is pressed again; _: hide controls"},
    {'j', KeyCommand::Welcome, "welcome card: where to start (a lesson, an exercise)"},
    {'_', KeyCommand::StepFlag, nullptr, &Flags::strip, ""},
    {kKeyLeft, KeyCommand::MoveLeft, "move the view; PAGE_UP and PAGE_DOWN move it in depth", nullptr, "arrows"},
    {kKeyUp, KeyCommand::MoveUp, nullptr, nullptr, ""},
    {kKeyRight, KeyCommand::MoveRight, nullptr, nullptr, ""},
    {kKeyDown, KeyCommand::MoveDown, nullptr, nullptr, ""},
    {kKeyPageUp, KeyCommand::MoveNear, nullptr, nullptr, ""},
    {kKeyPageDown, KeyCommand::MoveFar, nullptr, nullptr, ""},
    {'h', KeyCommand::StepFlag, "torus model (not drawn): sequencer on / off, sweep", &Flags::morph},
    {kKeyF1, KeyCommand::SweepBack},
    {kKeyF2, KeyCommand::SweepOn},
};

}  // namespace

// The span views a constant table with static storage, so it and the row pointers that the lookups
// take from it by default stay valid for the whole run.
std::span<const KeyRow> keyRows() { return kKeyRows; }

// Scans the rows in order and compares the whole KeyCode, the special flag as well as the number:
// 'd' and kKeyLeft both have code 100 but find different rows. The pointer returned points into
// the caller's rows, so that table must outlive it.
const KeyRow* keyRow(KeyCode key, std::span<const KeyRow> rows) {
  for (const KeyRow& r : rows)
    if (r.key == key) return &r;
  return nullptr;
}

// Several rows can run one command and the first in table order wins, so ResetAll yields the 'z'
// row, not 'Z'. StepFlag is shared by many flags, so looking it up yields just the row of '1';
// telling flags apart takes the row's flag member.
const KeyRow* commandRow(KeyCommand command, std::span<const KeyRow> rows) {
  for (const KeyRow& r : rows)
    if (r.command == command) return &r;
  return nullptr;
}

std::string keyName(KeyCode key) {
  // Special keys are handled first because their codes overlap the characters': 100 is LEFT as a
  // special key and 'd' as a character.
  if (key.special) {
    switch (key.code) {
      case kKeyLeft: return "LEFT";
      case kKeyUp: return "UP";
      case kKeyRight: return "RIGHT";
      case kKeyDown: return "DOWN";
      case kKeyPageUp: return "PAGE_UP";
      case kKeyPageDown: return "PAGE_DOWN";
      case kKeyHome: return "HOME";
      case kKeyEnd: return "END";
      case kKeyInsert: return "INSERT";
      default: break;
    }
    // For function keys the code is the number itself, so code 5 becomes "F5". Codes outside 1..12
    // that the switch does not name, such as kKeyShiftL, come out as "special 112".
    std::string name = key.code >= kKeyF1 && key.code <= 12 ? "F" : "special ";
    return name.append(std::to_string(key.code));  // appended: GCC 12's -Wrestrict misfires on "lit" + string at -O3
  }
  // ESC and space are named before the range test below, which excludes both; without these lines
  // they would read "code 27" and "code 32".
  if (key.code == kEsc) return "ESC";
  if (key.code == ' ') return "space";
  // Printable ASCII, 33 to 126, stands for itself. DEL and bytes from 128 up fall through to a
  // form like "code 200", so a lone high byte never gets into the help's UTF-8 text.
  if (key.code > ' ' && key.code < 127) return std::string(1, static_cast<char>(key.code));
  std::string name = "code ";
  return name.append(std::to_string(key.code));
}

namespace {

// Help words as the help shows them: "{shapes}" stands for the built-in
// shapes' names in the order the keys step through them, so a new shape
// needs no edit here.
std::string helpWords(const char* words) {
  // Rows that share a line have null words, and a std::string must not be built from a null
  // pointer.
  std::string w = words != nullptr ? words : "";
  const std::string marker = "{shapes}";
  // Finds the first marker alone; a second one in the same words would stay as written.
  const std::size_t at = w.find(marker);
  if (at == std::string::npos) return w;
  std::string names;
  for (const ShapeRow& shape : shapeRows()) {
    // The separator goes in before each name but the first, so the list has no trailing comma.
    if (!names.empty()) names += ", ";
    names += shape.name;
  }
  // Swaps just the marker for the names, keeping the words on either side of it.
  return w.replace(at, marker.size(), names);
}

}  // namespace

// Makes one pass over the rows, with the last line in the list as the open one: a row with words
// opens a new line, and a row without adds its key to the open one. Row order therefore decides
// the grouping, and a row moved within the table can land its key in another line.
std::vector<HelpLine> helpLines(std::span<const KeyRow> rows) {
  std::vector<HelpLine> lines;
  for (const KeyRow& r : rows) {
    // The empty check gives a table whose first row has no words a line to add to; without it,
    // lines.back() below would be called on an empty vector.
    if (r.words != nullptr || lines.empty()) lines.push_back({"", helpWords(r.words)});
    // Null and empty names differ here: null falls back to keyName, while "" is kept and leaves
    // the key out of the column.
    const std::string name = r.name ? r.name : keyName(r.key);
    // Skips after the line has been opened, so an unlisted key's words would still be shown.
    if (name.empty()) continue;
    std::string& keys = lines.back().keys;
    // The rows '1', '2', '3' and '*' build up "1 2 3 *" beside the words of the first.
    if (!keys.empty()) keys += ' ';
    keys += name;
  }
  return lines;
}

const std::vector<HelpLine>& helpLines() {
  // The argument picks the overload that does the work, so this is no recursion. The static is
  // built on the first call, and later calls return a reference to the same vector.
  static const std::vector<HelpLine> lines = helpLines(kKeyRows);  // the table is constant: made once
  return lines;
}
