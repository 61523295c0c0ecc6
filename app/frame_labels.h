// The labels of a frame, GL-free: which names and readouts the frame
// writes over its panels at each overlay level, collected from the views
// that place them.
//
// Usage: LabelList l; frameLabels(s, l); then messages(s, font, fps, &l) or drawLabels (overlay/messages.h)
// after the overlay. Overlay level 0 gives none; level 2 the names of the
// axes and curves; level 1 the names, the slide's readout beside the panel
// and the overlay's teaching lines (agreement, switches, playback). The
// presentation view (Flags::present) at level 1 or 2 gives the names, the
// readout, the agreement and the legend of the shown curves.
#pragma once

#include "model/labels.h"
#include "model/state.h"

void frameLabels(const AppState& s, LabelList& out);
