// The star field renderer: draws a catalogue of stars/star_catalogue.h
// (loaded from "stars.vexo" in the working directory, or the built-in sky)
// behind the transform view.
//
// Usage: the shell owns one StarField per window (in FrameResources) and
// hands it to the frame, which calls drawstars(field, starmat) with its
// projection and model-view set; the first call loads the catalogue. A test
// that wants another "stars.vexo" starts from a fresh StarField.
#pragma once

#include "stars/star_catalogue.h"

// A loaded star field and how to draw it.
struct StarField {
  StarCatalogue catalogue;  // the stars, grouped by size and colour
  bool loaded = false;      // the loader has run (also when it ran out of memory)
  int slow_stars = 0;       // 1: the renderer is too slow for smoothed points
};

// Loads the catalogue into field: "stars.vexo" in the working directory when
// it is a regular file, else stardata (see loadStarFile); judges the
// renderer. Needs a current GL context.
void initstars(StarField& field);

// Draws the star field turned by starmat (16 floats, column order), loading
// it first if it is not loaded. Does nothing (and loads nothing) while the
// environment variable NOSTARS is set. Leaves the model-view matrix as found,
// matrix mode model-view, point smoothing off, depth test on.
void drawstars(StarField& field, const float starmat[16]);
