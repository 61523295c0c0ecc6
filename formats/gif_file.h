// Animated GIF files through giflib, with a colour table per frame that
// keeps chosen colours exact. GL-free.
//
// Usage:
//   GifWriter gif;
//   if (!gif.open("sweep.gif", w, h, &error)) ...
//   for each frame: gif.addFrame(rgbBottomUp, delayCs, exactColours, &error);
//   gif.finish(&error);
// Frames are w x h RGB, rows bottom to top as OpenGL reads them. The file
// loops forever. It is written through a SafeWrite session (formats/safe_write.h):
// into a temporary file that finish renames over path, so a writer that is
// destroyed, abandoned or fails before finish leaves path as it was and no
// temporary file behind; a pipe or a device is written in place, a pipe
// without a reader and a read-only file are refused at open.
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

#include "formats/safe_write.h"

struct GifFileType;  // giflib's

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

  bool open(const std::string& path, int w, int h, std::string* error);
  // delayCs: how long the frame shows, in hundredths of a second.
  bool addFrame(const unsigned char* rgbBottomUp, int delayCs, const std::vector<Rgb8>& exact, std::string* error);
  // Ends the file and puts it in place; false when it could not be written.
  bool finish(std::string* error);
  // Gives up: what was written so far is removed, path is left as it was.
  void abandon();
  int frames() const { return frames_; }
  long long bytes() const { return bytes_; }  // written so far

 private:
  static int put(GifFileType* gif, const unsigned char* bytes, int n);  // giflib's output function
  bool flush();
  bool fail(const std::string& why, std::string* error);
  std::string why(int gifError) const;
  void* gif_ = nullptr;  // GifFileType*
  SafeWrite out_;
  std::string pending_;  // bytes giflib gave that are not yet written
  std::string path_;
  int w_ = 0, h_ = 0, frames_ = 0;
  long long bytes_ = 0;
  int writeErrno_ = 0;
};
