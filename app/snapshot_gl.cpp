// Snapshots of the back buffer as PNG, through libpng's simplified API.
#include "app/snapshot.h"

#include "formats/safe_write.h"

#include <GL/gl.h>
#include <png.h>

#include <cerrno>
#include <cstring>

bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgbBottomUp,
              std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write snapshot '" + path + "': " + why;
    return false;
  };
  if (w <= 0 || h <= 0) return fail("the window has no pixels");
  if (rgbBottomUp.size() < static_cast<size_t>(w) * h * 3) return fail("too few pixels");

  // Encoded in memory first: libpng's file writer reports every failed write
  // as "Write Error", whereas a plain write() leaves the cause in errno.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  const png_int_32 stride = -3 * w;  // negative: the first row in memory is the bottom one
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<unsigned char> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgbBottomUp.data(), stride, nullptr))
    return fail(image.message);

  WriteFailure failure;
  if (!writeFileSafely(path, std::string_view(reinterpret_cast<const char*>(png.data()), size), failure)) {
    if (error) *error = "cannot write snapshot '" + failure.name + "': " + failure.why;
    return false;
  }
  return true;
}

bool writeSnapshot(const std::string& path, int w, int h, std::string* error) {
  if (w <= 0 || h <= 0) {
    if (error) *error = "cannot write snapshot '" + path + "': the window has no pixels";
    return false;
  }
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  return writePng(path, w, h, px, error);
}
