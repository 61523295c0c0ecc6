// The control strip: a band of buttons along the bottom of the window that
// run what the keys run, for a lecturer at a projector or a student on a
// phone. One table of controls (kControlRows) names for each control the
// key-table command (and flag) it runs, so a press goes through the same
// key as the keyboard and gives the same state; the slider sets the slide
// as the pointer's scrub does.
//
// GL-free: stripLayout places the controls from the window's size, its
// device pixels per CSS pixel and whether the last press was a finger
// (targets of 44 CSS px on touch, 24 px with a mouse), wrapping onto more
// rows when one does not fit; controlAt finds the control under a point;
// controlText, controlState and controlTip give what each one shows. A
// control is as wide as the widest text it can show (controlLabels: every
// shape's name for the shape buttons, play and pause, the largest t and
// step count), so a longer shape name widens its button by itself. The
// drawing is overlay/control_strip_gl.cpp.
//
// Tests and tools find a control by its label (stripControlNamed("undo")),
// never by its place in the table.
//
// Usage:
//   const StripLayout lay = stripLayout(stripView(s));
//   if (int i = controlAt(lay, x, y); i >= 0) typeKey(controlKey(*lay.controls[i].row));
//   reserve stripBand(stripView(s)) pixels at the bottom for the strip.
#pragma once

#include "model/keys.h"
#include "model/label_placement.h"
#include "model/state.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ControlKind {
  Button,  // a press types the row's key
  Slider,  // a press or drag sets the slide position; its key steps it
  Text,    // shows a value, takes no press
};

// What a control shows besides a fixed label.
// Side: a curve's flag whose name is the theorem's (curveLabel, model/curves.h;
// its label is the convolution's, its width the widest theorem's);
// Theorem: the theorem's name (theorems/theorem_table.h).
enum class ControlShows { Label, PlayPause, SlideT, ShapeF, ShapeG, LessonStep, ShowStrip, Side, Theorem };

struct ControlRow {
  ControlKind kind;
  KeyCommand command;             // the key-table command its press runs (a Text row: unused)
  int Flags::*flag;               // StepFlag's flag, or nullptr
  const char* label;              // its name, and the text it shows when it shows no value (UTF-8)
  const char* tip;                // the tooltip's words, before the key's name
  ControlShows shows = ControlShows::Label;
  bool lessonOnly = false;        // shown only while a lesson is open
  bool exerciseOnly = false;      // shown only while an exercise asks for a prediction
  bool repeats = false;           // held down, it types its key again and again (model/held_press.h)
};

// Every control, in the order of the strip. The last row is the button a
// hidden strip keeps, to bring it back.
inline constexpr ControlRow kControlRows[] = {
    {ControlKind::Button, KeyCommand::PlayPause, nullptr, "pause", "play / pause the slide", ControlShows::PlayPause},
    {ControlKind::Button, KeyCommand::SlideBackward, nullptr, "<", "step the slide one sample back"},
    {ControlKind::Slider, KeyCommand::SlideForward, nullptr, "slide", "drag to move the slide; one sample on:", ControlShows::SlideT},
    {ControlKind::Button, KeyCommand::SlideForward, nullptr, ">", "step the slide one sample on"},
    {ControlKind::Button, KeyCommand::PreviousShapeF, nullptr, "<F", "give F its previous shape"},
    {ControlKind::Button, KeyCommand::NextShapeF, nullptr, "F:shape>", "give F its next shape", ControlShows::ShapeF},
    {ControlKind::Button, KeyCommand::PreviousShapeG, nullptr, "<G", "give G its previous shape"},
    {ControlKind::Button, KeyCommand::NextShapeG, nullptr, "G:shape>", "give G its next shape", ControlShows::ShapeG},
    // Shifts by a sample, again and again while held.
    {ControlKind::Button, KeyCommand::ShiftFLeft, nullptr, "F<<", "shift F a sample left", ControlShows::Label, false, false, true},
    {ControlKind::Button, KeyCommand::ShiftFRight, nullptr, "F>>", "shift F a sample right", ControlShows::Label, false, false, true},
    {ControlKind::Button, KeyCommand::ShiftGLeft, nullptr, "G<<", "shift G a sample left", ControlShows::Label, false, false, true},
    {ControlKind::Button, KeyCommand::ShiftGRight, nullptr, "G>>", "shift G a sample right", ControlShows::Label, false, false, true},
    {ControlKind::Button, KeyCommand::NextTheorem, nullptr, "convolution", "switch between convolution and correlation", ControlShows::Theorem},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::drawfhat, "F^", "show F^"},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::drawghat, "G^", "show G^"},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::drawfghat, "(F*G)^", "show (F*G)^ or (F#G)^", ControlShows::Side},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::drawfhatghat, "F^·G^", "show F^·G^ or conj(F^)·G^", ControlShows::Side},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::shadows, "shadows", "show the spectra's shadows"},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::magnitude, "|X|", "show the magnitudes |X| flat"},
    {ControlKind::Button, KeyCommand::ThreeQuarterView, nullptr, "3/4", "turn to the three-quarter view and back"},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::drawmode, "draw", "draw F or G with the pointer"},
    {ControlKind::Button, KeyCommand::Undo, nullptr, "undo", "undo the last edit"},
    {ControlKind::Button, KeyCommand::Redo, nullptr, "redo", "redo the edit undone"},
    {ControlKind::Button, KeyCommand::PreviousStep, nullptr, "<step", "go back a step of the lesson", ControlShows::Label, true},
    {ControlKind::Text, KeyCommand::NextStep, nullptr, "step", "the lesson's step", ControlShows::LessonStep, true},
    {ControlKind::Button, KeyCommand::NextStep, nullptr, "step>", "go on to the lesson's next step", ControlShows::Label, true},
    {ControlKind::Button, KeyCommand::CheckExercise, nullptr, "check", "check the prediction", ControlShows::Label, false, true},
    {ControlKind::Button, KeyCommand::NextHint, nullptr, "hint", "show one more hint", ControlShows::Label, false, true},
    {ControlKind::Button, KeyCommand::ClearPrediction, nullptr, "clear", "clear the prediction, try again", ControlShows::Label, false, true},
    {ControlKind::Button, KeyCommand::LessonPicker, nullptr, "lessons", "open the list of lessons and exercises"},
    {ControlKind::Button, KeyCommand::Help, nullptr, "?", "show the help screen"},
    // The lecturer's tools.
    {ControlKind::Button, KeyCommand::SaveFrame, nullptr, "figure", "save a figure (PNG)"},
    {ControlKind::Button, KeyCommand::SaveSweep, nullptr, "GIF", "save the slide's sweep as an animation (GIF)"},
    {ControlKind::Button, KeyCommand::SaveState, nullptr, "link", "save the state and copy its link"},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::present, "present", "turn the presentation view on / off"},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::strip, "hide", "hide the controls"},
    {ControlKind::Button, KeyCommand::StepFlag, &Flags::strip, "controls", "show the controls", ControlShows::ShowStrip},
};

// What the layout needs to know about the window.
struct StripView {
  int xwide = 0, yhigh = 0;   // window size in device pixels
  double pixelRatio = 1;      // device pixels per CSS pixel
  bool touch = false;         // the last press was a finger
  bool lessonOpen = false;    // the lesson's controls show
  bool exercise = false;      // an exercise's controls show
  bool shown = true;          // the strip is shown (flag strip), else only its "controls" button
};
// The view of a state's window (its input and flags).
StripView stripView(const AppState& s);

struct PlacedControl {
  const ControlRow* row;
  PixelBox box;  // window pixels, origin bottom left
};

struct StripLayout {
  std::vector<PlacedControl> controls;
  double band = 0;       // height of the band along the bottom (0 when the strip is hidden)
  double textScale = 1;  // magnification of the glyphs its text is drawn with
  double target = 24;    // the least width and height of a control, in device pixels
};

// Least size of a control: 44 CSS pixels on touch, 24 with a mouse.
double minimumTarget(double pixelRatio, bool touch);
// Magnification of a control's text: the overlay's at this window size,
// and never under one glyph cell per CSS pixel (the welcome card's too).
double controlTextScale(int xwide, int yhigh, double pixelRatio);
// The strip's controls in the window: rows from the top of the band down,
// each control at least minimumTarget wide and high, none overlapping, none
// outside the window (a control wider than the window is cut to it).
StripLayout stripLayout(const StripView& v);
// Height in pixels of the band the strip takes at the bottom of the window;
// 0 when it is hidden or the window is empty.
double stripBand(const StripView& v);
// The index in lay.controls of the control under (x, y), window pixels from
// the bottom left; -1 over none (a Text row is no control).
int controlAt(const StripLayout& lay, double x, double y);

// The row labelled `name`, or nullptr.
const ControlRow* stripControlNamed(std::string_view name);
// The control of the row labelled `name` in a layout, or nullptr when the
// layout leaves it out.
const PlacedControl* placedControlNamed(const StripLayout& lay, std::string_view name);

// Every text the row's control can show, the widest among them: a Label
// row's label; play and pause; the slide's t at 0 and at its end (no t
// between is wider); "F:" or "G:" with each built-in shape's name and
// "custom"; the lesson's step counter at kMaxLessonSteps (model/lecture.h).
std::vector<std::string> controlLabels(const ControlRow& row);
// The width in glyphs of the widest of controlLabels, which the layout
// makes room for.
int controlGlyphs(const ControlRow& row);

// The key the press of a row types (the key table's row for its command and
// flag); 0 for a Text row.
unsigned char controlKey(const ControlRow& row);
// The text a control shows now.
std::string controlText(const AppState& s, const ControlRow& row);
enum class ControlState { Off, On, Disabled };
// On for a flag that is on, a playing slide, the three-quarter view; Disabled
// for undo and redo with nothing to undo or redo.
ControlState controlState(const AppState& s, const ControlRow& row);
// The tooltip: its words and the key, "play / pause the slide (p)".
std::string controlTip(const ControlRow& row);
// The slider's value for a pointer at x, clamped to 0 .. kSlideEnd.
double sliderT(const PixelBox& box, double x);
// The tooltip's box for text of `glyphs` glyphs over the control at box:
// above it, inside the window.
PixelBox tipBox(const PixelBox& box, int glyphs, double textScale, int xwide, int yhigh);

// The strip's colours in a palette: the band, a control's face, a control
// that is on, its text, and the text of a disabled one.
struct StripColours {
  Rgb band, face, on, text, dim;
};
StripColours stripColours(PaletteMode mode);
