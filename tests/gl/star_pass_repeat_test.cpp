// The binocular frame draws the left eye's star field once, although both
// the frame's star pass and the left eye's own pass land there: a second
// identical pass must write exactly the pixels of the first, so leaving it
// out changes nothing on screen. Checked on the star routine itself and on
// whole frames, with the built-in sky and with a catalogue of big,
// overlapping stars of different colours reaching past the view's edges.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "model/commands.h"
#include "model/state.h"
#include "plot/layout.h"
#include "stars/opengl_stars.h"
#include "tests/gl/gl_harness.h"

namespace {

namespace fs = std::filesystem;

// A star record at right ascension n (1/8192 turn), declination m (1/8192 half turn).
std::string record(int n, int m) {
  m += 4096;
  return {char('$' + n / 91), char('$' + n % 91), char('$' + m / 91), char('$' + m % 91)};
}
// A group header of point size size8 / 8 and colour index k.
std::string header(int size8, int k) { return {'!', char('$' + size8), char('$' + k)}; }

// Big stars of three colours, overlapping near the middle of the view and
// spread out to beyond its edges (the view spans about +-340 units across).
std::string crowdedSky() {
  std::string text = header(80, 7);
  for (int i = -6; i <= 6; ++i) text += record(4096 + 60 * i, 25 * i);
  text += '\n';  // appended, not "\n" + ...: GCC's -Wrestrict misfires on that at -O3
  text += header(40, 0);
  for (int i = -6; i <= 6; ++i) text += record(4096 + 60 * i + 3, 25 * i + 2);
  text += '\n';
  text += header(13, 5);
  for (int i = -8; i <= 8; ++i) text += record(4096 + 45 * i, -30 * i);
  return text + "\n";
}

// A turn of the sky about an oblique axis, as fly mode leaves starmat.
void turnedSky(float m[16]) {
  const float c = std::cos(0.3f), s = std::sin(0.3f);
  const float t[16] = {c, s * s, -c * s, 0, 0, c, s, 0, s, -s * c, c * c, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) m[i] = t[i];
}

int lit(const std::vector<unsigned char>& px, int background) {
  int n = 0;
  for (size_t i = 0; i + 2 < px.size(); i += 3)
    n += px[i] != background || px[i + 1] != background || px[i + 2] != background;
  return n;
}

class StarPassRepeat : public ::testing::Test {
 protected:
  void SetUp() override {
    glHarnessWindow();
    unsetenv("NOSTARS");
    stars_ = StarField{};
    home_ = fs::current_path();
    char tmpl[] = "/tmp/vexo_repeat_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
    stars_ = StarField{};
  }

  // Loads the crowded catalogue in place of the built-in sky.
  void useCrowdedSky() {
    std::ofstream("stars.vexo", std::ios::binary) << crowdedSky();
    stars_ = StarField{};
  }

  fs::path home_;
  fs::path dir_;
  StarField stars_;  // the field the star passes draw
};

TEST_F(StarPassRepeat, SecondPassOverTheFirstChangesNoPixel) {
  struct Case {
    const char* name;
    bool crowded;
    int background;  // grey level of the clear
    bool turned;
  } cases[] = {{"built-in sky on black", false, 0, false},
               {"built-in sky on white, turned", false, 255, true},
               {"crowded sky on black", true, 0, false},
               {"crowded sky on white, turned", true, 255, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.crowded) useCrowdedSky();
    float starmat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (c.turned) turnedSky(starmat);
    const Viewport eye = leftEyeView(640, 480);
    glViewport(eye.x, eye.y, eye.w, eye.h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.01 * 640 / 480, 0.01 * 640 / 480, -0.01, 0.01, 0.02, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float grey = c.background / 255.0f;
    glClearColor(grey, grey, grey, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    drawstars(stars_, starmat);
    glFinish();
    const auto once = readPixels(0, 0, 640, 480);
    glLoadIdentity();
    drawstars(stars_, starmat);
    glFinish();
    const auto twice = readPixels(0, 0, 640, 480);
    EXPECT_GT(lit(once, c.background), 100) << "too few star pixels for the check to mean much";
    EXPECT_TRUE(once == twice) << "the second pass changed the picture";
    EXPECT_EQ(glErrors(), "");
  }
}

// With stars 1 the frame's star pass and the left eye's pass both land in
// the left eye; with stars 0 only the eye's own does. The pictures match.
TEST_F(StarPassRepeat, BinocularFrameWithTheStarPassEqualsTheFrameWithout) {
  AppState s;
  FrameResources res;
  const auto picture = [&](int stars) {
    s.flags.stars = stars;
    composeFrame(s, res);
    glFinish();
    EXPECT_EQ(glErrors(), "");
    return readPixels(0, 0, 640, 480);
  };
  struct Case {
    const char* name;
    bool crowded;
    int background;  // the flag: 1 black, else white
    int linewidth;
    bool turned;
  } cases[] = {{"start-up sky", false, 1, 2, false},
               {"white, wide lines, turned sky", false, 0, 6, true},
               {"crowded sky", true, 1, 2, false},
               {"crowded sky, white, turned", true, 0, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.crowded) {
      useCrowdedSky();
      res.stars = StarField{};  // the frame loads it afresh
    }
    deFault(s);
    reshaped(s, 640, 480);
    s.flags.msg = 0;  // the rate meter would differ between the two frames
    s.flags.binoc = 1;
    s.flags.background = c.background;
    s.flags.linewidth = c.linewidth;
    if (c.turned) turnedSky(s.mats.starmat);
    const auto withPass = picture(1);
    const auto without = picture(0);
    EXPECT_GT(lit(without, c.background == 1 ? 0 : 255), 1000);
    EXPECT_TRUE(withPass == without) << "the left eye differs when the frame's star pass runs";
  }
}

}  // namespace
