// A partial state: the user-changeable fields a saved state, a dump or a
// lesson step gives, each one optional, already checked. Applying one is a
// command (applyPatch, model/commands.h) and cannot fail, so a reader
// checks a whole file into a StatePatch first and the running state changes
// only once everything is known to be good.
//
// What is user-changeable: every flag of the flag table except the drag
// mode, every saved row of the field table (model/state_fields.h: the view
// parameters, the idle loop's navigation switch, the slide's playback), the
// three matrices, and each function's shape (its built-in shape index, its
// samples, its control points). Not part of it: values fixed at program load, the
// window and pointer state (the drag mode and the picked cube included),
// the numeric prefix, timing, the frame-rate meter, the torus model, and
// every derived table or fitted scale, which applyPatch recomputes. A patch
// read from a file or a link may still name the fitted scales (rows of the
// field table marked `fitted`): they replace the fit, so the view shows as
// its sender saw it; patchOf never names them.
//
// A function's shape is one group: a patch that names any of its fields
// replaces the whole group. An index alone gives that built-in shape;
// samples alone get their control points derived from them; control points
// alone give the spline through them as samples; both are taken as they are.
// An absent index counts as 0. The exercise (its number fields and the
// prediction) is a group too: the fields a patch leaves out take their
// defaults, so a lesson step that names the exercise starts it afresh. The samples are the function as shown, with
// its shift (the field shiftF or shiftG, the patch's or else the state's):
// its base is the samples moved back by the shift, and where they do not
// reach (the part shifted out of sight) the group's base values, when it
// has them, else zeros. A shift named without the group shows the base the
// state has moved by it.
//
// Usage:
//   StatePatch all = patchOf(s);                  // everything s holds
//   StatePatch p = ...;                           // from a file (formats/state_file.h)
//   mergePatch(base, p);                          // p's fields over base's
//   StatePatch d = restrictTo(patchOf(defaults), touched);
#pragma once

#include "model/flags.h"
#include "model/state.h"
#include "model/state_fields.h"

#include <array>
#include <optional>
#include <vector>

inline constexpr int kFlagCount = static_cast<int>(std::size(kFlagRows));

// One function's shape group.
struct ShapePatch {
  std::optional<int> select;                                 // built-in shape 0..shapeCount()-1
  std::optional<std::array<double, kSamples>> values;        // sample values on the fixed grid
  std::optional<std::array<double, kControlPoints>> controls;  // control-point values
  std::optional<std::array<double, kSamples>> base;          // the function before its shift
};

struct StatePatch {
  std::array<std::optional<int>, kFlagCount> flags{};  // by row of kFlagRows; rows patchable() refuses stay empty
  std::array<std::optional<double>, kNumberFieldCount> numbers{};  // by row of kNumberFields; unsaved rows stay empty
  std::array<std::optional<std::array<float, 16>>, kMatrixFieldCount> matrices{};  // by row of kMatrixFields
  std::array<std::optional<ShapePatch>, kShapeFieldCount> shapes{};  // by row of kShapeFields: F, then G
  std::optional<std::vector<double>> prediction;  // the exercise's, on its grid; NaN where not drawn
};

// Whether a flag row belongs in a patch: the shape indices live in the shape
// groups and the drag mode is pointer state.
bool patchable(const FlagRow& row);

// Every user-changeable field of s.
StatePatch patchOf(const AppState& s);

// Fields of top replace those of base; a shape group replaces base's whole group.
void mergePatch(StatePatch& base, const StatePatch& top);

// The fields of values that mask names (a shape group as a whole).
StatePatch restrictTo(const StatePatch& values, const StatePatch& mask);

// True when the patch names no field.
bool emptyPatch(const StatePatch& p);
