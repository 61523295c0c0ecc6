// Exercises: the score of a prediction, the strokes that draw it, and the
// exercise's state across saved files, lesson steps, undo and the dump.
#include "formats/dump.h"
#include "formats/lesson.h"
#include "formats/state_file.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/device_words.h"
#include "model/exercise.h"
#include "model/state_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using ojson = nlohmann::ordered_json;

// A state showing the first step of a shipped exercise.
std::unique_ptr<AppState> exerciseState(const char* lesson) {
  auto s = std::make_unique<AppState>();  // large: not on the stack
  deFault(*s);
  // The session ends with this function and only the state comes back, so a test that moves
  // between steps has to open a session of its own.
  LessonSession ls;
  std::string error;
  // A failed opening is reported but does not stop the caller, which gets the state as openLesson
  // left it.
  EXPECT_TRUE(openLesson(ls, lesson, *s, error)) << error;
  return s;
}

// Moves the values right for positive samples and left for negative ones, keeping the length. What
// passes an end is lost and the places left open are 0: {1, 2, 3} shifted by 1 gives {0, 1, 2}.
std::vector<double> shiftedBy(const std::vector<double>& v, int samples) {
  std::vector<double> out(v.size(), 0.0);
  for (int k = 0; k < static_cast<int>(v.size()); ++k)
    if (k - samples >= 0 && k - samples < static_cast<int>(v.size())) out[k] = v[k - samples];
  return out;
}

// Samples where the curve is above 1e-9 of its peak: its support's width.
int supportSamples(const std::vector<double>& v) {
  double peak = 0;
  for (double x : v) peak = std::max(peak, std::fabs(x));
  // Both stay -1 for a curve of zeros, where no sample exceeds 0, so its width comes out as 0.
  int first = -1, last = -1;
  for (int k = 0; k < static_cast<int>(v.size()); ++k)
    if (std::fabs(v[k]) > 1e-9 * peak) {
      if (first < 0) first = k;
      last = k;
    }
  // Counts the steps between the outermost samples, not the samples: indices 10 to 20 give 10, and
  // a single sample gives 0.
  return last - first;
}

// Takes the samples by value, so the caller's curve stays as it was and can still serve as the
// truth.
std::vector<double> scaled(std::vector<double> v, double by) {
  for (double& x : v) x *= by;
  return v;
}

// The same samples drawn, and the same values where drawn.
void expectSamePrediction(const Exercise& a, const Exercise& b) {
  for (int k = 0; k < kConvSamples; ++k) {
    // NaN marks an undrawn sample and does not equal even itself, so the marks are compared first
    // and the values only where both are drawn. A failed ASSERT leaves this helper, not the test
    // that called it.
    ASSERT_EQ(std::isnan(a.prediction[k]), std::isnan(b.prediction[k])) << "sample " << k;
    if (!std::isnan(a.prediction[k])) {
      EXPECT_DOUBLE_EQ(a.prediction[k], b.prediction[k]) << "sample " << k;
    }
  }
}

// The count comes from the truth, so the prediction must hold at least as many samples.
double score(const std::vector<double>& prediction, const std::vector<double>& truth) {
  return exerciseScore(prediction.data(), truth.data(), static_cast<int>(truth.size()));
}

// The expected scores fit 100 times one minus the error relative to the curve's own size, cut off
// at 0. Scaling by 1.1 leaves an error of 0.1 and scores 90; scaling by -1 leaves an error of 2,
// which would be -100 and becomes 0.
TEST(ExerciseScore, JudgesPredictionsOfEachHiddenCurve) {
  for (const char* lesson : {"exercise-box-box", "exercise-bells", "exercise-box-spectrum"}) {
    SCOPED_TRACE(lesson);
    const auto s = exerciseState(lesson);
    const std::vector<double> truth = hiddenCurve(*s);
    ASSERT_EQ(static_cast<int>(truth.size()), exerciseRow(s->exercise.kind).samples);
    const std::vector<double> nothing(truth.size(), std::nan(""));
    EXPECT_DOUBLE_EQ(score(truth, truth), 100);
    EXPECT_DOUBLE_EQ(score(std::vector<double>(truth.size(), 0.0), truth), 0);
    EXPECT_DOUBLE_EQ(score(nothing, truth), 0);                        // nothing drawn counts as 0
    EXPECT_NEAR(score(scaled(truth, 0.5), truth), 50, 1e-9);           // half the height: half the error
    EXPECT_DOUBLE_EQ(score(scaled(truth, -1), truth), 0);              // worse than nothing is clamped
    EXPECT_NEAR(score(scaled(truth, 1.1), truth), 90, 1e-9);
  }
  // A curve with a support (not the spectrum, which never ends): off by half its width.
  for (const char* lesson : {"exercise-box-box", "exercise-box-ramp", "exercise-bells"}) {
    SCOPED_TRACE(lesson);
    const auto s = exerciseState(lesson);
    const std::vector<double> truth = hiddenCurve(*s);
    // The shift is measured by each curve's own width, so one bound serves narrow and wide curves
    // alike.
    const int half = supportSamples(truth) / 2;
    EXPECT_LT(score(shiftedBy(truth, half), truth), 50);
    EXPECT_LT(score(shiftedBy(truth, -half), truth), 50);
    EXPECT_GT(score(shiftedBy(truth, 3), truth), 80);  // a tenth of a unit off still scores well
  }
}

TEST(ExerciseScore, AZeroCurveScoresOnlyAZeroPrediction) {
  // A zero truth gives a relative error nothing to divide by. Here 1e-3 at one sample already
  // scores 0, while undrawn samples count as 0 and match fully.
  const std::vector<double> zero(5, 0.0), some{0, 0, 1e-3, 0, 0}, nothing(5, std::nan(""));
  EXPECT_DOUBLE_EQ(score(zero, zero), 100);
  EXPECT_DOUBLE_EQ(score(nothing, zero), 100);
  EXPECT_DOUBLE_EQ(score(some, zero), 0);
}

// F*G has 30 samples per unit of t, from sample 0 at t = 0 to sample 240 at t = 8, so a point at t
// lands on sample 30 t.
TEST(ExercisePrediction, AStrokeSetsEverySampleOnItsSegmentsAndNoOther) {
  auto s = exerciseState("exercise-box-box");
  ASSERT_TRUE(beginPrediction(*s));
  predictionPoint(*s, 3.0, 1.0);  // sample 90
  predictionPoint(*s, 5.0, 2.0);  // sample 150: one fast move, no gap
  predictionPoint(*s, 9.0, 2.0);  // beyond t = 8: up to the last sample
  endPrediction(*s);
  predictionPoint(*s, 1.0, 7.0);  // no stroke under way: nothing
  // A reference, so the checks after the second stroke see its samples too.
  const Exercise& e = s->exercise;
  for (int k = 0; k < kConvSamples; ++k) {
    SCOPED_TRACE(k);
    if (k < 90) {
      EXPECT_TRUE(std::isnan(e.prediction[k]));
    } else if (k <= 150) {
      // Between two points the values follow the straight line: sample 120 lies halfway from 90 to
      // 150 and gets 1 + 30 / 60 = 1.5.
      EXPECT_NEAR(e.prediction[k], 1.0 + (k - 90) / 60.0, 1e-12);
    } else {
      EXPECT_DOUBLE_EQ(e.prediction[k], 2.0);
    }
  }
  ASSERT_TRUE(beginPrediction(*s));  // a second stroke joins nothing to the first
  predictionPoint(*s, 1.0, -1.0);
  predictionPoint(*s, 1.0, std::nan(""));  // not finite: ignored
  endPrediction(*s);
  EXPECT_DOUBLE_EQ(e.prediction[30], -1.0);
  // A stroke of one point sets one sample. Had it been joined to the first stroke, which starts at
  // sample 90, sample 31 would hold a value.
  EXPECT_TRUE(std::isnan(e.prediction[29]) && std::isnan(e.prediction[31]));
}

TEST(ExercisePrediction, NothingIsDrawnWithoutAnExerciseOrOnceChecked) {
  auto plain = std::make_unique<AppState>();
  deFault(*plain);
  EXPECT_FALSE(beginPrediction(*plain));
  EXPECT_FALSE(checkExercise(*plain));
  // Three hints are on offer, so the refusal comes from the missing exercise and not from the
  // count.
  EXPECT_FALSE(nextHint(*plain, 3));
  EXPECT_FALSE(clearPrediction(*plain));
  EXPECT_TRUE(plain->history.undo.empty());  // refused commands record nothing
  EXPECT_FALSE(plain->lecture.notice.text.empty());

  auto s = exerciseState("exercise-box-box");
  ASSERT_TRUE(checkExercise(*s));
  // Counted after the check, so that a step recorded by the check itself is not blamed on the
  // refused stroke.
  const std::size_t steps = s->history.undo.size();
  EXPECT_FALSE(beginPrediction(*s));
  // The key names are filled in for the keyboard before the search, as the stored text depends on
  // no particular device.
  EXPECT_NE(fillDeviceWords(s->lecture.notice.text, Device::Keyboard).find("X clears"), std::string::npos)
      << s->lecture.notice.text;
  EXPECT_EQ(s->history.undo.size(), steps);
}

TEST(ExercisePrediction, HintsStopAtTheStepsHints) {
  auto s = exerciseState("exercise-box-box");
  const int available = static_cast<int>(s->lecture.lesson.hints.size());
  ASSERT_EQ(available, 3);
  for (int i = 1; i <= available; ++i) {
    EXPECT_TRUE(nextHint(*s, available));
    EXPECT_EQ(s->exercise.hints, i);
  }
  // One request past the last hint is refused and leaves the count at 3, within the lesson's list.
  EXPECT_FALSE(nextHint(*s, available));
  EXPECT_EQ(s->exercise.hints, available);
  EXPECT_EQ(s->lecture.notice.text, "no more hints");
}

// The bar's lines under the caption: the hints shown, then what to do or the score.
TEST(ExercisePrediction, TheBarShowsTheHintsThenTheVerdict) {
  auto s = exerciseState("exercise-box-box");
  std::vector<std::string> lines = exerciseLines(*s);
  // Without hints the instruction is the single line. Each hint adds a line above it, so two hints
  // make three.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(fillDeviceWords(lines[0], Device::Keyboard).find("C check, H hint, X clear"), std::string::npos)
      << lines[0];
  keyboard(*s, 'H');
  keyboard(*s, 'H');
  lines = exerciseLines(*s);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Hint 1: " + s->lecture.lesson.hints[0]);
  EXPECT_EQ(lines[1], "Hint 2: " + s->lecture.lesson.hints[1]);
  const std::vector<double> truth = hiddenCurve(*s);
  // Written straight into the state rather than drawn, which gives exactly the hidden curve and so
  // a score of 100.
  std::copy(truth.begin(), truth.end(), s->exercise.prediction);
  keyboard(*s, 'C');
  lines = exerciseLines(*s);
  EXPECT_EQ(lines.back(), "Score 100 of 100: " + exerciseVerdict(100));
  EXPECT_NE(exerciseVerdict(95), exerciseVerdict(20));
}

// The verdict names what is off: a prediction at half the height is only
// too low, one moved along is only misplaced, one spread out only too wide.
TEST(ExerciseVerdict, NamesWhatIsActuallyWrong) {
  for (const char* lesson : {"exercise-box-box", "exercise-box-ramp", "exercise-bells"}) {
    SCOPED_TRACE(lesson);
    const auto s = exerciseState(lesson);
    const std::vector<double> truth = hiddenCurve(*s);
    const int n = static_cast<int>(truth.size());
    const double x0 = exerciseRow(s->exercise.kind).x0;
    const auto verdict = [&](const std::vector<double>& p) { return exerciseVerdict(p.data(), truth.data(), n, x0, "t"); };
    // Twice as wide about the same centre (weighted by |value|), at the same height.
    std::vector<double> wide(n, 0.0);
    double centre = 0, weight = 0;
    for (int k = 0; k < n; ++k) {
      centre += k * std::fabs(truth[k]);
      weight += std::fabs(truth[k]);
    }
    // The mean index weighted by |value|. It needs a curve that is not zero throughout, or the
    // weight would be 0.
    centre /= weight;
    for (int k = 0; k < n; ++k) {
      // Reading the truth at half the distance from the centre doubles the width and keeps the
      // height. With the centre at 120, sample 140 takes its value from 130.
      const double from = centre + (k - centre) / 2.0;  // sample of the truth this one stretches
      // A plain cast rounds toward zero and would turn -0.5 into 0, which passes the range test
      // below; floor gives -1, and the sample stays 0.
      const int lo = static_cast<int>(std::floor(from));
      if (lo >= 0 && lo + 1 < n) wide[k] = truth[lo] + (from - lo) * (truth[lo + 1] - truth[lo]);
    }
    // A quarter of the width moves the curve clearly while its support still overlaps the truth.
    const int quarter = supportSamples(truth) / 4;
    // Each case lists fragments the verdict must contain and others it must not, so a verdict that
    // adds a false complaint to the right one fails too.
    const struct {
      const char* what;
      std::vector<double> prediction;
      std::vector<std::string> says, never;
    } cases[] = {
        {"half the height", scaled(truth, 0.5), {"too low"}, {"too far", "too wide", "too narrow", "starts"}},
        {"half again as high", scaled(truth, 1.5), {"too high"}, {"too far", "too wide", "too narrow"}},
        {"moved right", shiftedBy(truth, quarter), {"too far right"}, {"too low", "too high", "too wide", "too narrow"}},
        {"moved left", shiftedBy(truth, -quarter), {"too far left"}, {"too low", "too high", "too wide", "too narrow"}},
        {"twice as wide", wide, {"too wide"}, {"too low", "too high", "too far"}},
        {"nothing drawn", std::vector<double>(n, std::nan("")), {"nothing is drawn"}, {"too low"}},
        {"the curve", truth, {"excellent"}, {"too low", "too far", "too wide"}},
    };
    for (const auto& c : cases) {
      const std::string v = verdict(c.prediction);
      for (const std::string& word : c.says) EXPECT_NE(v.find(word), std::string::npos) << c.what << ": " << v;
      for (const std::string& word : c.never) EXPECT_EQ(v.find(word), std::string::npos) << c.what << ": " << v;
    }
  }
}

// A score is earned: loading recomputes it from the prediction, and a change
// of F or G after C scores the same prediction against the new curve.
TEST(ExerciseState, TheScoreFollowsThePredictionAndTheCurve) {
  auto s = exerciseState("exercise-box-box");
  const std::vector<double> truth = hiddenCurve(*s);
  std::copy(truth.begin(), truth.end(), s->exercise.prediction);
  keyboard(*s, 'C');
  ASSERT_DOUBLE_EQ(s->exercise.score, 100);

  // A file that claims 3 over a perfect prediction loads as 100.
  ojson file = savedStateJson(*s);
  // Only the number is altered. The prediction in the file is still perfect, so a loaded score of
  // 3 would mean that it was copied instead of computed.
  file["exerciseScore"] = 3;
  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(file.dump(), p, error)) << error;
  auto loaded = std::make_unique<AppState>();
  deFault(*loaded);
  applyPatch(*loaded, p);
  EXPECT_DOUBLE_EQ(loaded->exercise.score, 100);

  // After C, every way of changing F or G scores again.
  const struct {
    const char* what;
    std::function<void(AppState&)> change;
  } changes[] = {
      {"f", [](AppState& t) { keyboard(t, 'f'); }},
      {"a shift", [](AppState& t) { keyboard(t, ']'); }},
      {"a control point", [](AppState& t) { editControlPoint(t, 1, 6, 0.5f); }},
      {"a stroke", [](AppState& t) {
         t.flags.drawmode = 1;
         beginStroke(t, Curve::G);
         strokePoint(t, 3.0, 2.0);
         strokePoint(t, 4.0, 2.0);
         endStroke(t);
       }},
  };
  for (const auto& c : changes) {
    // Each change works on its own copy of the checked state, so none builds on the one before.
    auto t = std::make_unique<AppState>(*s);
    c.change(*t);
    const std::vector<double> now = hiddenCurve(*t);
    // Shows that the change reached the hidden curve. If it had not, the old score would still be
    // right and the next check would prove nothing.
    EXPECT_NE(now, truth) << c.what;
    EXPECT_DOUBLE_EQ(t->exercise.score, exerciseScore(t->exercise.prediction, now.data(), static_cast<int>(now.size())))
        << c.what;
    // The prediction fits the old curve exactly, so 100 here would be the stale score.
    EXPECT_LT(t->exercise.score, 100) << c.what;
  }
}

TEST(ExerciseState, SurvivesSavingAndLoading) {
  auto s = exerciseState("exercise-box-ramp");
  ASSERT_TRUE(beginPrediction(*s));
  // A tent from 2 up to 4 and down to 6. The samples outside it stay undrawn, so the round trip
  // covers NaN as well as values.
  predictionPoint(*s, 2.0, 0.0);
  predictionPoint(*s, 4.0, 0.9);
  predictionPoint(*s, 6.0, 0.0);
  endPrediction(*s);
  keyboard(*s, 'H');
  keyboard(*s, 'C');
  const Exercise& saved = s->exercise;
  ASSERT_TRUE(saved.checked);
  // A fresh exercise has score 0, so only a score above 0 can reveal that loading lost it.
  ASSERT_GT(saved.score, 0);

  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(savedStateText(*s), p, error)) << error;
  auto loaded = std::make_unique<AppState>();
  deFault(*loaded);
  applyPatch(*loaded, p);
  const Exercise& e = loaded->exercise;
  EXPECT_EQ(e.kind, saved.kind);
  EXPECT_EQ(e.checked, saved.checked);
  EXPECT_DOUBLE_EQ(e.score, saved.score);
  EXPECT_EQ(e.hints, 1);
  expectSamePrediction(e, saved);
  EXPECT_DOUBLE_EQ(exerciseScore(e.prediction, hiddenCurve(*loaded).data(), kConvSamples), e.score);
}

TEST(ExerciseState, UndoAndRedoStepThroughStrokeHintCheckAndClear) {
  auto s = exerciseState("exercise-box-box");
  // A copy, like drawn and checked below, because the state goes on changing and the undo checks
  // need the earlier values.
  const Exercise start = s->exercise;
  ASSERT_TRUE(beginPrediction(*s));
  predictionPoint(*s, 3.0, 1.0);
  predictionPoint(*s, 4.0, 2.0);
  endPrediction(*s);
  const Exercise drawn = s->exercise;
  keyboard(*s, 'H');
  keyboard(*s, 'C');
  const Exercise checked = s->exercise;
  keyboard(*s, 'X');
  EXPECT_FALSE(s->exercise.checked);
  EXPECT_EQ(s->exercise.hints, 1);  // the hints stay through a new try
  // Sample 120 is t = 4, the last point of the stroke.
  EXPECT_TRUE(std::isnan(s->exercise.prediction[120]));

  keyboard(*s, 'u');  // the clear
  expectSamePrediction(s->exercise, checked);
  EXPECT_TRUE(s->exercise.checked);
  EXPECT_DOUBLE_EQ(s->exercise.score, checked.score);
  keyboard(*s, 'u');  // the check
  EXPECT_FALSE(s->exercise.checked);
  EXPECT_EQ(s->exercise.hints, 1);
  keyboard(*s, 'u');  // the hint
  EXPECT_EQ(s->exercise.hints, 0);
  expectSamePrediction(s->exercise, drawn);
  keyboard(*s, 'u');  // the stroke, one step for all its points
  expectSamePrediction(s->exercise, start);
  // Three redos bring back the stroke, the hint and the check. The clear stays undone, so the
  // result must equal the copy taken after the check.
  keyboard(*s, 'U');
  keyboard(*s, 'U');
  keyboard(*s, 'U');
  expectSamePrediction(s->exercise, checked);
  EXPECT_TRUE(s->exercise.checked);
  EXPECT_DOUBLE_EQ(s->exercise.score, checked.score);
}

TEST(ExerciseState, APatchNamingTheExerciseStartsItAfresh) {
  auto s = exerciseState("exercise-box-box");
  ASSERT_TRUE(beginPrediction(*s));
  predictionPoint(*s, 4.0, 1.0);
  endPrediction(*s);
  keyboard(*s, 'H');
  keyboard(*s, 'C');
  StatePatch p;
  // The exercise already is F*G, number 1, so this shows that naming it restarts it even when the
  // number stays the same.
  p.numbers[numberFieldIndex("exercise")] = 1;
  applyPatch(*s, p);
  EXPECT_EQ(s->exercise.kind, 1);
  EXPECT_FALSE(s->exercise.checked);
  EXPECT_EQ(s->exercise.hints, 0);
  EXPECT_DOUBLE_EQ(s->exercise.score, 0);
  EXPECT_TRUE(std::isnan(s->exercise.prediction[120]));

  StatePatch other;  // a patch without the exercise leaves it be
  other.numbers[numberFieldIndex("zoom")] = 3;
  // A mark set by hand, which would be lost if this patch restarted the exercise.
  s->exercise.prediction[7] = 0.5;
  applyPatch(*s, other);
  EXPECT_DOUBLE_EQ(s->exercise.prediction[7], 0.5);
}

TEST(ExerciseState, LessonStepsEndTheExerciseAndGoingBackStartsItAgain) {
  auto s = std::make_unique<AppState>();
  deFault(*s);
  // Kept for the whole test, since goToStep works on the session that openLesson filled.
  LessonSession ls;
  std::string error;
  ASSERT_TRUE(openLesson(ls, "exercise-box-box", *s, error)) << error;
  EXPECT_TRUE(curveHidden(*s, CurveId::FG));
  ASSERT_TRUE(beginPrediction(*s));
  predictionPoint(*s, 4.0, 1.0);
  endPrediction(*s);
  ASSERT_TRUE(goToStep(ls, *s, 1, StepFrom::Current, error)) << error;
  EXPECT_EQ(s->exercise.kind, 0);
  EXPECT_FALSE(curveHidden(*s, CurveId::FG));
  EXPECT_TRUE(s->lecture.lesson.hints.empty());
  ASSERT_TRUE(goToStep(ls, *s, 0, StepFrom::Start, error)) << error;
  EXPECT_EQ(s->exercise.kind, kExerciseFG);
  // Going back is not an undo: the step is set up anew, without the point drawn at t = 4.
  EXPECT_TRUE(std::isnan(s->exercise.prediction[120]));
  EXPECT_EQ(s->lecture.lesson.hints.size(), 3u);
  keyboard(*s, 'u');  // back to the answer step, then to the prediction drawn before it
  keyboard(*s, 'u');
  EXPECT_EQ(s->exercise.kind, kExerciseFG);
  // Each change of step is undone as one step, which brings back the prediction it replaced.
  EXPECT_DOUBLE_EQ(s->exercise.prediction[120], 1.0);
}

TEST(ExerciseState, TheReaderRefusesAPredictionThatDoesNotFitItsExercise) {
  // Has as many entries as exercise 2 expects, so the length check passes and the string at index
  // 3 is what gets refused.
  const std::string spectrum121 = [] {
    std::string a = "[";
    for (int k = 0; k < kSamples; ++k) a.append(k ? "," : "").append(k == 3 ? "\"x\"" : k == 4 ? "null" : "0.5");
    return a + "]";
  }();
  const struct {
    std::string state;
    const char* error;  // the start of the message; nullptr: read
  } cases[] = {
      {R"({"exercise": 1, "prediction": [1, 2]})", "prediction: expected 241 entries for exercise F*G, found 2"},
      {R"({"prediction": [1]})", "prediction: expected 0 entries for exercise none, found 1"},
      {R"({"exercise": 2, "prediction": )" + spectrum121 + "}", "prediction[3]: expected a number"},
      {R"({"exercise": 6})", "exercise: 6 is out of range 0 .. 5"},
      {R"({"exercise": 1, "exerciseScore": 101})", "exerciseScore: 101 is out of range 0 .. 100"},
      {R"({"exercise": 1, "exerciseHints": 2, "exerciseChecked": true})", nullptr},
      {R"({"exercise": 0, "prediction": []})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    StatePatch p;
    std::string error;
    const bool read = patchFromJson(nlohmann::json::parse(c.state), p, error);
    if (c.error == nullptr) {
      EXPECT_TRUE(read) << error;
    } else {
      EXPECT_FALSE(read);
      // Searching from position 0 backwards looks at the start alone, so this tests for a prefix
      // and leaves the rest of the message free.
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
}

TEST(ExerciseState, TheDumpWritesThePredictionWithNullsWhereNothingIsDrawn) {
  auto s = exerciseState("exercise-box-spectrum");
  ASSERT_TRUE(beginPrediction(*s));
  predictionPoint(*s, 0.0, 0.8);  // nu = 0: row 60
  endPrediction(*s);
  const nlohmann::ordered_json j = stateJson(*s);
  const nlohmann::ordered_json& p = j.at("prediction");
  // The length follows the exercise: kSamples for the spectrum, not the kConvSamples of F*G.
  ASSERT_EQ(p.size(), static_cast<std::size_t>(kSamples));
  EXPECT_EQ(p[60], 0.8);
  EXPECT_TRUE(p[59].is_null() && p[61].is_null());
  EXPECT_EQ(j.at("exercise"), 2);
  EXPECT_EQ(j.at("exerciseChecked"), false);
  // With no exercise the array is empty, which agrees with the 0 entries the reader expects in
  // that case.
  s->exercise = Exercise{};
  EXPECT_TRUE(stateJson(*s).at("prediction").empty());
}

}  // namespace
