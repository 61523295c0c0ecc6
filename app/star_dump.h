// The star field's part of the state dump: the shell holds the field
// (FrameResources), so it adds it to the dump formats/dump.h builds.
//
// Usage: json j = stateJson(s); dumpStars(j, resources.stars);
#pragma once

#include "stars/opengl_stars.h"

#include <nlohmann/json.hpp>

// Adds nstarsizes, starsizes ([size, base, count, color] each), starpos
// ([x, y, z] each) and slow_stars to a state dump once the field is loaded;
// adds nothing before.
template <class Json>
void dumpStars(Json& out, const StarField& field);
