// Counts of the computations a frame should make once: each layout, the
// axes' ticks, the views' matrices, the readout's (F*G)(t) and the
// built-in shapes' samples. Always compiled and cheap (an increment), so a
// test can compose a frame and hold each count to one.
//
// Usage: resetWorkCounts(); composeFrame(s, r);
//        EXPECT_EQ(workCount(Work::PanelLayout), 1);
// The functions counted call countWork themselves.
#pragma once

enum class Work {
  PanelLayout,    // model/panel_layout.h: panelLayout
  FrameLayout,    // plot/layout.h: frameLayout
  StripLayout,    // overlay/control_strip.h: stripLayout
  CaptionLayout,  // overlay/lecture_text.h: the caption bar's layout (lectureLayout, lessonBarHeight)
  ExerciseLines,  // model/exercise.h: exerciseLines
  Ticks,          // model/ticks.h: axisTicks
  Views,          // plot/view3d.h: monoView, eyeView
  SlideValue,     // model/slide.h: convolutionAt
  ShapeSamples,   // analysis/analysis.h: a built-in shape's samples evaluated
  Count
};

void countWork(Work w);
long workCount(Work w);
void resetWorkCounts();
