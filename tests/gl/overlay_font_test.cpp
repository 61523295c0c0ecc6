// The overlay's glyph texture, loaded from the committed atlas, must give
// exactly the picture of the GLUT bitmaps it replaces, wherever the window
// size puts the lines.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cstdlib>
#include <vector>

#include "model/commands.h"
#include "overlay/messages.h"
#include "tests/gl/gl_harness.h"
#include "model/state.h"

namespace {

class OverlayFontTexture : public ::testing::Test {
 protected:
  void SetUp() override {
    glHarnessWindow();
    deFault(s);
  }
  void TearDown() override { dropOverlayFont(font); }

  // The overlay alone on black, in a w x h viewport, read back.
  std::vector<unsigned char> overlayPixels(int w, int h) {
    s.input.xwide = w;
    s.input.yhigh = h;
    s.meter = FpsMeter{};
    s.meter.rate = 59.94;  // a rate on screen, the same for both renderings
    glViewport(0, 0, w, h);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    messages(s, font, speedometer(s.meter, deltat(s.timing, 0)));
    EXPECT_EQ(glErrors(), "");
    return readPixels(0, 0, 640, 480);
  }

  // Renders with the bitmaps and with the texture; returns the pixels of
  // the w x h viewport that differ.
  int differences(int w, int h, int* lit = nullptr) {
    dropOverlayFont(font);
    const auto bitmaps = overlayPixels(w, h);
    EXPECT_TRUE(prepareOverlayFont(font, 640, 480));
    const auto texture = overlayPixels(w, h);
    int diff = 0, on = 0;
    for (size_t i = 0; i < bitmaps.size(); i += 3) {
      const size_t x = i / 3 % 640, y = i / 3 / 640;
      if (x >= size_t(w) || y >= size_t(h)) continue;  // bitmaps pass the viewport's edge; the window's they cannot
      diff += bitmaps[i] != texture[i] || bitmaps[i + 1] != texture[i + 1] || bitmaps[i + 2] != texture[i + 2];
      on += bitmaps[i] + bitmaps[i + 1] + bitmaps[i + 2] != 0;
    }
    if (lit) *lit = on;
    return diff;
  }

  AppState s;
  OverlayFont font;  // the glyph texture under test
};

TEST_F(OverlayFontTexture, TextureDrawsTheSamePixelsAsTheBitmaps) {
  struct Size { int w, h; } sizes[] = {{640, 480}, {500, 400}, {333, 251}, {640, 123}, {197, 190}};  // lines past the right edge too
  for (const Size& z : sizes) {
    int lit = 0;
    EXPECT_EQ(differences(z.w, z.h, &lit), 0) << z.w << "x" << z.h;
    EXPECT_GT(lit, 500) << z.w << "x" << z.h;
  }
}

TEST_F(OverlayFontTexture, SameInFlyModeAtLevelTwoAndWithLinesPastTheEdge) {
  s.flags.mode = 0;
  EXPECT_EQ(differences(640, 480), 0);
  s.flags.msg = 2;
  EXPECT_EQ(differences(640, 480), 0);
  s.flags.msg = 1;
  s.view.speed = 1e300;  // a line far wider than the window
  s.view.zoom = 1e-300;
  EXPECT_EQ(differences(640, 480), 0);
}

TEST_F(OverlayFontTexture, AnyWindowSizeGetsTheTextureOnce) {
  dropOverlayFont(font);
  EXPECT_TRUE(prepareOverlayFont(font, 40, 30));  // the atlas is data: nothing is drawn to load it
  const GLuint texture = font.texture;
  EXPECT_NE(texture, 0u);
  EXPECT_TRUE(prepareOverlayFont(font, 640, 480));
  EXPECT_EQ(font.texture, texture) << "loaded again";
  EXPECT_EQ(glErrors(), "");
}

}  // namespace
