// The lecture overlay as data: the lesson's caption bar at the bottom of
// the window, the notice line above it and the help screen, as boxes and
// text lines in window pixels. GL-free; overlay/messages.h draws them with
// the overlay's glyph texture.
//
// Usage: lectureLayout(s.lecture, xwide, yhigh) gives panels in drawing
// order, each an opaque box and the lines of text on it. Text is laid out in
// the 9 x 15 cells of the overlay font and wrapped at spaces to the width
// it has. kHelpRows is the help screen's table, the same as the README's
// table of keys.
#pragma once

#include "model/lecture.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kTextW = 9;    // advance of one glyph, pixels
inline constexpr int kTextH = 15;   // height of a text line, pixels
inline constexpr int kTextDescent = 4;  // baseline above the bottom of its line
inline constexpr int kTextPad = 6;      // space between a box's edge and its text

// A filled rectangle, from the bottom left, in pixels.
struct TextBox {
  int x, y, w, h;
  float rgb[3];
};

// A line of text; (x, y) is the baseline origin of its first glyph.
struct PixelLine {
  int x, y;
  float rgb[3];
  std::string text;
};

// A box and the text on it.
struct TextPanel {
  TextBox box;
  std::vector<PixelLine> lines;
};

// Panels in drawing order, each one over the ones before.
struct LectureLayout {
  std::vector<TextPanel> panels;
};

struct HelpRow {
  const char* keys;   // the key or keys, as typed
  const char* words;  // what they do, in plain words
};

inline constexpr HelpRow kHelpRows[] = {
    {"ESC", "quit"},
    {"1 2 3", "show F, G, the convolution panel"},
    {"4 5 6 7", "show F^, G^, (F*G)^, F^.G^ (white, magenta, green, orange)"},
    {"8", "control cubes in the slate, for dragging"},
    {"9 0", "axes of the 3D view, axes of the slate"},
    {"f g", "next shape of F, of G: constant, bell, parabola, line"},
    {"m M", "slide G left / right and fill in the convolution"},
    {"p < >", "play / pause the slide; slower / faster"},
    {"x a", "shadows; scale per curve"},
    {"c", "convolution panel: refit every frame or keep the scale"},
    {"v", "binocular view"},
    {"space", "turn mode / fly mode"},
    {"b", "unfreeze rotations: the pointer turns the view"},
    {"=", "navigation on / off"},
    {"s S, q Q", "speed, turning rate down / up 2 %; 12.5S sets 12.5"},
    {"i I", "zoom out / in"},
    {"w W", "overlay: full, marker and rate only, none"},
    {"l L", "line width, 1 to 8 pixels, up / down"},
    {"d k", "black / white background; high-contrast colours"},
    {"e E", "save the frame, the slide sweep: vexoskel-NNN.png, .gif"},
    {"t", "stars"},
    {"z Z", "reset everything (u brings it back)"},
    {"r", "reset the view: turn, zoom, speed, turning rate, mode"},
    {"u U", "undo, redo the last edit (drag, shape, reset), 100 deep"},
    {"o", "save the state to a new vexoskel-state-NNN.json"},
    {"n N", "next, previous step of the lesson (--lesson)"},
    {"?", "this help screen, until ? is pressed again"},
    {"arrows", "move the view; PAGE_UP and PAGE_DOWN move it in depth"},
    {"h, F1 F2", "torus model (not drawn): sequencer on / off, sweep"},
};

// The note under the help table: the mouse.
inline constexpr const char* kHelpMouse =
    "Mouse: show the cubes (8), press on one to grab it, move up or down, press again to let go.";

// text cut into lines of at most maxChars at spaces (a longer word is cut
// where it must); an empty text gives no line, maxChars < 1 counts as 1.
std::vector<std::string> wrapText(std::string_view text, int maxChars);

// The caption bar of a lesson (none when bar.steps is 0); returns its height.
int lessonBarLayout(const LessonBar& bar, int xwide, int yhigh, LectureLayout& out);
// The notice in a box whose bottom is `bottom` pixels up; nothing when empty.
void noticeLayout(const Notice& n, int xwide, int yhigh, int bottom, LectureLayout& out);
// The help screen covering the whole window, the table in as many columns
// as it needs to fit (at most three); rows that still do not fit are left out.
void helpLayout(int xwide, int yhigh, LectureLayout& out);

// All of it, in drawing order: bar, help, notice.
LectureLayout lectureLayout(const LectureView& v, int xwide, int yhigh);
// The same for text magnified k times (overlayTextScale): laid out in a
// window k times smaller, then every box and line position multiplied by
// k, so the text keeps its room at any size.
LectureLayout lectureLayout(const LectureView& v, int xwide, int yhigh, double k);
