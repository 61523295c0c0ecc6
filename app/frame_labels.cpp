// Collects a frame's labels from the transform view, the slate, the
// convolution panel and the overlay.
#include "app/frame_labels.h"

#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"
#include "overlay/teaching_text.h"
#include "plot/layout.h"
#include "plot/slide_panel.h"
#include "plot/spectrum_geometry.h"
#include "slate/slide_copy.h"

void frameLabels(const AppState& s, LabelList& out) {
  out.count = 0;
  const int xw = s.input.xwide, yh = s.input.yhigh;
  out.scale = overlayTextScale(xw, yh);  // as large as the overlay's lines
  const FrameLayout lay = frameLayout(xw, yh, s.flags.binoc, s.view);
  if (s.flags.msg == 0 || !lay.drawable) return;

  if (s.flags.binoc == 0) {
    if (orthoBoxValid(transformBox(s.view, lay.asp))) transformLabels(s, monoView(s.view, s.mats.aff, xw, yh), out);
  } else {
    transformLabels(s, eyeView(s.view, s.mats.aff, xw, yh, false), out);
    transformLabels(s, eyeView(s.view, s.mats.aff, xw, yh, true), out);
  }
  slateLabels(s, frustumOf(lay.perspective), slateView(xw, yh), out);
  const bool present = s.flags.present == 1;
  const bool full = s.flags.msg == 1 || present;  // the presentation view keeps the readout
  double bar = 0;  // the lesson's caption bar covers the bottom of the window
  if (s.lecture.lesson.steps > 0) {
    LectureLayout lecture;
    bar = lessonBarLayout(s.lecture.lesson, static_cast<int>(xw / out.scale), static_cast<int>(yh / out.scale), lecture) *
          out.scale;
  }
  if (s.flags.drawfg == 1) panelLabels(s, xw, yh, full, out, bar);
  if (present)
    presentationLines(s, xw, yh, out);
  else if (full)
    teachingLines(s, xw, yh, out);
}
