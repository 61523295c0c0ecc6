// Snapshots: the back buffer written to a PNG file.
//
// Usage: after composeFrame and before the swap, writeSnapshot(path, w, h,
// &error) reads the w x h back buffer (RGB, pack alignment 1) and writes it
// with libpng through writeFileSafely (formats/safe_write.h): a device, a pipe,
// a link or a read-only file is never replaced, a pipe without a reader
// fails at once. On failure it returns false with a message in *error
// naming the file and the cause (as "No space left on device") and leaves
// no partial file behind. writePng is the file half, usable without a
// display.
#pragma once

#include <string>
#include <vector>

// Writes w x h RGB pixels, rows bottom to top as OpenGL reads them.
bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgbBottomUp,
              std::string* error);

// Reads the back buffer of the current context and writes it to path.
bool writeSnapshot(const std::string& path, int w, int h, std::string* error);
