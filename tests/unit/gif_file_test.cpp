// Animated GIFs written with GifWriter and read back with giflib: frame
// count, size, delays, looping, and colours exact where they must be; the
// old file kept until the new one is complete, odd targets refused.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>

#include "formats/gif_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int W = 40, H = 30;

// An RGB picture, rows bottom to top as the writer takes them.
struct Picture {
  std::vector<unsigned char> px = std::vector<unsigned char>(W * H * 3, 0);
  void set(int x, int yFromBottom, Rgb8 c) {
    unsigned char* p = &px[3 * (static_cast<size_t>(yFromBottom) * W + x)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  Rgb8 at(int x, int yFromBottom) const {
    const unsigned char* p = &px[3 * (static_cast<size_t>(yFromBottom) * W + x)];
    return {p[0], p[1], p[2]};
  }
};

// A GIF read back: every frame's pixels (top row first) and its delay.
struct ReadBack {
  int w = 0, h = 0;
  bool loops = false;
  std::vector<std::vector<Rgb8>> frames;
  std::vector<int> delays;
  std::vector<int> tableSizes;
};

ReadBack readGif(const std::string& path) {
  ReadBack out;
  int err = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
  if (!gif) {
    ADD_FAILURE() << "giflib cannot open " << path << ": " << GifErrorString(err);
    return out;
  }
  if (DGifSlurp(gif) != GIF_OK) ADD_FAILURE() << "giflib cannot read " << path << ": " << GifErrorString(gif->Error);
  out.w = gif->SWidth;
  out.h = gif->SHeight;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& im = gif->SavedImages[i];
    const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
    std::vector<Rgb8> px;
    for (int k = 0; k < im.ImageDesc.Width * im.ImageDesc.Height; ++k) {
      const GifColorType& c = map->Colors[im.RasterBits[k]];
      px.push_back({c.Red, c.Green, c.Blue});
    }
    out.frames.push_back(px);
    out.tableSizes.push_back(map->ColorCount);
    GraphicsControlBlock gcb{};
    out.delays.push_back(DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK ? gcb.DelayTime : -1);
  }
  // The loop extension stands before the first frame, so giflib files it with that frame.
  const auto findLoop = [&](const ExtensionBlock* blocks, int n) {
    for (int i = 0; i < n; ++i)
      if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(blocks[i].Bytes), 11) == "NETSCAPE2.0")
        out.loops = true;
  };
  findLoop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
  if (gif->ImageCount > 0) findLoop(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount);
  DGifCloseFile(gif, &err);
  return out;
}

class GifFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vexo-gif-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  // The names in the folder, hidden ones too.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
  }
  static void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir;
};

TEST_F(GifFileTest, FramesComeBackPixelForPixelWithTheirDelays) {
  const Rgb8 ink[] = {{0, 128, 255}, {255, 77, 77}, {255, 255, 255}, {10, 20, 30}};
  std::vector<Picture> pictures(3);
  for (int f = 0; f < 3; ++f)
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) pictures[f].set(x, y, ink[(x + 2 * y + f) % 4]);
  const std::string path = dir + "/a.gif";
  GifWriter gif;
  std::string error;
  ASSERT_TRUE(gif.open(path, W, H, &error)) << error;
  for (int f = 0; f < 3; ++f) ASSERT_TRUE(gif.addFrame(pictures[f].px.data(), f == 2 ? 200 : 5, {}, &error)) << error;
  ASSERT_TRUE(gif.finish(&error)) << error;

  const ReadBack r = readGif(path);
  EXPECT_EQ(r.w, W);
  EXPECT_EQ(r.h, H);
  EXPECT_TRUE(r.loops);
  ASSERT_EQ(r.frames.size(), 3u);
  EXPECT_EQ(r.delays, (std::vector<int>{5, 5, 200}));
  for (int f = 0; f < 3; ++f) {
    int wrong = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) wrong += r.frames[f][y * W + x] != pictures[f].at(x, H - 1 - y);  // GIF rows run down
    EXPECT_EQ(wrong, 0) << "frame " << f;
  }
}

// 900 colours of noise over the left part, a few exact inks on the right:
// the inks keep their colour, the noise takes its nearest table entry.
TEST_F(GifFileTest, BeyondTwoHundredFiftySixColoursTheExactOnesStayExact) {
  const std::vector<Rgb8> exact = {{0, 128, 255}, {255, 77, 77}, {128, 255, 0}, {153, 51, 255}};
  Picture p;
  std::mt19937 rng(7);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (x < 30) p.set(x, y, {std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng())});
      else p.set(x, y, exact[(x + y) % exact.size()]);
    }
  p.set(0, 0, {153, 51, 255});  // an ink that shows once among the noise still gets its entry
  const IndexedFrame idx = indexColours(p.px.data(), W, H, exact);
  EXPECT_EQ(idx.colours.size(), 256u);

  const std::string path = dir + "/noise.gif";
  GifWriter gif;
  std::string error;
  ASSERT_TRUE(gif.open(path, W, H, &error)) << error;
  ASSERT_TRUE(gif.addFrame(p.px.data(), 4, exact, &error)) << error;
  ASSERT_TRUE(gif.finish(&error)) << error;
  const ReadBack r = readGif(path);
  ASSERT_EQ(r.frames.size(), 1u);
  EXPECT_EQ(r.tableSizes[0], 256);
  const auto distance = [](Rgb8 a, Rgb8 b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
  };
  int exactWrong = 0, notNearest = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Rgb8 want = p.at(x, H - 1 - y), got = r.frames[0][y * W + x];
      if (x >= 30 || (x == 0 && y == H - 1)) {
        exactWrong += got != want;
      } else {
        int best = distance(idx.colours[0], want);
        for (Rgb8 c : idx.colours) best = std::min(best, distance(c, want));
        notNearest += distance(got, want) != best;
      }
    }
  EXPECT_EQ(exactWrong, 0);
  EXPECT_EQ(notNearest, 0);
}

TEST_F(GifFileTest, AFileThatCannotBeWrittenIsReported) {
  GifWriter bad;
  std::string error;
  EXPECT_FALSE(bad.open(dir + "/no/such/dir.gif", W, H, &error));
  EXPECT_NE(error.find("no/such/dir.gif"), std::string::npos) << error;
  EXPECT_FALSE(bad.open(dir + "/zero.gif", 0, H, &error));
  EXPECT_NE(error.find("zero.gif"), std::string::npos) << error;
  EXPECT_EQ(names(), std::set<std::string>{});
}

// An existing file keeps its content until the animation is finished: a
// writer that is destroyed or abandoned midway leaves it as it was and no
// temporary file beside it; finish puts the new one in its place.
TEST_F(GifFileTest, TheOldFileStaysUntilTheNewOneIsComplete) {
  const std::string path = dir + "/sweep.gif";
  const std::string old = "an older animation";
  for (const bool abandon : {false, true}) {
    writeText(path, old);
    std::optional<GifWriter> gif(std::in_place);
    Picture p;
    std::string error;
    ASSERT_TRUE(gif->open(path, W, H, &error)) << error;
    ASSERT_TRUE(gif->addFrame(p.px.data(), 4, {}, &error)) << error;
    EXPECT_EQ(readText(path), old) << "while writing";
    EXPECT_EQ(names().size(), 2u) << "the temporary file is beside it";
    if (abandon) gif->abandon();
    else gif.reset();
    EXPECT_EQ(readText(path), old) << (abandon ? "abandoned" : "destroyed");
    EXPECT_EQ(names(), std::set<std::string>{"sweep.gif"});
  }
  GifWriter gif;
  Picture p;
  std::string error;
  ASSERT_TRUE(gif.open(path, W, H, &error)) << error;
  ASSERT_TRUE(gif.addFrame(p.px.data(), 4, {}, &error)) << error;
  ASSERT_TRUE(gif.finish(&error)) << error;
  EXPECT_EQ(readGif(path).frames.size(), 1u);
  EXPECT_EQ(gif.bytes(), static_cast<long long>(fs::file_size(path)));
  EXPECT_EQ(names(), std::set<std::string>{"sweep.gif"});
}

// Targets that must not be replaced: a read-only file is refused, a pipe
// nobody reads fails at once instead of waiting for a reader.
TEST_F(GifFileTest, ReadOnlyFilesAndUnreadPipesAreRefusedAtOnce) {
  const std::string readOnly = dir + "/ro.gif";
  writeText(readOnly, "keep");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  const std::string pipe = dir + "/pipe.gif";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const struct {
    std::string path, why;
  } cases[] = {{readOnly, "read-only"}, {pipe, "no process is reading the pipe"}};
  for (const auto& c : cases) {
    GifWriter gif;
    std::string error;
    EXPECT_FALSE(gif.open(c.path, W, H, &error)) << c.path;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  EXPECT_EQ(readText(readOnly), "keep");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(names(), (std::set<std::string>{"pipe.gif", "ro.gif"}));
}

// A pipe with a reader gets the animation in place, whole.
TEST_F(GifFileTest, APipeWithAReaderIsWrittenInPlace) {
  const std::string pipe = dir + "/pipe.gif";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  GifWriter gif;
  Picture p;
  std::string error;
  ASSERT_TRUE(gif.open(pipe, W, H, &error)) << error;
  ASSERT_TRUE(gif.addFrame(p.px.data(), 4, {}, &error)) << error;
  ASSERT_TRUE(gif.finish(&error)) << error;  // small enough for the pipe's buffer
  std::string got(1 << 16, '\0');
  const ssize_t n = ::read(reader, got.data(), got.size());
  ::close(reader);
  ASSERT_GT(n, 6);
  EXPECT_EQ(got.substr(0, 6), "GIF89a");
  EXPECT_EQ(n, gif.bytes());
  EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
