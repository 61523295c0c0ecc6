// Finding the run-time data folder.
#include "formats/data_dir.h"

#include <system_error>

#ifndef VEXO_SOURCE_DATA_DIR
#error "VEXO_SOURCE_DATA_DIR must name the source tree's data folder"
#endif

namespace fs = std::filesystem;

fs::path dataDirFor(const fs::path& executable, const fs::path& fallback) {
  if (!executable.is_absolute()) return fallback;  // a relative path would be resolved against the working directory
  const fs::path installed = (executable.parent_path() / ".." / "share" / "vexoskel").lexically_normal();
  std::error_code ec;
  return fs::is_directory(installed, ec) ? installed : fallback;
}

fs::path dataDir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);  // already free of symbolic links
  return dataDirFor(ec ? fs::path() : self, VEXO_SOURCE_DATA_DIR);
}
