// The star field in the state dump.
#include "app/star_dump.h"

// Turns a loaded star field's counts, groups and packed coordinates into JSON values and arrays.
template <class Json>
void dumpStars(Json& out, const StarField& field) {
  if (!field.loaded) return;
  const StarCatalogue& c = field.catalogue;
  out["nstarsizes"] = c.nstarsizes;
  Json groups = Json::array();
  for (int i = 0; i < c.nstarsizes; ++i) {
    const starsize& g = c.starsizes[i];
    groups.push_back({g.size, g.base, g.count, g.color});
  }
  out["starsizes"] = std::move(groups);
  Json pos = Json::array();
  const float* p = c.starpos.get();
  // Coordinates are packed in threes: star 2 reads p[6], p[7] and p[8].
  for (int i = 0; i < c.nstars; ++i) pos.push_back({p[3 * i], p[3 * i + 1], p[3 * i + 2]});
  out["starpos"] = std::move(pos);
  out["slow_stars"] = field.slow_stars;
}

// The body is visible only here, so another Json type needs its own instantiation to link.
template void dumpStars(nlohmann::json&, const StarField&);
template void dumpStars(nlohmann::ordered_json&, const StarField&);
