// Animated GIF writing with giflib and the per-frame colour tables.
#include "formats/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unordered_map>
#include <unistd.h>

namespace {

// Packs a colour as 0xRRGGBB, so (255, 128, 0) becomes 0xff8000 and the top byte stays zero;
// fromKey undoes it.
std::uint32_t key(const unsigned char* p) { return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]; }
Rgb8 fromKey(std::uint32_t k) { return {std::uint8_t(k >> 16), std::uint8_t(k >> 8), std::uint8_t(k)}; }
std::uint32_t key(Rgb8 c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

// Linear search by squared RGB distance. The strict comparison keeps the lowest index on a tie, so
// an entry placed earlier in the table wins. An empty table gives 0.
int nearest(const std::vector<Rgb8>& table, std::uint32_t k) {
  const Rgb8 c = fromKey(k);
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < table.size(); ++i) {
    const long dr = long(table[i].r) - c.r, dg = long(table[i].g) - c.g, db = long(table[i].b) - c.b;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

GifFileType* file(void* p) { return static_cast<GifFileType*>(p); }

}  // namespace

IndexedFrame indexColours(const unsigned char* rgbBottomUp, int w, int h, const std::vector<Rgb8>& exact) {
  IndexedFrame out;
  // The cast comes before the product: 65535 x 65535 pixels would overflow an int.
  const size_t n = static_cast<size_t>(w) * h;
  std::unordered_map<std::uint32_t, long> counts;
  // No packed colour has its top byte set, so this value makes the first pixel start a new run.
  std::uint32_t last = 0xffffffff;
  for (size_t i = 0; i < n; ++i) {
    const std::uint32_t k = key(rgbBottomUp + 3 * i);
    // The pixels A A B A count A twice and B once.
    if (k != last) ++counts[k];  // runs of one colour counted once: enough to rank them
    last = k;
  }

  // The table: the exact colours present, then the others, most frequent first.
  std::unordered_map<std::uint32_t, int> slot;
  // Absent colours take no entry, and a duplicate in the list fails to emplace, so it is not
  // pushed twice. The size test comes first, so slot gains no index for a colour the full table
  // cannot hold.
  for (Rgb8 c : exact)
    if (out.colours.size() < 256 && counts.count(key(c)) && slot.emplace(key(c), int(out.colours.size())).second)
      out.colours.push_back(c);
  std::vector<std::pair<long, std::uint32_t>> others;
  for (const auto& [k, count] : counts)
    if (!slot.count(k)) others.push_back({count, k});
  // The order of an unordered_map is unspecified, so equal counts are settled by the packed
  // colour.
  std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;  // the same table for the same frame
  });
  for (const auto& [count, k] : others) {
    if (out.colours.size() >= 256) break;
    slot.emplace(k, int(out.colours.size()));
    out.colours.push_back(fromKey(k));
  }
  if (out.colours.empty()) out.colours.push_back({});  // a frame without pixels still needs a table

  out.index.resize(n);
  last = 0xffffffff;
  int lastIndex = 0;
  for (int row = 0; row < h; ++row) {
    // Flips the picture: with h = 3, output row 0 reads source row 2.
    const unsigned char* src = rgbBottomUp + 3 * static_cast<size_t>(h - 1 - row) * w;
    std::uint8_t* dst = out.index.data() + static_cast<size_t>(row) * w;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t k = key(src + 3 * x);
      if (k != last) {
        auto it = slot.find(k);
        // From here slot also holds colours that have no table entry of their own; the table
        // itself no longer grows, so each index stays below 256 and fits a byte.
        if (it == slot.end()) it = slot.emplace(k, nearest(out.colours, k)).first;  // remembered for the next pixel
        lastIndex = it->second;
        last = k;
      }
      dst[x] = static_cast<std::uint8_t>(lastIndex);
    }
  }
  return out;
}

GifWriter::~GifWriter() { abandon(); }

// Called by the destructor, by open and by fail, so there may be no encoder to close. Closing
// makes giflib emit its last bytes through put, which drops them once UserData is null.
void GifWriter::abandon() {
  if (gif_) {
    int err = 0;
    static_cast<GifFileType*>(gif_)->UserData = nullptr;  // what giflib still holds is not wanted
    EGifCloseFile(file(gif_), &err);
    gif_ = nullptr;
  }
  pending_.clear();
  out_.abort();
}

// Returning fewer than n bytes is how giflib learns of a failed write. Bytes are gathered in
// pending_, and the rest below the threshold waits for finish.
int GifWriter::put(GifFileType* gif, const unsigned char* bytes, int n) {
  auto* self = static_cast<GifWriter*>(gif->UserData);
  if (!self) return n;
  if (self->writeErrno_ != 0) return 0;
  self->pending_.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  if (self->pending_.size() >= (1u << 16) && !self->flush()) return 0;  // written in pieces of 64 KiB
  return n;
}

// The first error sticks until the next open: later calls fail at once instead of writing after a
// gap. bytes_ grows only after a complete write.
bool GifWriter::flush() {
  if (writeErrno_ != 0) return false;
  if (!writeAll(out_.fd(), pending_)) {
    // Saved at once, since later calls may change errno.
    writeErrno_ = errno;
    return false;
  }
  bytes_ += static_cast<long long>(pending_.size());
  pending_.clear();
  return true;
}

std::string GifWriter::why(int gifError) const {
  return writeErrno_ != 0 ? std::strerror(writeErrno_) : GifErrorString(gifError);  // the system's cause first
}

// Ends the session as well as reporting: gif_ is null afterwards, so a later addFrame or finish
// answers that the animation is not open.
bool GifWriter::fail(const std::string& why, std::string* error) {
  if (error) *error = "cannot write animation '" + path_ + "': " + why;
  abandon();
  return false;
}

bool GifWriter::open(const std::string& path, int w, int h, std::string* error) {
  // Opening again drops an animation that was not finished.
  abandon();
  path_ = path;
  frames_ = 0;
  bytes_ = 0;
  writeErrno_ = 0;
  if (w < 1 || h < 1 || w > 65535 || h > 65535) return fail("a GIF is 1 to 65535 pixels wide and high", error);
  WriteFailure failure;
  if (!out_.begin(path, failure)) {
    path_ = failure.name;
    return fail(failure.why, error);
  }
  int err = 0;
  GifFileType* gif = EGifOpen(this, &GifWriter::put, &err);
  if (!gif) return fail(GifErrorString(err), error);
  gif_ = gif;
  w_ = w;
  h_ = h;
  // Must precede the screen descriptor, which writes the header with the version; the extensions
  // below belong to GIF89a.
  EGifSetGifVersion(gif, true);
  if (EGifPutScreenDesc(gif, w, h, 8, 0, nullptr) == GIF_ERROR) return fail(why(gif->Error), error);
  // Loop forever: the application extension browsers read.
  static const char kApp[] = "NETSCAPE2.0";
  // The sub-block's id 1, then a 16-bit repeat count of 0, which means without end.
  static const unsigned char kLoop[3] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, 11, kApp) == GIF_ERROR || EGifPutExtensionBlock(gif, 3, kLoop) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif) == GIF_ERROR)
    return fail(why(gif->Error), error);
  return true;
}

bool GifWriter::addFrame(const unsigned char* rgbBottomUp, int delayCs, const std::vector<Rgb8>& exact,
                         std::string* error) {
  if (!gif_) {
    if (error) *error = "cannot write animation '" + path_ + "': it is not open";
    return false;
  }
  GifFileType* gif = file(gif_);
  const IndexedFrame f = indexColours(rgbBottomUp, w_, h_, exact);

  // The delay is a 16-bit field, hence the clamp. Every frame covers the whole screen, so nothing
  // has to be cleared between frames. This block must come before the image it applies to.
  GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, std::clamp(delayCs, 0, 65535), NO_TRANSPARENT_COLOR};
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_ERROR) return fail(why(gif->Error), error);

  // Five colours give a table of 8, the last three entries black. GifMakeMapObject refuses a count
  // that is not a power of two.
  int size = 2;  // a GIF colour table has 2, 4, ..., 256 entries
  while (size < int(f.colours.size())) size *= 2;
  std::vector<GifColorType> colours(size, GifColorType{0, 0, 0});
  for (size_t i = 0; i < f.colours.size(); ++i) colours[i] = {f.colours[i].r, f.colours[i].g, f.colours[i].b};
  ColorMapObject* map = GifMakeMapObject(size, colours.data());
  if (!map) return fail("out of memory", error);
  const int put = EGifPutImageDesc(gif, 0, 0, w_, h_, false, map);
  // giflib made its own copy for the image, so the map is released whether or not the call
  // succeeded.
  GifFreeMapObject(map);
  if (put == GIF_ERROR) return fail(why(gif->Error), error);
  // EGifPutLine takes a pointer to non-const pixels, so it gets a copy of each row.
  std::vector<GifPixelType> row(w_);
  for (int y = 0; y < h_; ++y) {
    std::copy_n(f.index.data() + static_cast<size_t>(y) * w_, w_, row.data());
    if (EGifPutLine(gif, row.data(), w_) == GIF_ERROR) return fail(why(gif->Error), error);
  }
  ++frames_;
  return true;
}

// The order matters: closing sends giflib's last bytes to put, flush writes what is still pending,
// and only then may commit put the file in place.
bool GifWriter::finish(std::string* error) {
  if (!gif_) {
    if (error) *error = "cannot write animation '" + path_ + "': it is not open";
    return false;
  }
  int err = 0;
  const int closed = EGifCloseFile(file(gif_), &err);
  // Cleared before any fail, whose abandon would otherwise close the encoder a second time.
  gif_ = nullptr;
  if (closed == GIF_ERROR) return fail(why(err), error);
  if (!flush()) return fail(std::strerror(writeErrno_), error);
  WriteFailure failure;
  if (!out_.commit(failure)) return fail(failure.why, error);
  return true;
}
