// The control strip's table, layout, hit test and the text and state each
// control shows.
#include "overlay/control_strip.h"
#include "analysis/work_counts.h"

#include "analysis/analysis.h"
#include "analysis/shapes.h"
#include "model/labels.h"
#include "model/slide.h"
#include "model/standard_views.h"
#include "overlay/overlay_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Whether a row takes part in a strip laid out for v.
bool rowShown(const ControlRow& r, const StripView& v) {
  // The button that brings the strip back and the rest of the table exclude each other: a hidden
  // strip lays out just the ShowStrip rows, a shown one all but those.
  if (r.shows == ControlShows::ShowStrip) return !v.shown;
  if (!v.shown) return false;
  return (!r.lessonOnly || v.lessonOpen) && (!r.exerciseOnly || v.exercise);
}

// The texts of the controls that show a value; controlText and
// controlLabels both build them here.
constexpr const char* kCustomShape = "custom";  // a function that is no built-in shape

const char* playText(bool playing) { return playing ? "pause" : "play"; }

std::string slideText(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "t = %.2f", t);
  return buf;
}

std::string stepText(int step, int steps) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "step %d of %d", step, steps);
  return buf;
}

std::string shapeText(ControlShows shows, const char* name) {
  // Whatever is not ShapeF is written as G, so callers pass one of the two shape values.
  return std::string(shows == ControlShows::ShapeF ? "F:" : "G:").append(name).append(">");
}

}  // namespace

StripView stripView(const AppState& s) {
  StripView v;
  v.xwide = s.input.xwide;
  v.yhigh = s.input.yhigh;
  // A ratio not yet known or not positive counts as 1, since sizes are multiplied by it.
  v.pixelRatio = s.input.pixelRatio > 0 ? s.input.pixelRatio : 1;
  v.touch = s.input.touchInput;
  v.lessonOpen = s.lecture.lesson.steps > 0;
  v.exercise = s.exercise.kind != 0;
  v.shown = s.flags.strip == 1;
  return v;
}

double minimumTarget(double pixelRatio, bool touch) {
  // Rounded up so that a target does not fall below its minimum: 24 at a ratio of 1.1 is 26.4 and
  // becomes 27. Ratios below 1 count as 1.
  return std::ceil((touch ? 44.0 : 24.0) * std::max(1.0, pixelRatio));
}

double controlTextScale(int xwide, int yhigh, double pixelRatio) {
  // As large as the overlay's at this size, and never smaller than 9 x 15 CSS pixels.
  return std::max(std::round(std::max(1.0, pixelRatio)), std::floor(overlayTextScale(xwide, yhigh)));
}

// Works in two passes: the first gives each shown row a width, the second breaks them into lines.
// Boxes come last because the y of the first line depends on how many lines there are. Target and
// text scale are set before the early return, so they hold even for a window without area.
StripLayout stripLayout(const StripView& v) {
  countWork(Work::StripLayout);
  StripLayout lay;
  const double ratio = std::max(1.0, v.pixelRatio);
  lay.target = minimumTarget(ratio, v.touch);
  lay.textScale = controlTextScale(v.xwide, v.yhigh, ratio);
  if (v.xwide <= 0 || v.yhigh <= 0) return lay;
  const double k = lay.textScale;
  const double pad = std::round(4 * k), gap = std::round(3 * ratio);
  const double high = std::max(lay.target, std::round(kLabelGlyphHeight * k + 2 * pad));
  const double room = v.xwide - 2 * gap;  // a row's width between the margins

  // Widths first, then rows: a control goes on the row while it fits.
  struct Item { const ControlRow* row; double w; int line; double x; };
  std::vector<Item> items;
  for (const ControlRow& r : kControlRows) {
    if (!rowShown(r, v)) continue;
    // The width is that of the longest text the control can show, not of the present one, so
    // neighbours do not move when a value changes.
    double w = std::max(lay.target, controlGlyphs(r) * kLabelGlyphWidth * k + 2 * pad);
    if (r.kind == ControlKind::Slider) w = std::max(w, 4 * lay.target);  // room to aim at a t
    items.push_back({&r, std::min(w, room), 0, 0});
  }
  int lines = 1;
  double x = gap;
  for (Item& it : items) {
    // The test x > gap keeps the first control of a line from wrapping and leaving an empty line
    // behind. With a window of 100, a gap of 3 and three controls 40 wide, the first two start at
    // 3 and 46; the third would run from 89 to 129, past 97, and opens a new line.
    if (x > gap && x + it.w > v.xwide - gap) {
      ++lines;
      x = gap;
    }
    it.line = lines - 1;
    it.x = x;
    x += it.w + gap;
  }
  const double band = lines * high + (lines + 1) * gap;
  for (const Item& it : items) {
    double y0 = band - (it.line + 1) * (high + gap);  // the first row at the top of the band
    double x0 = it.x;
    // Each control placed in this branch gets the same corner, so it relies on the table having a
    // single ShowStrip row.
    if (!v.shown) {  // the lone button sits in the bottom right corner
      x0 = v.xwide - gap - it.w;
      y0 = gap;
    }
    lay.controls.push_back({it.row, {x0, y0, x0 + it.w, y0 + high}});
  }
  // A hidden strip reports no band although its button is still placed, so callers must not take a
  // band of 0 to mean that there is nothing to hit.
  lay.band = v.shown ? band : 0;
  return lay;
}

// Runs the whole layout, and counts as one in the work counts; a caller that already holds a
// StripLayout can read its band instead.
double stripBand(const StripView& v) { return stripLayout(v).band; }

// Returns an index into lay.controls, which differs from the row's place in kControlRows once rows
// are left out. Boxes include their left and bottom edges but not the right and top ones, so a
// shared edge would belong to one control. Text rows are passed over, as they take no clicks.
int controlAt(const StripLayout& lay, double x, double y) {
  for (std::size_t i = 0; i < lay.controls.size(); ++i) {
    const PlacedControl& c = lay.controls[i];
    if (c.row->kind == ControlKind::Text) continue;
    if (x >= c.box.x0 && x < c.box.x1 && y >= c.box.y0 && y < c.box.y1) return static_cast<int>(i);
  }
  return -1;
}

// Compares with the fixed label of the table, not with the text on show, so a name keeps working
// while the control's value changes.
const ControlRow* stripControlNamed(std::string_view name) {
  for (const ControlRow& r : kControlRows)
    if (name == r.label) return &r;
  return nullptr;
}

// The pointer refers into lay and lasts no longer than its controls vector. A row left out of this
// layout gives null even if the table has it.
const PlacedControl* placedControlNamed(const StripLayout& lay, std::string_view name) {
  for (const PlacedControl& c : lay.controls)
    if (name == c.row->label) return &c;
  return nullptr;
}

// Gives the texts from which the width is taken. Where the values are numbers the two ends of the
// range stand for all between; where they are names each one is listed. controlText must build its
// texts with the same helpers, or a text could outgrow its box.
std::vector<std::string> controlLabels(const ControlRow& row) {
  switch (row.shows) {
    case ControlShows::PlayPause: return {playText(false), playText(true)};
    case ControlShows::SlideT: return {slideText(0), slideText(kSlideEnd)};  // t >= 0: more digits only as it grows
    case ControlShows::ShapeF:
    case ControlShows::ShapeG: {
      std::vector<std::string> out{shapeText(row.shows, kCustomShape)};
      for (const ShapeRow& shape : shapeRows()) out.push_back(shapeText(row.shows, shape.name));
      return out;
    }
    case ControlShows::LessonStep: return {stepText(1, 1), stepText(kMaxLessonSteps, kMaxLessonSteps)};
    case ControlShows::Side:  // a side of the theorem, as every theorem names it: the strip stays put when it changes
      // A flag without a curve falls through to the plain label, here and in controlText alike.
      if (const CurveRow* c = curveOfFlag(row.flag)) {
        std::vector<std::string> out;
        for (int i = 0; i < theoremCount(); ++i) out.push_back(curveLabel(*c, theoremRow(i)));
        return out;
      }
      break;
    case ControlShows::Theorem: {
      std::vector<std::string> out;
      for (int i = 0; i < theoremCount(); ++i) out.push_back(theoremRow(i).name);
      return out;
    }
    case ControlShows::Label:
    case ControlShows::ShowStrip: break;
  }
  return {row.label};
}

int controlGlyphs(const ControlRow& row) {
  int most = 0;
  for (const std::string& text : controlLabels(row)) most = std::max(most, glyphCount(text.c_str()));
  return most;
}

// The flag is compared along with the command because several rows can share a command and differ
// in the flag they act on. Special keys are skipped since their code is not a character; the first
// match in table order wins, and 0 means no key.
unsigned char controlKey(const ControlRow& row) {
  if (row.kind == ControlKind::Text) return 0;
  for (const KeyRow& k : keyRows())
    if (k.command == row.command && k.flag == row.flag && !k.key.special) return static_cast<unsigned char>(k.key.code);
  return 0;
}

std::string controlText(const AppState& s, const ControlRow& row) {
  // The shape's name while the function is that shape (shifted or not);
  // "custom" once it is edited, drawn or given by a lesson's samples.
  const auto shapeName = [](const double* base, Curve c, int i) {
    if (!isInitialShape(base, c, i)) return kCustomShape;
    return shapeRows()[static_cast<std::size_t>(i)].name;
  };
  switch (row.shows) {
    case ControlShows::PlayPause: return playText(s.play.playing);
    case ControlShows::SlideT: return slideText(s.frame.t);
    // The base is the function before its shift, so sliding it does not turn the name into
    // "custom".
    case ControlShows::ShapeF: return shapeText(row.shows, shapeName(s.ctl.baseF, Curve::F, s.flags.selectF));
    case ControlShows::ShapeG: return shapeText(row.shows, shapeName(s.ctl.baseG, Curve::G, s.flags.selectG));
    case ControlShows::LessonStep: return stepText(s.lecture.lesson.step, s.lecture.lesson.steps);
    case ControlShows::Side:
      if (const CurveRow* c = curveOfFlag(row.flag)) return curveLabel(*c, theoremRow(s.flags.theorem));
      break;
    case ControlShows::Theorem: return theoremRow(s.flags.theorem).name;
    case ControlShows::Label:
    case ControlShows::ShowStrip: break;
  }
  return row.label;
}

ControlState controlState(const AppState& s, const ControlRow& row) {
  // Must precede the general flag test, which would show the hide button as On whenever the strip
  // is visible.
  if (row.flag == &Flags::strip) return ControlState::Off;  // hide and show are actions, not switches
  // The test on shows matters because some flags, such as selectF and theorem, hold an index,
  // where 1 is a choice and not a switch turned on.
  if (row.flag != nullptr && (row.shows == ControlShows::Label || row.shows == ControlShows::Side))
    return s.flags.*row.flag == 1 ? ControlState::On : ControlState::Off;
  switch (row.command) {
    case KeyCommand::PlayPause: return s.play.playing ? ControlState::On : ControlState::Off;
    // Read from the matrix itself, so the button goes off as soon as the view no longer matches,
    // whatever moved it.
    case KeyCommand::ThreeQuarterView: return isThreeQuarterView(s.mats.aff) ? ControlState::On : ControlState::Off;
    case KeyCommand::Undo: return s.history.undo.empty() ? ControlState::Disabled : ControlState::Off;
    case KeyCommand::Redo: return s.history.redo.empty() ? ControlState::Disabled : ControlState::Off;
    default: return ControlState::Off;
  }
}

std::string controlTip(const ControlRow& row) {
  std::string tip = row.tip;
  const unsigned char key = controlKey(row);
  if (key != 0) tip.append(" (").append(keyName(KeyCode(key))).append(")");
  return tip;
}

// Maps the pointer linearly along the box: in a box from 100 to 300, x = 150 gives a quarter of
// kSlideEnd. Positions beyond either end give that end, so a drag may leave the box. The negated
// test also catches a NaN width.
double sliderT(const PixelBox& box, double x) {
  const double w = box.x1 - box.x0;
  if (!(w > 0)) return 0;
  return std::clamp((x - box.x0) / w, 0.0, 1.0) * kSlideEnd;
}

PixelBox tipBox(const PixelBox& box, int glyphs, double textScale, int xwide, int yhigh) {
  const double pad = std::round(3 * textScale);
  const double w = glyphs * kLabelGlyphWidth * textScale + 2 * pad, h = kLabelGlyphHeight * textScale + 2 * pad;
  // The inner max keeps the upper bound of the clamp from falling below the lower one when the tip
  // is wider than the window; the tip then starts at 0. In a window of 200, a tip 80 wide over a
  // box at 150 moves left to 120.
  double x0 = std::clamp(box.x0, 0.0, std::max(0.0, xwide - w));
  double y0 = box.y1 + pad;
  // A tip that would pass the top of the window goes below its control instead, but not lower than
  // the window's bottom edge.
  if (y0 + h > yhigh) y0 = std::max(0.0, box.y0 - pad - h);
  return {x0, y0, x0 + w, y0 + h};
}

StripColours stripColours(PaletteMode mode) {
  const Rgb bg = backgroundColour(mode);
  // The three channels sum to between 0 and 3, so 1.5 is the middle: a grey of 0.4 sums to 1.2 and
  // gets the dark set with white text.
  if (bg.r + bg.g + bg.b < 1.5f)  // a dark background
    return {{0.10f, 0.10f, 0.12f}, {0.24f, 0.24f, 0.28f}, {0.12f, 0.32f, 0.72f}, {1, 1, 1}, {0.55f, 0.55f, 0.55f}};
  return {{0.90f, 0.90f, 0.90f}, {0.76f, 0.76f, 0.78f}, {0.55f, 0.72f, 1.0f}, {0, 0, 0}, {0.40f, 0.40f, 0.40f}};
}
