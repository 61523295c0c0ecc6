// Label lists and glyph counting.
#include "model/labels.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

TextLabel* next(LabelList& l) { return l.count < LabelList::kMax ? &l.items[l.count++] : nullptr; }

}  // namespace

double LabelList::glyphWidth() const { return std::round(kLabelGlyphWidth * scale); }  // as the glyphs are drawn
double LabelList::lineHeight() const { return std::round(kLabelGlyphHeight * scale); }

int glyphCount(const char* utf8) {
  int n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p != 0; ++p)
    if ((*p & 0xC0) != 0x80) ++n;  // continuation bytes belong to the glyph before them
  return n;
}

namespace {

// Takes the next free label and writes the formatted text into it; nullptr
// when the list is full.
TextLabel* place(LabelList& l, double x, double y, Rgb rgb, const char* fmt, va_list ap) {
  TextLabel* t = next(l);
  if (!t) return nullptr;
  std::vsnprintf(t->text, sizeof t->text, fmt, ap);
  t->x = x;
  t->y = y;
  t->rgb = rgb;
  t->role = l.role;
  t->group = l.group;
  return t;
}

}  // namespace

void LabelList::add(double x, double y, Rgb rgb, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  place(*this, x, y, rgb, fmt, ap);
  va_end(ap);
}

void LabelList::addRight(double x, double y, Rgb rgb, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  TextLabel* t = place(*this, x, y, rgb, fmt, ap);
  va_end(ap);
  if (t) t->x = x - glyphCount(t->text) * glyphWidth();  // the text ends at x
}

namespace {

bool overlap(const LabelList& l, const TextLabel& a, const TextLabel& b) {
  const double wa = glyphCount(a.text) * l.glyphWidth(), wb = glyphCount(b.text) * l.glyphWidth();
  const double h = l.lineHeight();
  return a.x < b.x + wb && b.x < a.x + wa && a.y < b.y + h && b.y < a.y + h;
}

}  // namespace

void separateLabels(LabelList& l, int first) {
  for (int i = first + 1; i < l.count; ++i)
    for (int round = 0; round < 4; ++round) {
      bool moved = false;
      for (int j = first; j < i; ++j)
        if (overlap(l, l.items[i], l.items[j])) {
          l.items[i].y = l.items[j].y - l.lineHeight();
          moved = true;
        }
      if (!moved) break;
    }
}
