// Layout of the caption bar, the notice line and the help screen.
#include "overlay/lecture_text.h"
#include "analysis/work_counts.h"
#include "model/labels.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr int kMaxNoticeLines = 3;
constexpr int kMargin = 8;            // between the window's edge and a box
constexpr int kHelpKeysWidth = 9;     // widest key column, in characters
constexpr int kHelpGap = 2;           // characters between the help table's columns
constexpr int kMinWordsWidth = 12;    // narrower than this, a column is no use

constexpr float kBarBack[3] = {0.1f, 0.1f, 0.1f};
constexpr float kBarHead[3] = {1.0f, 0.85f, 0.3f};
constexpr float kText[3] = {1.0f, 1.0f, 1.0f};
constexpr float kNoticeBack[3] = {0.2f, 0.2f, 0.2f};
constexpr float kNoticeText[3] = {1.0f, 1.0f, 0.6f};
// The note under the help table: the mouse. (Here, not in the header: the
// help's words rebuild this file alone.)
constexpr const char* kHelpMouse =
    "Mouse: show the cubes (8), press on one to grab it, move up or down, press again to let go.";
constexpr float kHelpBack[3] = {0.04f, 0.04f, 0.12f};
constexpr float kHelpKeys[3] = {1.0f, 0.85f, 0.3f};
constexpr float kHelpNote[3] = {0.75f, 0.75f, 0.75f};

// Starts a new panel with its box.
void box(LectureLayout& out, int x, int y, int w, int h, const float* rgb) {
  out.panels.push_back({{x, y, w, h, {rgb[0], rgb[1], rgb[2]}}, {}});
}

// A line on the latest panel whose cell row has its bottom at `bottom`.
void line(LectureLayout& out, int x, int bottom, const float* rgb, std::string text) {
  out.panels.back().lines.push_back({x, bottom + kTextDescent, {rgb[0], rgb[1], rgb[2]}, std::move(text)});
}

// Cuts lines to at most `most`, marking the cut with "...".
void limitLines(std::vector<std::string>& lines, int most, int maxChars) {
  if (static_cast<int>(lines.size()) <= most) return;
  lines.resize(most);
  std::string& last = lines.back();
  const std::size_t keep = static_cast<std::size_t>(std::max(0, maxChars - 3));
  if (last.size() > keep) last.resize(keep);
  last += "...";
}

int charsIn(int pixels) { return std::max(1, pixels / kTextW); }

// One row of the help table, wrapped for a column, and where it goes.
struct HelpCell {
  std::vector<std::string> keys, words;
  int column = 0;  // counted on across pages: page column / columns
  int row = 0;     // its first row in its column
  int height() const { return static_cast<int>(std::max(keys.size(), words.size())); }
};

// The help table laid into columns of rowsAvailable rows each.
struct HelpColumns {
  std::vector<HelpCell> cells;
  int columns = 0;      // columns on one screen
  int columnChars = 0;  // width of one, in characters
  int columnsUsed = 0;  // columns the whole table takes; more than `columns`: it has pages
};

// The fewest columns that hold the whole table, else the columns that need
// the fewest pages (the fewest columns among those: wider ones wrap less);
// a row taller than a column is cut to the column's height. A second
// column is usable only if its words are as wide as the longest word, so
// paging never cuts a word that one column would not.
HelpColumns helpColumns(std::span<const HelpLine> rows, int chars, int keysWidth, int rowsAvailable) {
  int longestWord = 0;
  for (const HelpLine& r : rows) {
    int run = 0;  // characters since the last space
    for (const char ch : r.words) {
      run = ch == ' ' ? 0 : run + 1;
      longestWord = std::max(longestWord, run);
    }
  }
  const auto pages = [](const HelpColumns& p) { return (p.columnsUsed + p.columns - 1) / p.columns; };
  HelpColumns plan;
  for (int c = 1;; ++c) {
    const int width = (chars - (c - 1) * kHelpGap) / c;
    if (width - keysWidth - 1 < (c == 1 ? kMinWordsWidth : std::max(kMinWordsWidth, longestWord))) break;
    HelpColumns laid;
    laid.columns = c;
    laid.columnChars = width;
    int column = 0, used = 0;
    for (const HelpLine& r : rows) {
      HelpCell cell{wrapText(r.keys, keysWidth), wrapText(r.words, width - keysWidth - 1)};
      limitLines(cell.keys, std::max(1, rowsAvailable), keysWidth);
      limitLines(cell.words, std::max(1, rowsAvailable), width - keysWidth - 1);
      if (used > 0 && used + cell.height() > rowsAvailable) {
        ++column;
        used = 0;
      }
      cell.column = column;
      cell.row = used;
      used += cell.height();
      laid.cells.push_back(std::move(cell));
    }
    laid.columnsUsed = column + 1;
    if (plan.columns == 0 || pages(laid) < pages(plan)) plan = std::move(laid);
    if (plan.columnsUsed <= plan.columns) break;  // everything fits
  }
  return plan;
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int maxChars) {
  // Widths count glyphs, not bytes: a UTF-8 letter (ν, τ, ·) is one cell.
  const auto glyphs = [](std::string_view t) {
    return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  };
  const auto bytesOf = [](std::string_view t, std::size_t n) {  // the bytes of t's first n glyphs
    std::size_t b = 0;
    for (std::size_t g = 0; b < t.size(); ++b) {
      if ((t[b] & 0xC0) != 0x80 && g++ == n) break;
    }
    return b;
  };
  const std::size_t width = static_cast<std::size_t>(std::max(1, maxChars));
  std::vector<std::string> lines;
  std::string current;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ') ++end;
    std::string_view word = text.substr(i, end - i);
    i = end;
    if (word.empty()) break;
    while (!word.empty()) {
      const std::size_t used = glyphs(current);
      const std::size_t room = current.empty() ? width : (used + 1 < width ? width - used - 1 : 0);
      if (glyphs(word) <= room) {
        if (!current.empty()) current += ' ';
        current += word;
        word = {};
      } else if (current.empty()) {  // a word longer than a whole line: cut it
        const std::size_t cut = bytesOf(word, width);
        lines.emplace_back(word.substr(0, cut));
        word.remove_prefix(cut);
      } else {
        lines.push_back(std::move(current));
        current.clear();
      }
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

int lessonBarLayout(const LessonBar& bar, int xwide, int yhigh, LectureLayout& out, std::span<const std::string> extra,
                    Device device) {
  out.barPages = 1;
  if ((bar.steps <= 0 && extra.empty()) || xwide <= 0 || yhigh <= 0) return 0;
  const int chars = charsIn(xwide - 2 * kTextPad);
  std::string heading;  // an exercise loaded from a file has no lesson: its lines alone
  if (bar.steps > 0)
    heading = fillDeviceWords(bar.title + " - step " + std::to_string(bar.step) + " of " + std::to_string(bar.steps) +
                                  " ({steps})",
                              device);
  std::vector<std::string> head = wrapText(heading, chars);
  limitLines(head, 2, chars);
  // The body: the caption, then an exercise's hints, oldest first; `last`
  // is the exercise's line of what to do, or its score.
  std::vector<std::string> body = wrapText(fillDeviceWords(bar.caption, device), chars);
  const std::size_t captionRows = body.size();
  std::vector<std::string> last;
  for (std::size_t i = 0; i < extra.size(); ++i) {
    std::vector<std::string> lines = wrapText(fillDeviceWords(extra[i], device), chars);
    if (i + 1 < extra.size()) body.insert(body.end(), lines.begin(), lines.end());
    else last = std::move(lines);
  }
  // The bar takes at most a third of the height it is given. A text longer
  // than that is paged, never cut: the heading keeps one line with the page
  // ("1/3 >") at its right, the last line stays on every page while a body
  // line fits beside it, and the body's lines go page after page.
  const int most = std::max(1, (yhigh / kBarShare - 2 * kTextPad) / kTextH);
  const int all = static_cast<int>(head.size() + body.size() + last.size());
  std::size_t from = 0, count = body.size();
  int rows = all;
  std::string marker;
  if (all > most) {
    int fixed = (head.empty() ? 0 : 1) + static_cast<int>(last.size());
    if (most - fixed < 1) {  // no room beside the last line: it is paged with the rest
      body.insert(body.end(), last.begin(), last.end());
      last.clear();
      fixed = head.empty() ? 0 : 1;
    }
    const std::size_t per = static_cast<std::size_t>(std::max(1, most - fixed));
    const int pages = static_cast<int>((body.size() + per - 1) / per);
    const int page = std::clamp(bar.page, 0, std::max(0, pages - 1));
    out.barPages = std::max(1, pages);
    from = static_cast<std::size_t>(page) * per;
    count = std::min(per, body.size() - std::min(body.size(), from));
    rows = fixed + static_cast<int>(per);  // every page as high as a full one: the panels stay put
    if (pages > 1) marker = std::to_string(page + 1) + "/" + std::to_string(pages) + " >";
    if (head.empty() && !marker.empty()) {  // no heading to carry the page: a line of its own
      head.push_back({});
      ++rows;
    }
    const int room = std::max(1, chars - static_cast<int>(marker.size()) - 1);
    if (!head.empty()) {
      head = wrapText(heading, room);
      if (head.empty()) head.push_back({});
      limitLines(head, 1, room);
    }
  }
  const int height = rows * kTextH + 2 * kTextPad;
  box(out, 0, 0, xwide, height, kBarBack);
  int bottom = height - kTextPad;
  for (std::string& h : head) line(out, kTextPad, bottom -= kTextH, kBarHead, std::move(h));
  if (!marker.empty()) {
    const int x = xwide - kTextPad - static_cast<int>(marker.size()) * kTextW;
    line(out, std::max(kTextPad, x), height - kTextPad - kTextH, kBarHead, marker);
  }
  for (std::size_t i = from; i < from + count; ++i)
    line(out, kTextPad, bottom -= kTextH, i < captionRows ? kText : kBarHead, std::move(body[i]));
  bottom = kTextPad + static_cast<int>(last.size()) * kTextH;  // the last line at the bar's foot
  for (std::string& l : last) line(out, kTextPad, bottom -= kTextH, kBarHead, std::move(l));
  return height;
}

void noticeLayout(const Notice& n, int xwide, int yhigh, int bottom, LectureLayout& out, Device device) {
  if (n.text.empty() || xwide <= 0 || yhigh <= 0) return;
  const int chars = charsIn(xwide - 2 * kMargin - 2 * kTextPad);
  std::vector<std::string> lines = wrapText(fillDeviceWords(n.text, device), chars);
  limitLines(lines, kMaxNoticeLines, chars);
  std::size_t widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, static_cast<std::size_t>(glyphCount(l.c_str())));
  const int h = static_cast<int>(lines.size()) * kTextH + 2 * kTextPad;
  const int y = bottom + kMargin / 2;
  box(out, kMargin, y, static_cast<int>(widest) * kTextW + 2 * kTextPad, h, kNoticeBack);
  int row = y + h - kTextPad;
  for (std::string& l : lines) line(out, kMargin + kTextPad, row -= kTextH, kNoticeText, std::move(l));
}

int helpLayout(int xwide, int yhigh, LectureLayout& out, std::span<const HelpLine> rows, int page, Device device) {
  const int w = xwide, h = yhigh;  // the whole window: nothing of the picture shows through
  if (w <= 2 * kTextPad || h <= 2 * kTextPad) return 1;
  box(out, 0, 0, w, h, kHelpBack);
  const int left = kTextPad;
  const int lowest = kTextPad;  // no row of text goes below this
  const int chars = charsIn(w - 2 * kTextPad);
  int top = h - kTextPad;  // top of the next row of text
  for (std::string& t : wrapText(fillDeviceWords("Keys of vexoSkel ({help-close})", device), chars)) {
    if (top - kTextH < lowest) return 1;
    line(out, left, top -= kTextH, kHelpKeys, std::move(t));
  }
  top -= kTextH / 2;

  int keysWidth = 0;
  for (const HelpLine& r : rows) keysWidth = std::max(keysWidth, static_cast<int>(r.keys.size()));
  keysWidth = std::min(keysWidth, kHelpKeysWidth);

  // The mouse note goes under the table when there is room for both; the
  // table in one column comes first.
  int oneColumnRows = 0;
  for (const HelpLine& r : rows)
    oneColumnRows += static_cast<int>(std::max(wrapText(r.keys, keysWidth).size(),
                                               wrapText(r.words, chars - keysWidth - 1).size()));
  std::vector<std::string> mouse = wrapText(kHelpMouse, chars);
  int mouseHeight = static_cast<int>(mouse.size()) * kTextH + kTextH / 2;
  const bool tableFitsAlone = oneColumnRows <= (top - lowest) / kTextH;
  if (top - mouseHeight < lowest || (tableFitsAlone && oneColumnRows > (top - lowest - mouseHeight) / kTextH)) {
    mouse.clear();  // no room for the note
    mouseHeight = 0;
  }
  int rowsAvailable = std::max(0, (top - lowest - mouseHeight) / kTextH);

  HelpColumns plan = helpColumns(rows, chars, keysWidth, rowsAvailable);
  if (plan.columnsUsed > plan.columns) {  // more than one screen: pages, with a footer in place of the note
    mouse.clear();
    rowsAvailable = std::max(0, (top - lowest) / kTextH - 1);
    plan = helpColumns(rows, chars, keysWidth, rowsAvailable);
  }
  if (rowsAvailable < 1 || plan.columns < 1) return 1;  // not one row fits: the title is all
  const int pages = (plan.columnsUsed + plan.columns - 1) / plan.columns;
  page = std::clamp(page, 0, pages - 1);
  for (HelpCell& cell : plan.cells) {
    if (cell.column / plan.columns != page) continue;
    const int x = left + cell.column % plan.columns * (plan.columnChars + kHelpGap) * kTextW;
    const int rowTop = top - cell.row * kTextH;
    for (std::size_t i = 0; i < cell.keys.size(); ++i)
      line(out, x, rowTop - static_cast<int>(i + 1) * kTextH, kHelpKeys, std::move(cell.keys[i]));
    for (std::size_t i = 0; i < cell.words.size(); ++i)
      line(out, x + (keysWidth + 1) * kTextW, rowTop - static_cast<int>(i + 1) * kTextH, kText,
           std::move(cell.words[i]));
  }
  if (pages > 1) {
    std::vector<std::string> footer =
        wrapText("page " + std::to_string(page + 1) + " of " + std::to_string(pages) +
                     (page + 1 < pages ? " (? shows the next)" : " (? closes)"),
                 chars);
    limitLines(footer, 1, chars);
    line(out, left, lowest, kHelpNote, std::move(footer[0]));
  }
  int row = lowest + static_cast<int>(mouse.size()) * kTextH;
  for (std::string& m : mouse) line(out, left, row -= kTextH, kHelpNote, std::move(m));
  return pages;
}

int helpPageCount(int xwide, int yhigh, double k, Device device) {
  LectureLayout scratch;
  if (!(k > 1)) return helpLayout(xwide, yhigh, scratch, helpLines(), 0, device);
  return helpLayout(static_cast<int>(xwide / k), static_cast<int>(yhigh / k), scratch, helpLines(), 0,
                    device);  // as lectureLayout lays it out
}

namespace {

// lectureLayout at magnification 1.
LectureLayout plainLayout(const LectureView& v, std::span<const std::string> extra, int xwide, int yhigh,
                          Device device) {
  LectureLayout out;
  const int bar = lessonBarLayout(v.lesson, xwide, yhigh, out, extra, device);
  out.bar = bar;
  if (v.help) helpLayout(xwide, yhigh, out, helpLines(), v.helpPage, device);
  if (v.picker.open) pickerLayout(v.picker, xwide, yhigh, out, device);
  noticeLayout(v.notice, xwide, yhigh, bar, out, device);
  return out;
}

}  // namespace

int pickerLayout(const LessonPicker& p, int xwide, int yhigh, LectureLayout& out, Device device) {
  if (xwide <= 2 * kTextPad || yhigh <= 2 * kTextPad) return 0;
  box(out, 0, 0, xwide, yhigh, kHelpBack);
  const int chars = charsIn(xwide - 2 * kTextPad);
  int top = yhigh - kTextPad;
  std::string head = fillDeviceWords(p.entries.empty() ? "No lessons found ({picker-empty})" : "Lessons: {picker}",
                                     device);
  if (!p.typed.empty()) head.append("  [").append(p.typed).append("]");
  for (std::string& t : wrapText(head, chars)) {
    if (top - kTextH < kTextPad) return 0;
    line(out, kTextPad, top -= kTextH, kHelpKeys, std::move(t));
  }
  top -= kTextH / 2;
  const int count = static_cast<int>(p.entries.size());
  const int fit = std::max(0, (top - kTextPad) / kPickerRowHeight);
  const int shown = fit >= count ? count : std::max(0, fit - 1);  // room for the "more" line
  for (int i = 0; i < shown; ++i) {
    const PickerEntry& e = p.entries[i];
    std::string text = std::to_string(i + 1);
    text.resize(3, ' ');
    if (e.startHere) text.append("start here: ");
    text.append(e.title).append(" (").append(std::to_string(e.steps)).append(e.steps == 1 ? " step" : " steps");
    if (e.exercise) text.append(", exercise");
    text.append(")  ").append(e.name);
    std::vector<std::string> one = wrapText(text, chars);
    limitLines(one, 1, chars);
    const int rowBottom = top - kPickerRowHeight;
    box(out, 0, rowBottom + 1, xwide, kPickerRowHeight - 2, i % 2 == 0 ? kBarBack : kHelpBack);
    line(out, kTextPad, rowBottom + (kPickerRowHeight - kTextH) / 2, kText, std::move(one[0]));
    top = rowBottom;
  }
  if (shown < count) {
    box(out, 0, top - kPickerRowHeight, xwide, kPickerRowHeight, kHelpBack);
    line(out, kTextPad, top - kPickerRowHeight + kTextH / 2, kHelpNote,
         std::to_string(count - shown) + " more: type the number (a larger window shows them)");
  }
  return shown;
}

int pickerRowAt(const LessonPicker& p, int xwide, int yhigh, double k, int x, int y, Device device) {
  if (!p.open) return -1;
  const double scale = k > 1 ? k : 1;
  LectureLayout lay;
  const int shown = pickerLayout(p, static_cast<int>(xwide / scale), static_cast<int>(yhigh / scale), lay, device);
  const double px = (x + 0.5) / scale, py = (yhigh - y - 0.5) / scale;  // window pixels, from the bottom
  for (int i = 0; i < shown; ++i) {  // panel 0 is the backdrop, then a panel per row
    const TextBox& b = lay.panels[i + 1].box;
    if (px >= b.x && px < b.x + b.w && py >= b.y - 1 && py < b.y + b.h + 1) return i;  // the gaps belong to a row
  }
  return -1;
}

LectureLayout lectureLayout(const LectureView& v, std::span<const std::string> extra, int xwide, int yhigh, double k,
                            Device device) {
  countWork(Work::CaptionLayout);
  if (!(k > 1)) return plainLayout(v, extra, xwide, yhigh, device);
  LectureLayout out = plainLayout(v, extra, static_cast<int>(xwide / k), static_cast<int>(yhigh / k), device);
  const auto up = [k](int v) { return static_cast<int>(std::lround(v * k)); };
  out.bar = up(out.bar);
  for (TextPanel& p : out.panels) {
    p.box.x = up(p.box.x);
    p.box.y = up(p.box.y);
    p.box.w = up(p.box.w);
    p.box.h = up(p.box.h);
    for (PixelLine& l : p.lines) {
      l.x = up(l.x);
      l.y = up(l.y);
    }
  }
  return out;
}

LectureLayout lectureLayout(const LectureView& v, std::span<const std::string> extra, int xwide, int yhigh, double k,
                            int bottom, Device device) {
  if (bottom <= 0) return lectureLayout(v, extra, xwide, yhigh, k, device);
  LectureLayout out = lectureLayout(v, extra, xwide, std::max(0, yhigh - bottom), k, device);
  for (TextPanel& p : out.panels) {
    p.box.y += bottom;
    for (PixelLine& l : p.lines) l.y += bottom;
  }
  return out;
}

LectureLayout lectureLayout(const LectureView& v, int xwide, int yhigh) {
  return plainLayout(v, {}, xwide, yhigh, Device::Keyboard);
}

LectureLayout lectureLayout(const LectureView& v, int xwide, int yhigh, double k) {
  return lectureLayout(v, std::span<const std::string>{}, xwide, yhigh, k);
}

LectureLayout lectureLayout(const LectureView& v, int xwide, int yhigh, double k, int bottom) {
  return lectureLayout(v, std::span<const std::string>{}, xwide, yhigh, k, bottom);
}

namespace {

// The bar alone as lectureLayout lays it out (its band and magnification).
LectureLayout barAlone(const LessonBar& bar, std::span<const std::string> extra, int xwide, int yhigh, double k,
                       int bottom, Device device) {
  countWork(Work::CaptionLayout);
  const int above = bottom > 0 ? std::max(0, yhigh - bottom) : yhigh;
  LectureLayout out;
  if (!(k > 1)) out.bar = lessonBarLayout(bar, xwide, above, out, extra, device);
  else
    out.bar = static_cast<int>(std::lround(
        lessonBarLayout(bar, static_cast<int>(xwide / k), static_cast<int>(above / k), out, extra, device) * k));
  return out;
}

}  // namespace

int lessonBarHeight(const LessonBar& bar, std::span<const std::string> extra, int xwide, int yhigh, double k,
                    int bottom, Device device) {
  return barAlone(bar, extra, xwide, yhigh, k, bottom, device).bar;
}

int lessonBarPages(const LessonBar& bar, std::span<const std::string> extra, int xwide, int yhigh, double k,
                   int bottom, Device device) {
  return barAlone(bar, extra, xwide, yhigh, k, bottom, device).barPages;
}
