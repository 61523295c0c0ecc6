// The table of the state's fields besides the flags (model/flags.h) and the
// shapes: one row per field with its name in the dump, the member it lives
// in, the range a saved value must lie in and whether saved states carry it
// (a row that is saved has a setter).
// The dump (formats/dump.cpp), the state-file reader (formats/state_file.cpp), the
// patches (model/state_patch.h: patchOf, mergePatch, applyPatch) and
// `vexoskel --describe-state` all walk these rows, so a new field is one row
// here and its member in model/state.h.
//
// Usage:
//   for (const NumberField& f : kNumberFields) json[f.name] = f.get(s);
//   const int zoom = numberFieldIndex("zoom");   // its slot in StatePatch::numbers
//   kMatrixFields[i].in(s.mats)                  // the matrix's 16 floats
#pragma once

#include "model/exercise.h"
#include "model/playback.h"
#include "model/state.h"

#include <limits>
#include <string_view>
#include <type_traits>

// Limits a saved value is checked against; values outside them are refused.
inline constexpr double kPatchMaxRate = 1e6;      // |speed|, |torq|
inline constexpr double kPatchMinZoom = 1e-3;     // zoom, so the transform view's box exists
inline constexpr double kPatchMaxZoom = 99;
inline constexpr double kPatchMaxSample = 1e9;    // |sample value|, |control value|
inline constexpr double kPatchMaxCreep = 1e6;     // |creep|
inline constexpr double kPatchMaxShift = kMaxShift;  // |shiftF|, |shiftG|, in samples
inline constexpr double kPatchMaxFrustum = 1e9;   // nose, mysiz, focal, wfar
inline constexpr double kPatchMinFrustum = 1e-9;  // mysiz, focal, wfar are positive
inline constexpr double kPatchMaxScale = 1e300;   // |a fitted scale's slope or offset|

// How a number is written and read: Real any number in range; Whole a whole
// number in range (true and false read as 1 and 0 when the range is 0..1);
// Boolean written as true or false, read as Whole 0..1.
enum class NumberKind { Real, Whole, Boolean };

// Where the dump writes a row, among the fields it writes itself:
// View after the flags (before the matrices), Input after the picked cube,
// Loop after the convolution panel's scale, Playback at the end after the
// slide's derived values, Exercise after them (with the prediction), Scales
// after the functions before their shifts (the views' fitted scales).
enum class DumpPlace { View, Input, Loop, Playback, Exercise, Scales };

struct NumberField {
  const char* name;                     // name in the dump and in saved states
  NumberKind kind;
  double lo, hi;                        // range of a saved value
  DumpPlace place;
  double (*get)(const AppState&);
  void (*set)(AppState&, double);       // a value already checked against lo..hi; nullptr: not saved
  // A fitted scale: derived from the functions, so patchOf leaves it out and
  // applyPatch fits it; a state file or a link that names it (the view as
  // its sender saw it: a drag keeps the 3D view's scale, and the panel's is
  // kept while its refit is off) replaces the fit. A null there, as files
  // written when a flat axis made the fit infinite hold, leaves the fit.
  bool fitted = false;

  // Read back from saved states and lessons.
  bool saved() const { return set != nullptr; }
};

namespace state_fields_detail {

template <auto Record, auto Member>
double get(const AppState& s) {
  return static_cast<double>((s.*Record).*Member);
}

template <auto Record, auto Member>
void set(AppState& s, double v) {
  auto& field = (s.*Record).*Member;
  field = static_cast<std::remove_reference_t<decltype(field)>>(v);
}

inline double getKeyLatch(const AppState& s) { return s.input.clefs[0]; }  // the last special key

inline double getLoop(const AppState& s) { return s.ff; }
inline void setLoop(AppState& s, double v) { s.ff = static_cast<int>(v); }

// A loaded panel scale counts as a fit: a zero convolution keeps it.
template <double ConvScale::*Member>
void setPanelScale(AppState& s, double v) {
  s.conv.*Member = v;
  s.conv.fitted = true;
}

inline void setPlaying(AppState& s, double v) {
  s.play.playing = v != 0;
  s.play.clockSet = false;  // the next advance takes its first clock reading
}

}  // namespace state_fields_detail

#define VEXO_VIEW(member) \
  state_fields_detail::get<&AppState::view, &ViewParams::member>, state_fields_detail::set<&AppState::view, &ViewParams::member>
#define VEXO_SHIFT(member) \
  state_fields_detail::get<&AppState::ctl, &Controls::member>, state_fields_detail::set<&AppState::ctl, &Controls::member>
#define VEXO_INPUT(member) state_fields_detail::get<&AppState::input, &WindowInput::member>, nullptr
#define VEXO_SCALE3D(member) \
  state_fields_detail::get<&AppState::scale3d, &Scale3D::member>, state_fields_detail::set<&AppState::scale3d, &Scale3D::member>, true
#define VEXO_PANEL(member) \
  state_fields_detail::get<&AppState::conv, &ConvScale::member>, state_fields_detail::setPanelScale<&ConvScale::member>, true
#define VEXO_PREFIX(member) state_fields_detail::get<&AppState::prefix, &NumericPrefix::member>, nullptr

// Every number field, in the order the dump writes them within each place.
inline constexpr NumberField kNumberFields[] = {
    {"speed", NumberKind::Real, -kPatchMaxRate, kPatchMaxRate, DumpPlace::View, VEXO_VIEW(speed)},
    {"torq", NumberKind::Real, -kPatchMaxRate, kPatchMaxRate, DumpPlace::View, VEXO_VIEW(torq)},
    {"zoom", NumberKind::Real, kPatchMinZoom, kPatchMaxZoom, DumpPlace::View, VEXO_VIEW(zoom)},
    {"nose", NumberKind::Real, -kPatchMaxFrustum, kPatchMaxFrustum, DumpPlace::View, VEXO_VIEW(nose)},
    {"mysiz", NumberKind::Real, kPatchMinFrustum, kPatchMaxFrustum, DumpPlace::View, VEXO_VIEW(mysiz)},
    {"focal", NumberKind::Real, kPatchMinFrustum, kPatchMaxFrustum, DumpPlace::View, VEXO_VIEW(focal)},
    {"wfar", NumberKind::Real, kPatchMinFrustum, kPatchMaxFrustum, DumpPlace::View, VEXO_VIEW(wfar)},
    {"creep", NumberKind::Real, -kPatchMaxCreep, kPatchMaxCreep, DumpPlace::View, VEXO_VIEW(creep)},
    // Whole samples F and G are shown moved by (model/control_points.h);
    // applyPatch shows the bases with them.
    {"shiftF", NumberKind::Whole, -kPatchMaxShift, kPatchMaxShift, DumpPlace::View, VEXO_SHIFT(shiftF)},
    {"shiftG", NumberKind::Whole, -kPatchMaxShift, kPatchMaxShift, DumpPlace::View, VEXO_SHIFT(shiftG)},
    // Window, pointer and keyboard state: dumped, never saved (lo..hi unused).
    {"xwide", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_INPUT(xwide)},
    {"yhigh", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_INPUT(yhigh)},
    {"PAW", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_INPUT(PAW)},
    {"XX", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_INPUT(XX)},
    {"YY", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_INPUT(YY)},
    {"SHIF", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_INPUT(SHIF)},
    {"clefs0", NumberKind::Whole, 0, 0, DumpPlace::Input, state_fields_detail::getKeyLatch, nullptr},
    {"number", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_PREFIX(number)},
    {"decimal", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_PREFIX(decimal)},
    {"sign", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_PREFIX(sign)},
    {"hasnumber", NumberKind::Whole, 0, 0, DumpPlace::Input, VEXO_PREFIX(hasnumber)},
    // The transform view's and the convolution panel's fitted scales (model/fits.h).
    {"MX_3", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_SCALE3D(MX_3)},
    {"BX_3", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_SCALE3D(BX_3)},
    {"MY_3", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_SCALE3D(MY_3)},
    {"BY_3", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_SCALE3D(BY_3)},
    {"MZ_3", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_SCALE3D(MZ_3)},
    {"BZ_3", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_SCALE3D(BZ_3)},
    {"CMX", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_PANEL(CMX)},
    {"CBX", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_PANEL(CBX)},
    {"CMY", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_PANEL(CMY)},
    {"CBY", NumberKind::Real, -kPatchMaxScale, kPatchMaxScale, DumpPlace::Scales, VEXO_PANEL(CBY)},
    {"ff", NumberKind::Whole, 0, 1, DumpPlace::Loop, state_fields_detail::getLoop,
     state_fields_detail::setLoop},
    {"slidePlaying", NumberKind::Boolean, 0, 1, DumpPlace::Playback,
     state_fields_detail::get<&AppState::play, &Playback::playing>, state_fields_detail::setPlaying},
    {"slideSpeed", NumberKind::Real, kPlaySpeedMin, kPlaySpeedMax, DumpPlace::Playback,
     state_fields_detail::get<&AppState::play, &Playback::speed>,
     state_fields_detail::set<&AppState::play, &Playback::speed>},
    // The exercise (model/exercise.h); a patch naming any of these or the
    // prediction replaces the whole exercise, its other fields at their defaults.
    {"exercise", NumberKind::Whole, 0, kExerciseKinds - 1, DumpPlace::Exercise,
     state_fields_detail::get<&AppState::exercise, &Exercise::kind>,
     state_fields_detail::set<&AppState::exercise, &Exercise::kind>},
    {"exerciseChecked", NumberKind::Boolean, 0, 1, DumpPlace::Exercise,
     state_fields_detail::get<&AppState::exercise, &Exercise::checked>,
     state_fields_detail::set<&AppState::exercise, &Exercise::checked>},
    {"exerciseScore", NumberKind::Real, 0, 100, DumpPlace::Exercise,
     state_fields_detail::get<&AppState::exercise, &Exercise::score>,
     state_fields_detail::set<&AppState::exercise, &Exercise::score>},
    {"exerciseHints", NumberKind::Whole, 0, kMaxHints, DumpPlace::Exercise,
     state_fields_detail::get<&AppState::exercise, &Exercise::hints>,
     state_fields_detail::set<&AppState::exercise, &Exercise::hints>},
};

#undef VEXO_VIEW
#undef VEXO_SHIFT
#undef VEXO_INPUT
#undef VEXO_PREFIX
#undef VEXO_SCALE3D
#undef VEXO_PANEL

inline constexpr int kNumberFieldCount = static_cast<int>(std::size(kNumberFields));

// The three matrices, 16 floats each, every entry a finite float. The dump
// writes them after the View numbers.
struct MatrixField {
  const char* name;
  float (Matrices::*member)[16];
  float* in(Matrices& m) const { return m.*member; }
  const float* in(const Matrices& m) const { return m.*member; }
};

inline constexpr MatrixField kMatrixFields[] = {
    {"aff", &Matrices::aff},
    {"starmat", &Matrices::starmat},
    {"slatemat", &Matrices::slatemat},
};

inline constexpr int kMatrixFieldCount = static_cast<int>(std::size(kMatrixFields));
inline constexpr double kMatrixEntryMax = std::numeric_limits<float>::max();

// The row of a number field's name (its slot in StatePatch::numbers), or -1.
constexpr int numberFieldIndex(std::string_view name) {
  for (int i = 0; i < kNumberFieldCount; ++i)
    if (name == kNumberFields[i].name) return i;
  return -1;
}

// The two functions' shape groups, F's row first (the order of Curve,
// model/commands.h): a built-in shape index (a flag row, model/flags.h, which
// names it), the sample values as shown, the control-point values and the
// base, the function before its shift (model/control_points.h). `start` is
// the abscissa of sample 0, where the analysis puts the function's grid.
struct ShapeField {
  const char* samples;                              // dump name of the samples
  const char* controls;                             // dump name of the control points
  const char* base;                                 // dump name of the base's values
  double start;
  int Flags::*selectMember;
  SamplePair (Analysis::*samplesMember)[kSamples];
  ControlPoint (Controls::*controlsMember)[kControlPoints];
  double (Controls::*baseMember)[kSamples];
};

inline constexpr ShapeField kShapeFields[] = {
    {"funcF", "controlF", "baseF", -2.0, &Flags::selectF, &Analysis::funcF, &Controls::controlF, &Controls::baseF},
    {"funcG", "controlG", "baseG", 2.0, &Flags::selectG, &Analysis::funcG, &Controls::controlG, &Controls::baseG},
};

inline constexpr int kShapeFieldCount = static_cast<int>(std::size(kShapeFields));

// The exercise's prediction, on the hidden curve's grid (exerciseRow(kind).samples
// values; a sample not drawn is null in files and NaN in the state).
inline constexpr const char* kPredictionField = "prediction";

// True for the rows of the exercise's group.
constexpr bool exerciseField(const NumberField& f) { return f.place == DumpPlace::Exercise; }
