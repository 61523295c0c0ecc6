// The labels of a frame, GL-free: which names and readouts the frame
// writes over its panels at each overlay level, collected from the views
// that place them.
//
// Usage: LabelList l; frameLabels(s, l, fps); then messages(s, font, fps, &l)
// (overlay/messages.h) draws them. Overlay level 0 (and the help screen)
// gives none; level 2 the marker, the rate and the names of the axes and
// curves; level 1 also the overlay's lines, the slide's readout beside the
// panel and the teaching lines (agreement, switches, playback). Every text
// is then placed (model/label_placement.h): no two boxes intersect, every
// box is inside the window and clear of the caption bar and the notice,
// and every colour reads on the plate drawn under it. fps < 0 leaves the
// rate out (figures). The presentation view (Flags::present) at level 1
// or 2 gives the names, ticks, readout, the agreement and the legend of
// the shown curves, without the overlay's menu, marker, credits and rate.
//
// A frame lays itself out once, in its update: layOutFrame fills a
// FrameLayouts (the strip, the exercise's lines, the lecture's boxes, the
// panels, the 3D views), and the labels and the drawing read it.
#pragma once

#include "model/label_placement.h"
#include "model/labels.h"

#include <span>

struct AppState;
#include <string>
#include <vector>

#include "overlay/control_strip.h"
#include "overlay/lecture_text.h"
#include "overlay/welcome_card.h"
#include "plot/layout.h"
#include "plot/view3d.h"

// What a frame lays out, computed once by its update.
struct FrameLayouts {
  StripLayout strip;                  // the control strip the frame shows (no controls, band 0: none)
  std::vector<std::string> exercise;  // the exercise's lines under the lesson's caption
  LectureLayout lecture;              // caption bar, help, picker and notice, above the strip's band
  FrameLayout frame{};                // the panels, above the strip and the caption bar
  View3D views[2]{};                  // the mono 3D view, or the left and the right eye
  int viewCount = 0;                  // views laid out: 0 when the mono view's box is invalid
  WelcomeLayout welcome;              // the welcome card over everything (no choices: closed)
};

// Lays out s's frame, with the control strip when stripShown, into out,
// and keeps the strip's and the caption bar's bands in s.frame (the panels
// stand above them). The lecture's boxes are laid out at the overlay's
// text scale with the notice as it stands: age it first.
void layOutFrame(AppState& s, bool stripShown, FrameLayouts& out);
// The exercise's lines and the lecture's boxes again, after a step of the
// frame that may have changed the exercise's score (the bands stay).
void layOutLecture(const AppState& s, FrameLayouts& out);

// `strip`: the boxes of the control strip the frame draws (its band, or its
// lone button), which text keeps clear of; the lecture's boxes stand above
// the band, as drawLecture puts them. The first form reads the frame's
// layouts; the second lays the window out itself.
void frameLabels(const AppState& s, const FrameLayouts& lay, LabelList& out, float fps = -1);
void frameLabels(const AppState& s, LabelList& out, float fps = -1, std::span<const PixelBox> strip = {});

// The pixels above the strip's `band` that the lesson's caption bar takes
// as drawLecture lays it out at the frame's text scale, with an exercise's
// lines (0 when no bar is drawn): the frame's update keeps them from the
// panels (FrameRecord::captionBand).
int captionBand(const AppState& s, int band);
// Turns the caption bar to its next page, from the last back to the first
// (a press on the bar); nothing when it has one page.
void turnCaptionPage(AppState& s);
