// Animated GIF files through giflib, with a colour table per frame that
// keeps chosen colours exact. GL-free.
//
// Usage:
//   GifWriter gif;
//   if (!gif.open("sweep.gif", w, h, &error)) ...
//   for each frame: gif.addFrame(rgbBottomUp, delayCs, exactColours, &error);
//   gif.finish(&error);
// Frames are w x h RGB, rows bottom to top as OpenGL reads them. The file
// loops forever. A writer that is destroyed or fails before finish removes
// its partial file (a regular file only).
//
// Colours: a frame with at most 256 colours is stored exactly. Beyond that
// the colours listed as exact (the palette's inks) keep their own entries
// first, the most frequent other colours fill the rest of the table, and
// every remaining colour takes its nearest entry.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
  friend auto operator<=>(const Rgb8&, const Rgb8&) = default;
};

// One frame as a colour table and an index per pixel, top row first.
struct IndexedFrame {
  std::vector<Rgb8> colours;         // at most 256
  std::vector<std::uint8_t> index;   // w * h entries
};

IndexedFrame indexColours(const unsigned char* rgbBottomUp, int w, int h, const std::vector<Rgb8>& exact);

class GifWriter {
 public:
  GifWriter() = default;
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  ~GifWriter();

  // Creates (or truncates) path.
  bool open(const std::string& path, int w, int h, std::string* error);
  // Writes into an open file descriptor, which the writer then owns; path
  // names it in messages and is removed on failure.
  bool open(int fd, const std::string& path, int w, int h, std::string* error);
  // delayCs: how long the frame shows, in hundredths of a second.
  bool addFrame(const unsigned char* rgbBottomUp, int delayCs, const std::vector<Rgb8>& exact, std::string* error);
  // Ends the file; false (and the file removed) when it could not be written.
  bool finish(std::string* error);
  int frames() const { return frames_; }

 private:
  bool fail(const std::string& why, std::string* error);
  void discard();
  void* gif_ = nullptr;  // GifFileType*
  std::string path_;
  int w_ = 0, h_ = 0, frames_ = 0;
};
