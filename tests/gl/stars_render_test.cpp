// Star field rendering under a real GL context: NOSTARS, a "stars.vexo" in
// the working directory (and a FIFO or a directory of that name), brightness
// by point size, group order, and the GL state drawstars leaves for the rest
// of the frame.
#include "app/star_dump.h"
#include "stars/opengl_stars.h"
#include "tests/gl/gl_harness.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr double kPi = 355.0 / 113.0;  // the program's pi, as the records use it

// A record: right ascension n (1/8192 turn) and declination m (1/8192 half turn).
std::string record(int n, int m) {
  m += 4096;
  return {char('$' + n / 91), char('$' + n % 91), char('$' + m / 91), char('$' + m % 91)};
}

// A group header of point size size8 / 8 and colour index k.
std::string header(int size8, int k) { return {'!', char('$' + size8), char('$' + k)}; }

struct Pixel {
  int x;
  int y;
};

class StarsRender : public testing::Test {
 protected:
  void SetUp() override {
    glHarnessWindow();
    width_ = glutGet(GLUT_WINDOW_WIDTH);
    height_ = glutGet(GLUT_WINDOW_HEIGHT);
    stars_ = StarField{};
    unsetenv("NOSTARS");
    home_ = fs::current_path();
    char tmpl[] = "/tmp/vexo_stars_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);

    // The program's perspective: near window 0.01 high at distance 0.02.
    const double asp = double(width_) / height_;
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.01 * asp, 0.01 * asp, -0.01, 0.01, 0.02, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
    stars_ = StarField{};
    unsetenv("NOSTARS");
  }

  static void writeCatalogue(const std::string& text) { std::ofstream("stars.vexo", std::ios::binary) << text; }

  // Window pixel where a star of record (n, m) lands with the initial
  // catalogue matrix and an identity view: scene (cos d sin a, sin d, cos d cos a).
  Pixel projected(int n, int m) const {
    const double a = n * 2 * kPi / 8192, d = m * kPi / 8192;
    const double x = std::cos(d) * std::sin(a), y = std::sin(d), z = std::cos(d) * std::cos(a);
    const double asp = double(width_) / height_;
    const double ndcX = (0.02 * x / -z) / (0.01 * asp), ndcY = (0.02 * y / -z) / 0.01;
    return {int(std::lround((ndcX + 1) * width_ / 2 - 0.5)), int(std::lround((ndcY + 1) * height_ / 2 - 0.5))};
  }

  // The brightest pixel (by channel sum) within r of p.
  std::array<int, 3> brightestNear(Pixel p, int r = 3) const {
    const auto px = readPixels(p.x - r, p.y - r, 2 * r + 1, 2 * r + 1);
    std::array<int, 3> best{0, 0, 0};
    for (size_t i = 0; i + 2 < px.size(); i += 3)
      if (px[i] + px[i + 1] + px[i + 2] > best[0] + best[1] + best[2]) best = {px[i], px[i + 1], px[i + 2]};
    return best;
  }

  int litPixels() const { return width_ * height_ - countColour(0, 0, width_, height_, {0, 0, 0}, 0); }

  int width_ = 0;
  int height_ = 0;
  fs::path home_;
  fs::path dir_;
  StarField stars_;  // the field under test
};

void expectColour(std::array<int, 3> got, std::array<double, 3> want) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i] * 255, 1.5) << "channel " << i;
}

TEST_F(StarsRender, NostarsDrawsNothingAndNeverReadsTheFile) {
  writeCatalogue(header(32, 1) + "\n" + record(4096, 0) + "\n");  // a big star in mid-view
  setenv("NOSTARS", "", 1);  // set, even to nothing, switches the stars off
  drawstars(stars_, kIdentity);
  EXPECT_EQ(litPixels(), 0);
  nlohmann::json dump;
  dumpStars(dump, stars_);
  EXPECT_TRUE(dump.empty()) << "the catalogue was loaded: " << dump.dump().substr(0, 80);

  unsetenv("NOSTARS");  // checked on every call: now the file's star appears
  drawstars(stars_, kIdentity);
  expectColour(pixelAt(width_ / 2, height_ / 2), {0.7, 0.8, 1.0});
  EXPECT_EQ(glErrors(), "");
}

TEST_F(StarsRender, OneStarFileDrawsItsColourWhereItsDirectionProjects) {
  const int n = 4096 + 130, m = 200;  // up and to the right of the view's centre
  writeCatalogue("# one star\n" + header(12, 7) + record(n, m) + "\n");
  drawstars(stars_, kIdentity);
  const Pixel at = projected(n, m);
  expectColour(brightestNear(at), {0.875, 0.6125, 0.4375});  // colour 7 at size 1.5
  const int litNearStar = 49 - countColour(at.x - 3, at.y - 3, 7, 7, {0, 0, 0}, 0);
  EXPECT_GT(litNearStar, 0);
  EXPECT_EQ(litPixels(), litNearStar) << "pixels lit away from the star";

  nlohmann::json dump;
  dumpStars(dump, stars_);
  EXPECT_EQ(dump["nstarsizes"], 1);
  EXPECT_EQ(dump["starsizes"], nlohmann::json::parse("[[1.5, 0, 1, 7]]"));
  ASSERT_EQ(dump["starpos"].size(), 1u);
  EXPECT_EQ(dump["slow_stars"], 0);  // Mesa's llvmpipe is not judged slow
}

TEST_F(StarsRender, BrightnessFollowsPointSize) {
  struct Case {
    int size8;
    double v;
  };
  const Case cases[] = {{4, 0.5}, {8, 1.0}, {12, 0.875}, {16, 1.0}, {17, 0.78125}};
  std::string text;
  for (int i = 0; i < 5; ++i) text += header(cases[i].size8, 3) + record(4096 - 200 + 100 * i, 0) + "\n";
  writeCatalogue(text);
  drawstars(stars_, kIdentity);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("point size " + std::to_string(cases[i].size8 / 8.0));
    expectColour(brightestNear(projected(4096 - 200 + 100 * i, 0)), {cases[i].v, cases[i].v, cases[i].v});
  }
}

TEST_F(StarsRender, EarlierGroupCoversALaterOne) {
  writeCatalogue(header(32, 0) + record(4096, 0) + header(32, 7) + record(4096, 0) + "\n");
  drawstars(stars_, kIdentity);
  expectColour(pixelAt(width_ / 2, height_ / 2), {0.5, 1.0, 1.0});
}

TEST_F(StarsRender, StarsTurnWithTheStarMatrix) {
  writeCatalogue(header(24, 3) + record(4096, 0) + "\n");  // straight ahead, (0, 0, -1)
  // Turned 0.1 rad about the y axis, the star moves to (sin 0.1, 0, -cos 0.1).
  const float c = std::cos(0.1f), s = std::sin(0.1f);
  const float turn[16] = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1};
  drawstars(stars_, turn);
  const double ndcX = 0.02 * std::tan(0.1) / (0.01 * width_ / height_);
  const Pixel at{int(std::lround((ndcX + 1) * width_ / 2 - 0.5)), height_ / 2};
  expectColour(brightestNear(at), {1, 1, 1});
  EXPECT_EQ(pixelAt(width_ / 2, height_ / 2), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(StarsRender, BuiltInSkyLeavesTheFrameStateAsExpected) {
  // The opposite of what drawstars must leave, and a model-view to keep.
  glEnable(GL_POINT_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.5f, -0.25f, 0);
  GLfloat before[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  glMatrixMode(GL_PROJECTION);

  drawstars(stars_, kIdentity);  // no stars.vexo here: the built-in sky

  EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  GLfloat after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << "model-view element " << i;
  EXPECT_EQ(glErrors(), "");

  const int lit = litPixels();
  EXPECT_GT(lit, 100) << "the built-in sky should show many stars";
  nlohmann::json dump;
  dumpStars(dump, stars_);
  EXPECT_EQ(dump["starpos"].size(), 9096u);

  // Stars leave no depth: a quad far behind them drawn afterwards covers all.
  glLoadIdentity();
  glColor3f(0, 0, 0);
  glBegin(GL_QUADS);
  glVertex3f(-200, -200, -100);
  glVertex3f(200, -200, -100);
  glVertex3f(200, 200, -100);
  glVertex3f(-200, 200, -100);
  glEnd();
  EXPECT_EQ(litPixels(), 0);
}

// The frame must not wait on a FIFO or read a directory as an empty sky: it
// draws the built-in sky and says why on standard error, once.
TEST_F(StarsRender, FifoOrDirectoryNamedLikeTheCatalogueGivesTheBuiltInSky) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a directory");
    stars_ = StarField{};
    fs::remove_all("stars.vexo");
    if (fifo)
      ASSERT_EQ(mkfifo("stars.vexo", 0644), 0);
    else
      fs::create_directory("stars.vexo");

    // Should loading block on the FIFO after all, a writer that opens and
    // closes its other end after 10 s lets the test fail instead of hang.
    std::atomic<bool> done{false};
    std::atomic<bool> released{false};
    std::thread watchdog([&done, &released, fifo] {
      for (int i = 0; i < 1000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (done || !fifo) return;
      released = true;
      const int fd = ::open("stars.vexo", O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    testing::internal::CaptureStderr();
    drawstars(stars_, kIdentity);
    drawstars(stars_, kIdentity);  // loads once, says it once
    const std::string err = testing::internal::GetCapturedStderr();
    done = true;
    watchdog.join();

    EXPECT_FALSE(released) << "drawstars waited on stars.vexo";
    EXPECT_EQ(err, std::string("vexoskel: stars.vexo is not a regular file (") + (fifo ? "a FIFO" : "a directory") +
                       "); using the built-in sky\n");
    nlohmann::json dump;
    dumpStars(dump, stars_);
    EXPECT_EQ(dump["starpos"].size(), 9096u);
    EXPECT_GT(litPixels(), 100);
    EXPECT_EQ(glErrors(), "");
  }
}

}  // namespace
