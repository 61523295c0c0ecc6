// Exercises: the hidden curve, the score and the verdict.
#include "model/exercise.h"
#include "analysis/work_counts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

// Turns a hidden curve and the drawn prediction of it into a score and words. The sampled truth
// from hiddenCurve feeds exerciseScore and the longer exerciseVerdict, and exerciseLines gathers
// the result into the lesson's text. They share the prediction array, where NaN marks a sample not
// drawn: the constructor fills it so, predictionRuns breaks there, and scoring counts it as 0.
// Scores depend on the current s.an, so rescoreExercise has to run after the analysis is up to
// date.
Exercise::Exercise() { std::fill(std::begin(prediction), std::end(prediction), std::numeric_limits<double>::quiet_NaN()); }

// Falling back to row 0 gives a grid of 0 samples, so loops over row.samples do nothing for a bad
// kind.
const ExerciseRow& exerciseRow(int kind) { return kExerciseRows[kind > 0 && kind < kExerciseKinds ? kind : 0]; }

std::vector<double> hiddenCurve(const AppState& s) {
  const ExerciseRow& row = exerciseRow(s.exercise.kind);
  std::vector<double> out(row.samples);
  if (row.samples == 0) return out;
  if (row.curve == CurveId::FG) {
    for (int k = 0; k < row.samples; ++k) out[k] = s.an.funcFandG[k].value;
    return out;
  }
  const SpectrumTriple* t = s.an.*curveRow(row.curve).spectrum;
  // The magnitude drops sign and phase: re 3, im -4 gives 5.
  for (int k = 0; k < row.samples; ++k) out[k] = std::hypot(t[k].re, t[k].im);
  return out;
}

bool curveHidden(const AppState& s, CurveId id) {
  // Row 0 also names CurveId::FG, so without the kind > 0 test F*G would be hidden when there is
  // no exercise.
  return s.exercise.kind > 0 && !s.exercise.checked && exerciseRow(s.exercise.kind).curve == id;
}

bool curveHidden(const AppState& s, int Flags::*flag) {
  return s.exercise.kind > 0 && curveRow(exerciseRow(s.exercise.kind).curve).flag == flag && !s.exercise.checked;
}

std::vector<PredictionRun> predictionRuns(const Exercise& e) {
  std::vector<PredictionRun> runs;
  const ExerciseRow& row = exerciseRow(e.kind);
  // True while the last run can still grow. Values NaN, 1, 2, NaN, 3 give two runs, of 2 points
  // and 1; a run is only made at a finite sample, so none is empty.
  bool open = false;
  for (int k = 0; k < row.samples; ++k) {
    if (!std::isfinite(e.prediction[k])) {
      open = false;
      continue;
    }
    if (!open) runs.emplace_back();
    open = true;
    runs.back().push_back({row.x0 + k * StepWidth, e.prediction[k]});
  }
  return runs;
}

double exerciseScore(const double* prediction, const double* truth, int n) {
  double err = 0, size = 0;
  for (int k = 0; k < n; ++k) {
    const double p = std::isfinite(prediction[k]) ? prediction[k] : 0.0;
    err += (p - truth[k]) * (p - truth[k]);
    size += truth[k] * truth[k];
  }
  if (!(size > 0)) return err > 0 ? 0.0 : 100.0;
  // Both sums cover the same n, so their ratio needs no division by n. Truth {3, 4} with
  // prediction {3, NaN} has err 16 and size 25, so 100 * (1 - 4/5) = 20.
  return std::clamp(100.0 * (1.0 - std::sqrt(err / size)), 0.0, 100.0);
}

std::string exerciseVerdict(double score) {
  if (score >= 90) return "excellent: the shape, the width and the height are right";
  if (score >= 70) return "good: close, compare the width and the peak";
  if (score >= 40) return "partly right: look at where it starts, peaks and ends";
  return "not yet: a hint (H) may help; X clears the drawing";
}

namespace {

// A curve's size, place and spread, weighted by |value| (samples not drawn
// count as 0): the largest |value|, the centre and the standard deviation
// of the abscissa.
struct CurveMoments {
  double peak = 0, centre = 0, spread = 0, weight = 0;
};

CurveMoments momentsOf(const double* v, int n, double x0) {
  CurveMoments m;
  for (int k = 0; k < n; ++k) {
    const double w = std::isfinite(v[k]) ? std::fabs(v[k]) : 0.0;
    m.peak = std::max(m.peak, w);
    m.weight += w;
    m.centre += w * (x0 + k * StepWidth);
  }
  // Nothing to average: the zeroed moments go back before a division by 0, and callers test weight
  // for this.
  if (!(m.weight > 0)) return m;
  m.centre /= m.weight;
  // A second pass, since the spread is measured from the finished centre. Equal weights at
  // abscissae 0 and 2 give centre 1 and spread 1.
  for (int k = 0; k < n; ++k) {
    const double w = std::isfinite(v[k]) ? std::fabs(v[k]) : 0.0, d = x0 + k * StepWidth - m.centre;
    m.spread += w * d * d;
  }
  m.spread = std::sqrt(m.spread / m.weight);
  return m;
}

std::string figure(double v) {
  char out[32];
  std::snprintf(out, sizeof out, "%.3g", v);
  return out;
}

}  // namespace

std::string exerciseVerdict(const double* prediction, const double* truth, int n, double x0, const char* axis) {
  const double score = exerciseScore(prediction, truth, n);
  if (score >= 90) return exerciseVerdict(score);
  const CurveMoments p = momentsOf(prediction, n, x0), t = momentsOf(truth, n, x0);
  const std::string lead = score >= 70 ? "good, but " : score >= 40 ? "partly right: " : "not yet: ";
  // These two returns also keep the divisions below sound: a positive weight means a positive
  // peak.
  if (!(p.weight > 0)) return lead + "nothing is drawn above or below the axis";
  if (!(t.weight > 0)) return lead + "the curve is 0 everywhere";
  // Within these a feature counts as right: a sixth of the height or the
  // spread, and a quarter of the spread (at least two samples) of place.
  constexpr double kSize = 1.0 / 6, kPlace = 0.25;
  std::vector<std::string> wrong;
  // A ratio of 0.8 is off by 0.2, more than 1/6, and reads "too low"; 0.9 passes.
  const double height = p.peak / t.peak;
  if (std::fabs(height - 1) > kSize)
    wrong.push_back(std::string(height < 1 ? "too low" : "too high") + " (peak " + figure(p.peak) + ", the curve's " +
                    figure(t.peak) + ")");
  // For a narrow curve the two-sample floor decides: with samples 1/30 apart, spread 0.2 would
  // allow 0.05, but about 0.067 is allowed.
  if (std::fabs(p.centre - t.centre) > std::max(kPlace * t.spread, 2 * StepWidth))
    wrong.push_back(std::string(p.centre < t.centre ? "too far left" : "too far right") + " (centre " + axis +
                    " = " + figure(p.centre) + ", the curve's " + figure(t.centre) + ")");
  // A truth with a single nonzero sample has spread 0, so its width counts as right.
  const double width = t.spread > 0 ? p.spread / t.spread : 1;
  if (std::fabs(width - 1) > kSize) wrong.push_back(width < 1 ? "too narrow" : "too wide");
  if (wrong.empty()) return lead + "height, place and width are right; the shape differs";
  std::string text = lead;
  // Joins as "a", "a and b" or "a, b and c".
  for (std::size_t i = 0; i < wrong.size(); ++i) text.append(i == 0 ? "" : i + 1 == wrong.size() ? " and " : ", ").append(wrong[i]);
  return text;
}

std::vector<std::string> exerciseLines(const AppState& s) {
  countWork(Work::ExerciseLines);
  std::vector<std::string> lines;
  const Exercise& e = s.exercise;
  if (e.kind <= 0 || e.kind >= kExerciseKinds) return lines;
  const std::vector<std::string>& hints = s.lecture.lesson.hints;
  // The record's count may exceed the hints this lesson has, so it is capped before indexing.
  const int shown = std::min(e.hints, static_cast<int>(hints.size()));
  for (int i = 0; i < shown; ++i) lines.push_back("Hint " + std::to_string(i + 1) + ": " + hints[i]);
  const ExerciseRow& row = exerciseRow(e.kind);
  if (e.checked) {
    const std::vector<double> truth = hiddenCurve(s);
    // Rounded down so the number agrees with the verdict's thresholds: 89.9 shows as 89, not as 90
    // beside a verdict for less.
    lines.push_back("Score " + std::to_string(static_cast<int>(std::floor(e.score))) + " of 100: " +
                    exerciseVerdict(e.prediction, truth.data(), static_cast<int>(truth.size()), row.x0,
                                    row.curve == CurveId::FG ? "t" : "ν"));
  } else {
    std::string todo = "Draw ";
    todo.append(row.name).append(" ").append(row.where).append("; {check}");  // words per device: model/device_words.h
    if (shown < static_cast<int>(hints.size())) todo.append(", {hint}");
    todo.append(", {clear}");
    lines.push_back(std::move(todo));
  }
  return lines;
}

void endPrediction(AppState& s) {
  s.exercise.drawing = false;
  // lastX and lastValue keep their old values; hasPoint being false marks them as stale.
  s.exercise.hasPoint = false;
}

void rescoreExercise(AppState& s) {
  Exercise& e = s.exercise;
  if (e.kind <= 0 || !e.checked) return;
  const std::vector<double> truth = hiddenCurve(s);
  e.score = exerciseScore(e.prediction, truth.data(), static_cast<int>(truth.size()));
}
