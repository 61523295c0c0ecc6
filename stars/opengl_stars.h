// The star field renderer: draws the catalogue of stars/star_catalogue.h
// (loaded from "stars.vexo" in the working directory, or the built-in sky)
// behind the transform view, and adds it to a state dump.
//
// Usage: the frame calls drawstars(starmat) with its projection and model-view
// set; the first call loads the catalogue.
#pragma once

#include "stars/star_catalogue.h"

#include <nlohmann/json_fwd.hpp>

// Loads the catalogue: "stars.vexo" in the working directory when it is a
// regular file, else stardata (see loadStarFile); judges the renderer. Needs
// a current GL context. drawstars calls it on its first call.
void initstars();

// Draws the star field turned by starmat (16 floats, column order). Does
// nothing while the environment variable NOSTARS is set. Leaves the model-view
// matrix as found, matrix mode model-view, point smoothing off, depth test on.
void drawstars(const float starmat[16]);

// Adds nstarsizes, starsizes ([size, base, count, color] each), starpos
// ([x, y, z] each) and slow_stars to a state dump once the catalogue is
// loaded; adds nothing before.
void dumpStars(nlohmann::json& out);

// Forgets the loaded catalogue, so that the next drawstars loads it again
// (tests use it to load another "stars.vexo").
void unloadStars();
