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
#pragma once

#include "model/label_placement.h"
#include "model/labels.h"

#include <span>

struct AppState;

// `strip`: the boxes of the control strip the frame draws (its band, or its
// lone button), which text keeps clear of; the lecture's boxes stand above
// the band, as drawLecture puts them.
void frameLabels(const AppState& s, LabelList& out, float fps = -1, std::span<const PixelBox> strip = {});

// The pixels above the strip's `band` that the lesson's caption bar takes
// as drawLecture lays it out at the frame's text scale, with an exercise's
// lines (0 when no bar is drawn): the frame's update keeps them from the
// panels (FrameRecord::captionBand).
int captionBand(const AppState& s, int band);
