// Collects a frame's text from the overlay, the transform view, the slate
// and the convolution panel, and places it.
#include "app/frame_labels.h"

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
  return lessonBarHeight(s.lecture.lesson, exerciseLines(s), xw, yh, overlayTextScale(xw, yh, s.input.pixelRatio), band);
}

void frameLabels(const AppState& s, LabelList& out, float fps, std::span<const PixelBox> strip) {
  out.count = 0;
  out.groups = 0;
  out.group = 0;
  out.role = LabelRole::Name;
  const int xw = s.input.xwide, yh = s.input.yhigh;
  out.scale = overlayTextScale(xw, yh, s.input.pixelRatio);  // as large as the overlay's lines
  const FrameLayout lay = frameLayout(s);
  if (s.flags.msg == 0 || !lay.drawable || s.lecture.help) return;  // the help screen covers everything

  static OverlayText text;  // 6 kB, refilled every frame
  overlayText(menuLevel(s.flags, xw, yh), s.flags.mode, s.view, fps, text, paletteMode(s.flags),
              theoremRow(s.flags.theorem));  // none in the presentation view
  markLegend(s.flags, text);  // switched-off curves dimmed
  overlayLabels(text, xw, yh, out);

  if (s.flags.binoc == 0) {
    if (orthoBoxValid(transformBox(s.view, lay.panels.transformAspect)))
      transformLabels(s, monoView(s.view, s.mats.aff, lay.panels), out);
  } else {
    transformLabels(s, eyeView(s.view, s.mats.aff, lay.panels, false), out);
    transformLabels(s, eyeView(s.view, s.mats.aff, lay.panels, true), out);
  }
  slateLabels(s, frustumOf(lay.slatePerspective), lay.panels.slate, out);
  const bool present = presentationOverlay(s.flags, xw, yh);
  const bool full = s.flags.msg == 1 || present;  // the presentation view keeps the readout
  // The lesson's caption bar and the notice cover the bottom of the window:
  // text keeps clear of them.
  double band = 0;  // the strip's band along the bottom, if it has one
  for (const PixelBox& b : strip)
    if (b.x0 <= 0 && b.y0 <= 0) band = std::max(band, b.y1);
  const std::vector<std::string> extra = exerciseLines(s);
  const LectureLayout lecture = lectureLayout(s.lecture, extra, xw, yh, out.scale, static_cast<int>(band));
  std::vector<PixelBox> reserved(strip.begin(), strip.end());
  double bar = band;
  for (const TextPanel& p : lecture.panels) {
    reserved.push_back({double(p.box.x), double(p.box.y), double(p.box.x + p.box.w), double(p.box.y + p.box.h)});
    if (p.box.y == static_cast<int>(band)) bar = std::max(bar, double(p.box.y + p.box.h));
  }
  if (s.flags.drawfg == 1) panelLabels(s, full && !curveHidden(s, CurveId::FG), out, bar);  // no (F*G)(t) to give it away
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
