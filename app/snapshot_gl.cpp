// Snapshots of the back buffer as PNG, through libpng's simplified API.
#include "app/snapshot.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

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

  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fail(std::strerror(errno));
  int err = 0;
  for (size_t done = 0; done < size && err == 0;) {
    const ssize_t n = ::write(fd, png.data() + done, size - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n == 0) err = EIO;
    else if (errno != EINTR) err = errno;
  }
  struct stat st;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    if (regular) ::unlink(path.c_str());  // a partial picture; never a device or a pipe
    return fail(std::strerror(err));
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
