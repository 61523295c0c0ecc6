// Snapshots in the browser build: a page cannot write the PNG files of
// --snapshot (and has no libpng), so asking for one is an error there.
#include "app/snapshot.h"

namespace {
const char* kNoFiles = "snapshots are written by the desktop program only";
}

bool writePng(const std::string&, int, int, const std::vector<unsigned char>&, std::string* error) {
  if (error) *error = kNoFiles;
  return false;
}

bool writeSnapshot(const std::string&, int, int, std::string* error) {
  if (error) *error = kNoFiles;
  return false;
}
