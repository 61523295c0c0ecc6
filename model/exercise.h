// Exercises: a lesson step hides one curve (F*G in the convolution panel,
// or one spectrum's magnitude in the transform view) and the student draws
// a prediction of it freehand; Check (C) reveals the curve over the
// prediction and scores it, Hint (H) shows the next of the step's hints,
// Try again (X) clears the prediction.
//
// The exercise is one record of the state (AppState::exercise): which curve
// is hidden, the prediction as samples on that curve's grid, whether it has
// been checked, the score and the hints shown. Saved states, dumps and
// lesson steps carry it through the field table (model/state_fields.h) and
// undo steps carry it whole (model/history.h). The hints' words belong to
// the lesson step (LessonBar::hints); the record counts how many show.
//
// The commands that change the exercise and record an undo step (a stroke
// of the prediction, C, H, X) are in model/commands.h, which reads this
// module's table and scoring; this module records nothing.
//
// Usage:
//   hiddenCurve(s); curveHidden(s, CurveId::FG); exerciseLines(s);
//   exerciseScore(prediction, truth, n);
#pragma once

#include "model/curves.h"

#include <string>
#include <vector>

struct AppState;
struct Flags;

// A hidden curve: its curve row, its grid (n samples from x0, 1/30 apart)
// and how the student reads it.
struct ExerciseRow {
  const char* name;   // as captions and the dump's readers write it
  CurveId curve;      // the curve hidden
  int samples;        // grid length
  double x0;          // abscissa of sample 0 (t for F*G, nu for a spectrum)
  const char* where;  // where the prediction is drawn
};

// Row 0 is "no exercise"; the kind of an exercise is its row.
inline constexpr ExerciseRow kExerciseRows[] = {
    {"none", CurveId::FG, 0, 0, ""},
    {"F*G", CurveId::FG, kConvSamples, 0.0, "in the convolution panel"},
    {"|F^|", CurveId::FHat, kSamples, -2.0, "flat in the magnitude view"},
    {"|G^|", CurveId::GHat, kSamples, -2.0, "flat in the magnitude view"},
    {"|(F*G)^|", CurveId::FGHat, kSamples, -2.0, "flat in the magnitude view"},
    {"|F^·G^|", CurveId::FHatGHat, kSamples, -2.0, "flat in the magnitude view"},
};
inline constexpr int kExerciseKinds = static_cast<int>(std::size(kExerciseRows));
inline constexpr int kExerciseFG = 1;  // the kind that hides F*G; the others hide a spectrum
inline constexpr int kMaxHints = 9;    // hints a step may give

const ExerciseRow& exerciseRow(int kind);  // row 0 for a kind out of range

// The curve the exercise hides, on its grid: F*G's values, or a spectrum's
// magnitudes |X|. Empty for no exercise.
std::vector<double> hiddenCurve(const AppState& s);
// True while the curve `id` is hidden: an exercise hides it and is not checked.
bool curveHidden(const AppState& s, CurveId id);
// The same for the curve a flag shows (a row of kSpectra, model/curves.h).
bool curveHidden(const AppState& s, int Flags::*flag);

// A stretch of drawn samples of the prediction, each (abscissa, value).
struct PredictionPoint {
  double x, value;
};
using PredictionRun = std::vector<PredictionPoint>;
// The prediction's drawn stretches in order (a lone sample is a run of one).
std::vector<PredictionRun> predictionRuns(const Exercise& e);

// 100 x (1 - RMS(prediction - truth) / RMS(truth)), clamped to 0 .. 100;
// samples not drawn (NaN) count as 0. A truth that is 0 everywhere scores
// 100 for a prediction of 0 and 0 otherwise.
double exerciseScore(const double* prediction, const double* truth, int n);
// The one-line verdict on a score.
std::string exerciseVerdict(double score);
// The verdict on a prediction of `truth` (n samples from x0, on the axis
// named `axis`): below 90 it names what is off, the height (peak against
// peak), the place (centre against centre), the width (spread against
// spread), or else the shape.
std::string exerciseVerdict(const double* prediction, const double* truth, int n, double x0, const char* axis);
// The lines the lesson's bar shows under the caption: the hints shown, then
// the score and verdict once checked, or what to do. None without an exercise.
std::vector<std::string> exerciseLines(const AppState& s);

// The end of a stroke of the prediction (beginPrediction, model/commands.h,
// starts one); the commands end any stroke when a drag ends.
void endPrediction(AppState& s);
// A checked exercise's score again, from its prediction and the curve as it
// is now: the commands call it whenever F or G change and when a state is
// loaded, so a score is never stored, only earned.
void rescoreExercise(AppState& s);
