// The picture options (--size, --animate, --animate-stars, --frames for
// animations) and the check of a size against the renderer's limits.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/offscreen_size.h"
#include "app/options.h"

namespace {

// Builds the arguments the way main receives them: the program name first and a null pointer after
// the last word. The count leaves that null out, so {"--animate"} gives a count of 2 in an array
// of 3.
ParsedArguments parse(std::initializer_list<const char*> words) {
  std::vector<const char*> argv{"vexoskel"};
  argv.insert(argv.end(), words);
  argv.push_back(nullptr);
  return parseArguments(static_cast<int>(argv.size()) - 1, argv.data());
}

TEST(PictureOptions, SizeIsWidthByHeightInWholePixels) {
  // Six digits are still accepted here; the refused list below has a width of seven, 1234567.
  const struct { const char* text; int w, h; } good[] = {
      {"1920x1080", 1920, 1080}, {"1x1", 1, 1}, {"640x480", 640, 480}, {"999999x2", 999999, 2}};
  for (const auto& c : good) {
    const auto p = parse({"--snapshot", "a.png", "--size", c.text});
    // Stops the test on an error, because the size is dereferenced next and may hold no value.
    ASSERT_TRUE(p.error.empty()) << c.text << ": " << p.error;
    EXPECT_EQ(*p.options.size, (PixelSize{c.w, c.h})) << c.text;
  }
  for (const char* bad : {"", "x", "1920", "1920x", "x1080", "0x480", "640x0", "-640x480", "640x-480",
                          "640X480", "640x480x2", "1e3x480", " 640x480", "640 x 480", "1234567x10", "0x0"}) {
    // The snapshot is there so that the size is the only thing wrong: a size without a picture is
    // an error of its own.
    const auto p = parse({"--snapshot", "a.png", "--size", bad});
    EXPECT_NE(p.error.find("--size"), std::string::npos) << "'" << bad << "': " << p.error;
    // The quotes matter for the empty size: a search for nothing succeeds in any message, while ''
    // has to be there.
    EXPECT_NE(p.error.find(std::string("'") + bad + "'"), std::string::npos) << p.error;
  }
}

TEST(PictureOptions, AnimationTakesItsFileFramesAndStars) {
  auto p = parse({"--animate", "sweep.gif"});
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(*p.options.animate, "sweep.gif");
  EXPECT_FALSE(p.options.framesSet);  // so the animation takes kAnimationFrames
  EXPECT_FALSE(p.options.animateStars);
  EXPECT_FALSE(p.options.size.has_value());
  p = parse({"--animate", "s.gif", "--frames", "12", "--animate-stars", "--size", "320x240"});
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(p.options.frames, 12);
  EXPECT_TRUE(p.options.framesSet);
  EXPECT_TRUE(p.options.animateStars);
  EXPECT_EQ(*p.options.size, (PixelSize{320, 240}));
}

TEST(PictureOptions, CombinationsThatCannotWorkAreRefused) {
  // In order: a size with no picture to apply to, two kinds of picture at once, an animation
  // without a window, and an option whose file name is missing.
  const struct { std::initializer_list<const char*> words; const char* mentions; } cases[] = {
      {{"--size", "640x480"}, "--size"},
      {{"--snapshot", "a.png", "--animate", "b.gif"}, "--animate"},
      {{"--animate", "b.gif", "--headless"}, "--headless"},
      {{"--animate"}, "--animate"},
  };
  for (const auto& c : cases) {
    const auto p = parse(c.words);
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << "error: '" << p.error << "'";
  }
}

TEST(RendererSize, SizesUpToTheSmallerLimitPass) {
  // With these limits the largest size is 8192x4096, so 8193 columns fail despite the 16384, and
  // 4097 rows fail at any width.
  const RendererLimits l{8192, 16384, 4096};
  const struct { int w, h; bool fits; } cases[] = {
      {1920, 1080, true}, {8192, 4096, true}, {8193, 10, false}, {10, 4097, false},
      {1, 1, true},       {0, 10, false},     {10, -1, false},
  };
  for (const auto& c : cases) {
    const std::string why = sizeProblem(c.w, c.h, l);
    EXPECT_EQ(why.empty(), c.fits) << c.w << "x" << c.h << ": " << why;
    if (!c.fits) {
      // A refusal repeats the size asked for, zero and negative numbers included, as in 10x-1.
      EXPECT_NE(why.find(std::to_string(c.w) + "x" + std::to_string(c.h)), std::string::npos) << why;
    }
  }
  EXPECT_NE(sizeProblem(9000, 10, l).find("8192x4096"), std::string::npos);  // names the largest size
  EXPECT_FALSE(sizeProblem(10, 10, RendererLimits{}).empty());  // no framebuffer objects: nothing fits
}

}  // namespace
