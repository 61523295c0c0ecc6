// What `vexoskel --describe-state` prints: the names, ranges and constants
// of the state as JSON, for tools that write state files and lessons
// (tools/make_lessons.py) so that they restate nothing of the program.
//
// The object holds:
//   "version", "stateFormat": the program's version and the newest state format it reads;
//   "flags":    every flag row in dump order: name, default, values (a
//               toggle has 2), saved (false for the drag mode and the shape
//               indices, which belong to the shapes);
//   "fields":   every row of the field table (model/state_fields.h) in table
//               order: name, kind ("real", "whole", "boolean"), saved, and
//               for saved rows min and max;
//   "matrices": name and default (16 numbers, OpenGL column order);
//   "views":    threeQuarter, the aff of the three-quarter view (key R);
//   "shapes":   per function (F, G): its select flag, samples and controls
//               field names, the abscissa of sample 0, the number of
//               built-in shapes;
//   "spectra":  per spectrum its name and the flag that shows it;
//   "constants": samples, step (between samples), controlPoints,
//               maxSample (|sample| and |control| limit), creepFull (slide
//               offset at which the whole convolution is drawn), slideEnd.
//
// Usage: std::cout << describeState().dump(1) << "\n";
#pragma once

#include <nlohmann/json.hpp>

nlohmann::ordered_json describeState();
