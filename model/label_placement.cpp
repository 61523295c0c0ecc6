// Collision-free placement of a frame's labels.
#include "model/label_placement.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool boxesIntersect(const PixelBox& a, const PixelBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool boxInside(const PixelBox& a, int xwide, int yhigh) {
  return a.x0 >= 0 && a.y0 >= 0 && a.x1 <= xwide && a.y1 <= yhigh;
}

PixelBox labelBox(const LabelList& l, const TextLabel& t) {
  const double bottom = t.y - std::round(kLabelGlyphDescent * l.scale);
  return {t.x, bottom, t.x + glyphCount(t.text) * l.glyphWidth(), bottom + l.lineHeight()};
}

void stackColumn(LabelList& l, LabelRole role, double top, double bottom) {
  std::vector<TextLabel*> col;
  for (int i = 0; i < l.count; ++i)
    if (l.items[i].role == role && std::isfinite(l.items[i].y)) col.push_back(&l.items[i]);
  if (col.empty()) return;
  std::stable_sort(col.begin(), col.end(), [](const TextLabel* a, const TextLabel* b) { return a->y > b->y; });
  const double h = l.lineHeight();
  const double descent = std::round(kLabelGlyphDescent * l.scale);
  const auto down = [&] {
    for (std::size_t i = 1; i < col.size(); ++i) col[i]->y = std::min(col[i]->y, col[i - 1]->y - h);
  };
  down();
  if (col.back()->y - descent < bottom) {  // the lowest lines fall under the floor: push the column up
    col.back()->y = bottom + descent;
    for (std::size_t i = col.size() - 1; i-- > 0;) col[i]->y = std::max(col[i]->y, col[i + 1]->y + h);
  }
  const double highest = top - (h - descent);  // the first line's baseline when its box touches the top
  if (col.front()->y > highest) {  // no room for every line: the top stays in, the last ones fall out
    col.front()->y = highest;
    down();
  }
}

namespace {

bool movable(LabelRole r) { return r == LabelRole::Name || r == LabelRole::Readout || r == LabelRole::Rate; }

// A move tried for a label: whole lines up or down, steps of two glyphs sideways.
struct Step {
  int side, lines;
};

// The moves tried for a label that moves, nearest first: whole lines up
// and down before steps sideways, up to `lines` lines and `sides` steps
// away. Made once; the frame scales them by its glyph size.
std::vector<Step> steps(int lines, int sides) {
  std::vector<Step> out;
  for (int dy = -lines; dy <= lines; ++dy)
    for (int side = -sides; side <= sides; ++side) out.push_back({side, dy});
  const auto cost = [](const Step& s) { return 2 * std::abs(s.lines) + std::abs(s.side); };
  std::stable_sort(out.begin(), out.end(), [&](const Step& a, const Step& b) { return cost(a) < cost(b); });
  return out;
}

}  // namespace

void placeLabels(LabelList& l, int xwide, int yhigh, std::span<const PixelBox> reserved) {
  std::vector<int> order(l.count);
  for (int i = 0; i < l.count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return l.items[a].role < l.items[b].role; });

  std::vector<PixelBox> taken(reserved.begin(), reserved.end());
  std::vector<char> kept(l.count, 0), done(l.count, 0);
  static const std::vector<Step> none{{0, 0}};
  // Names and readouts stay near what they name; the rate may go further
  // for a free place.
  static const std::vector<Step> near = steps(4, 16);
  static const std::vector<Step> far = steps(12, 40);
  const double sideStep = 2 * l.glyphWidth(), lineStep = l.lineHeight();
  std::vector<int> members;
  std::vector<PixelBox> boxes;

  for (int i : order) {
    if (done[i]) continue;
    const TextLabel& first = l.items[i];
    members.clear();
    if (first.group != 0) {
      for (int j = 0; j < l.count; ++j)
        if (l.items[j].group == first.group) members.push_back(j);
    } else {
      members.push_back(i);
    }
    for (int j : members) done[j] = 1;
    boxes.clear();
    bool finite = true;
    for (int j : members) {
      boxes.push_back(labelBox(l, l.items[j]));
      finite = finite && std::isfinite(l.items[j].x) && std::isfinite(l.items[j].y);
    }
    if (!finite) continue;

    // A label that moves starts from the nearest position inside the window.
    double bx = 0, by = 0;
    PixelBox all = boxes[0];
    for (const PixelBox& b : boxes)
      all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    const bool moves = movable(first.role);
    if (moves || first.role == LabelRole::Extra) {  // the credits come in from a window's edge
      if (all.x0 < 0) bx = -all.x0;
      if (all.x1 + bx > xwide) bx = xwide - all.x1;
      if (all.y0 < 0) by = -all.y0;
      if (all.y1 + by > yhigh) by = yhigh - all.y1;
    }
    for (const Step& step : !moves ? none : first.role == LabelRole::Rate ? far : near) {
      const double dx = step.side * sideStep, dy = step.lines * lineStep;
      bool free = true;
      for (const PixelBox& b0 : boxes) {
        const PixelBox b{b0.x0 + bx + dx, b0.y0 + by + dy, b0.x1 + bx + dx, b0.y1 + by + dy};
        if (!boxInside(b, xwide, yhigh)) free = false;
        for (std::size_t k = 0; free && k < taken.size(); ++k)
          if (boxesIntersect(b, taken[k])) free = false;
        if (!free) break;
      }
      if (!free) continue;
      for (std::size_t m = 0; m < members.size(); ++m) {
        TextLabel& t = l.items[members[m]];
        t.x += bx + dx;
        t.y += by + dy;
        const PixelBox& b0 = boxes[m];
        taken.push_back({b0.x0 + bx + dx, b0.y0 + by + dy, b0.x1 + bx + dx, b0.y1 + by + dy});
        kept[members[m]] = 1;
      }
      break;
    }
  }
  int n = 0;
  for (int i = 0; i < l.count; ++i)
    if (kept[i]) l.items[n++] = l.items[i];
  l.count = n;
}

void readableText(LabelList& l, PaletteMode mode) {
  const Rgb bg = backgroundColour(mode);
  const double target = std::max(kTextContrast, minimumContrast(mode));
  // The adjustment is a search; a frame's labels come in a few colours, so
  // the answers are kept (a bounded few: inks, their faint variants, modes).
  struct Kept {
    Rgb in;
    PaletteMode mode;
    Rgb out;
  };
  static std::vector<Kept> kept;
  for (int i = 0; i < l.count; ++i) {
    Rgb& c = l.items[i].rgb;
    const auto hit = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.in == c && k.mode == mode; });
    if (hit != kept.end()) {
      c = hit->out;
      continue;
    }
    const Rgb out = adjustForBackground(c, bg, target);
    if (kept.size() < 16 * kInkCount) kept.push_back({c, mode, out});
    c = out;
  }
}
