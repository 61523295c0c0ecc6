// Collects a frame's text from the overlay, the transform view, the slate
// and the convolution panel, and places it.
#include "app/frame_labels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/exercise.h"
#include "model/flags.h"
#include "model/label_placement.h"
#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"
#include "overlay/teaching_text.h"
#include "plot/layout.h"
#include "plot/slide_panel.h"
#include "plot/spectrum_geometry.h"
#include "slate/slide_copy.h"

int captionBand(const AppState& s, int band) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  if (xw <= 0 || yh <= 0) return 0;
  return lessonBarHeight(s.lecture.lesson, exerciseLines(s), xw, yh, overlayTextScale(xw, yh, s.input.pixelRatio), band,
                         deviceOf(s.input));
}

void turnCaptionPage(AppState& s) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  if (xw <= 0 || yh <= 0) return;
  const int pages = lessonBarPages(s.lecture.lesson, exerciseLines(s), xw, yh,
                                   overlayTextScale(xw, yh, s.input.pixelRatio), s.frame.stripBand, deviceOf(s.input));
  int& page = s.lecture.lesson.page;
  page = pages > 1 ? (std::min(page, pages - 1) + 1) % pages : 0;
}

namespace {

// The lecture's boxes above `band` at the overlay's text scale.
LectureLayout lectureAbove(const AppState& s, const std::vector<std::string>& exercise, int band) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  if (xw <= 0 || yh <= 0) return {};
  return lectureLayout(s.lecture, exercise, xw, yh, overlayTextScale(xw, yh, s.input.pixelRatio), band,
                         deviceOf(s.input));
}

// The panels and the 3D views, from the bands in s.frame.
void layOutPanels(const AppState& s, FrameLayouts& out) {
  out.frame = frameLayout(s);
  out.viewCount = 0;
  if (!out.frame.drawable) return;
  const PanelLayout& p = out.frame.panels;
  if (s.flags.binoc != 0) {
    out.views[0] = eyeView(s.view, s.mats.aff, p, false);
    out.views[1] = eyeView(s.view, s.mats.aff, p, true);
    out.viewCount = 2;
  } else if (orthoBoxValid(transformBox(s.view, p.transformAspect))) {  // a zoom of 0 or 100 has no box
    out.views[0] = monoView(s.view, s.mats.aff, p);
    out.viewCount = 1;
  }
}

// The boxes of the strip a frame shows, for the placement of its text.
std::vector<PixelBox> stripBoxes(const StripLayout& lay, int xw) {
  if (lay.band > 0) return {{0, 0, double(xw), lay.band}};
  std::vector<PixelBox> boxes;
  for (const PlacedControl& c : lay.controls) boxes.push_back(c.box);
  return boxes;
}

void placeFrameLabels(const AppState& s, const FrameLayouts& lay, std::span<const PixelBox> strip, LabelList& out,
                      float fps) {
  out.count = 0;
  out.groups = 0;
  out.group = 0;
  out.role = LabelRole::Name;
  const int xw = s.input.xwide, yh = s.input.yhigh;
  out.scale = overlayTextScale(xw, yh, s.input.pixelRatio);  // as large as the overlay's lines
  if (s.flags.msg == 0 || !lay.frame.drawable || s.lecture.help) return;  // the help screen covers everything

  static OverlayText text;  // 6 kB, refilled every frame
  overlayText(menuLevel(s.flags, xw, yh, s.input.pixelRatio), s.flags.mode, s.view, fps, text, paletteMode(s.flags),
              theoremRow(s.flags.theorem));  // none in the presentation view
  markLegend(s.flags, text);  // switched-off curves dimmed
  overlayLabels(text, xw, yh, out);

  for (int i = 0; i < lay.viewCount; ++i) transformLabels(s, lay.views[i], out);
  slateLabels(s, frustumOf(lay.frame.slatePerspective), lay.frame.panels.slate, out);
  const bool present = presentationOverlay(s.flags, xw, yh, s.input.pixelRatio);
  const bool full = s.flags.msg == 1 || present;  // the presentation view keeps the readout
  // The lesson's caption bar and the notice cover the bottom of the window:
  // text keeps clear of them.
  double band = 0;  // the strip's band along the bottom, if it has one
  for (const PixelBox& b : strip)
    if (b.x0 <= 0 && b.y0 <= 0) band = std::max(band, b.y1);
  std::vector<PixelBox> reserved(strip.begin(), strip.end());
  double bar = band;
  for (const TextPanel& p : lay.lecture.panels) {
    reserved.push_back({double(p.box.x), double(p.box.y), double(p.box.x + p.box.w), double(p.box.y + p.box.h)});
    if (p.box.y == static_cast<int>(band)) bar = std::max(bar, double(p.box.y + p.box.h));
  }
  if (s.flags.drawfg == 1)
    panelLabels(s, lay.frame, full && !curveHidden(s, CurveId::FG), out, bar);  // no (F*G)(t) to give it away
  if (present)
    presentationLines(s, xw, yh, out);
  else if (full)
    teachingLines(s, xw, yh, out);

  // The overlay's column: its rows a line apart, between the top of the
  // window and the caption bar (or the credits' line).
  stackColumn(out, LabelRole::Menu, yh, bar > 0 ? bar : out.lineHeight());
  placeLabels(out, xw, yh, reserved);
  readableText(out, paletteMode(s.flags));
}

}  // namespace

void layOutFrame(AppState& s, bool stripShown, FrameLayouts& out) {
  out.strip = stripShown ? stripLayout(stripView(s)) : StripLayout{};
  s.frame.stripBand = static_cast<int>(std::ceil(out.strip.band));
  out.exercise = exerciseLines(s);
  out.lecture = lectureAbove(s, out.exercise, s.frame.stripBand);
  s.frame.captionBand = out.lecture.bar;  // the panels stand above the caption bar too
  layOutPanels(s, out);
  out.welcome = s.lecture.welcome ? welcomeLayout(stripView(s)) : WelcomeLayout{};
}

void layOutLecture(const AppState& s, FrameLayouts& out) {
  out.exercise = exerciseLines(s);
  out.lecture = lectureAbove(s, out.exercise, s.frame.stripBand);
}

void frameLabels(const AppState& s, const FrameLayouts& lay, LabelList& out, float fps) {
  placeFrameLabels(s, lay, stripBoxes(lay.strip, s.input.xwide), out, fps);
}

void frameLabels(const AppState& s, LabelList& out, float fps, std::span<const PixelBox> strip) {
  double band = 0;
  for (const PixelBox& b : strip)
    if (b.x0 <= 0 && b.y0 <= 0) band = std::max(band, b.y1);
  FrameLayouts lay;
  lay.exercise = exerciseLines(s);
  lay.lecture = lectureAbove(s, lay.exercise, static_cast<int>(band));
  layOutPanels(s, lay);
  placeFrameLabels(s, lay, strip, out, fps);
}
