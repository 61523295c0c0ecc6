// Fixture of the display tests that draw whole frames: a freshly reset
// state in the harness window at 640 x 480, with the star field and the
// overlay off so that only the panels under test put colour on the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/frame.h"
#include "model/commands.h"
#include "model/state.h"
#include "tests/gl/gl_harness.h"

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("NOSTARS", "1", 1);
    glHarnessWindow();
    deFault(s);
    reshaped(s, 640, 480);
    s.flags.msg = 0;
  }
  void TearDown() override { unsetenv("NOSTARS"); }

  // Draws one frame (no swap) and fails the test on any GL error.
  void frame() {
    composeFrame(s, res);
    glFinish();
    EXPECT_EQ(glErrors(), "") << "GL error after a frame";
  }

  AppState s;
  FrameResources res;  // the frame's glyph texture
};
