// The lecture overlay as data: the lesson's caption bar at the bottom of
// the window, the notice line above it and the help screen, as boxes and
// text lines in window pixels. GL-free; overlay/messages.h draws them with
// the overlay's glyph texture.
//
// Usage: lectureLayout(s.lecture, xwide, yhigh) gives panels in drawing
// order, each an opaque box and the lines of text on it. Text is laid out in
// the 9 x 15 cells of the overlay font and wrapped at spaces to the width
// it has. The help screen shows the help lines of the key table
// (model/keys.h: helpLines), the same as the README's table of keys.
// Every text's placeholders ({next}, {check}, ...) are filled with the
// words of the device given (model/device_words.h) as it is laid out.
#pragma once

#include "model/device_words.h"
#include "model/keys.h"
#include "model/lecture.h"

#include <span>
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
  int bar = 0;  // pixels the lesson's caption bar takes at its bottom, as lessonBarHeight gives them
  int barPages = 1;  // pages of the caption bar (LessonBar::page picks the one shown)
};

// text cut into lines of at most maxChars at spaces (a longer word is cut
// where it must); an empty text gives no line, maxChars < 1 counts as 1.
std::vector<std::string> wrapText(std::string_view text, int maxChars);

// The caption bar of a lesson, with the lines `extra` under the caption
// (none when bar.steps is 0 and there are no extra lines); returns its height.
// The bar takes at most 1 / kBarShare of yhigh (the panels stand above it):
// a longer text is paged, never cut (out.barPages; bar.page is the one
// shown, clamped to the last): the heading keeps one line, ending in the
// page ("1/2 >") at the bar's right, the last extra line (what to do, or the
// score) stays at the foot of every page while a line fits beside it, and
// the caption's and the hints' lines fill the pages in between, each page
// as high as a full one. A press on the bar turns the page.
inline constexpr int kBarShare = 3;
int lessonBarLayout(const LessonBar& bar, int xwide, int yhigh, LectureLayout& out,
                    std::span<const std::string> extra = {}, Device device = Device::Keyboard);
// The height of the bar as lectureLayout lays it out for text magnified k
// times above a band `bottom` pixels high (0 when there is no bar): the
// pixels above the band the frame keeps from the panels.
int lessonBarHeight(const LessonBar& bar, std::span<const std::string> extra, int xwide, int yhigh, double k,
                    int bottom, Device device = Device::Keyboard);
// The number of pages of that bar.
int lessonBarPages(const LessonBar& bar, std::span<const std::string> extra, int xwide, int yhigh, double k,
                   int bottom, Device device = Device::Keyboard);
// The notice in a box whose bottom is `bottom` pixels up; nothing when empty.
void noticeLayout(const Notice& n, int xwide, int yhigh, int bottom, LectureLayout& out,
                  Device device = Device::Keyboard);
// The help screen covering the whole window: the lines `rows` in as few
// columns as hold them all; when the most usable columns do not, in pages,
// of which `page` is shown (clamped to the last) with a footer naming it.
// Every line is on some page. Returns the number of pages: 1 when all fits,
// or when the window has no room for a single line under the title.
int helpLayout(int xwide, int yhigh, LectureLayout& out, std::span<const HelpLine> rows = helpLines(), int page = 0,
               Device device = Device::Keyboard);
// The pages of the help screen in a window for text magnified k times, as
// lectureLayout lays them out.
int helpPageCount(int xwide, int yhigh, double k, Device device = Device::Keyboard);

// The lesson picker covering the whole window: a title line, then one row
// per entry ("3  box-box  A box with a box, 4 steps, exercise"; a start-here
// entry's title begins "start here: "), each row a
// panel of its own whose box is where a press chooses it. Rows are at
// least kPickerRowHeight pixels tall; those that do not fit are left out,
// with a last line saying how many. Returns the number of rows shown.
inline constexpr int kPickerRowHeight = 2 * kTextH;
int pickerLayout(const LessonPicker& p, int xwide, int yhigh, LectureLayout& out, Device device = Device::Keyboard);
// The entry (from 0) whose row holds window pixel (x, y from the top) in
// the picker as lectureLayout lays it out for text magnified k times; -1 for none.
// Over the control strip's band, yhigh is the window's height less the band.
int pickerRowAt(const LessonPicker& p, int xwide, int yhigh, double k, int x, int y,
                Device device = Device::Keyboard);

// All of it, in drawing order: bar, help, picker, notice. `extra` are lines
// the bar shows under the caption (an exercise's hints and score).
LectureLayout lectureLayout(const LectureView& v, int xwide, int yhigh);
LectureLayout lectureLayout(const LectureView& v, std::span<const std::string> extra, int xwide, int yhigh, double k,
                            Device device = Device::Keyboard);
// The same for text magnified k times (overlayTextScale): laid out in a
// window k times smaller, then every box and line position multiplied by
// k, so the text keeps its room at any size.
LectureLayout lectureLayout(const LectureView& v, int xwide, int yhigh, double k);
// The same above a band `bottom` pixels high (the control strip): laid out
// in the window's part over it, then moved up by it.
LectureLayout lectureLayout(const LectureView& v, int xwide, int yhigh, double k, int bottom);
LectureLayout lectureLayout(const LectureView& v, std::span<const std::string> extra, int xwide, int yhigh, double k,
                            int bottom, Device device = Device::Keyboard);
