// Layout of the lesson bar, the notice and the help screen: every line of
// the key table's help shows, on as many pages as the window needs; the README's and the page's tables of
// keys are the key table's help lines.
#include "model/commands.h"
#include "model/keys.h"
#include "analysis/shapes.h"
#include "model/flags.h"
#include "model/lecture.h"
#include "overlay/lecture_text.h"
#include "model/labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace {

struct WrapCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

TEST(LectureText, WrapBreaksAtSpacesAndCutsOnlyWordsLongerThanALine) {
  const WrapCase cases[] = {
      {"", 10, {}},
      {"   ", 10, {}},
      {"one two three", 20, {"one two three"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 3, {"one", "two", "thr", "ee"}},
      {"  spaced   out  ", 20, {"spaced out"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a b", 0, {"a", "b"}},  // a width under 1 counts as 1
      {"exactly ten", 11, {"exactly ten"}},
      {"exactly ten", 10, {"exactly", "ten"}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(wrapText(c.text, c.width), c.lines) << '"' << c.text << "\" at " << c.width;
}

bool inside(const PixelLine& l, const TextBox& b) {
  const int right = l.x + glyphCount(l.text.c_str()) * kTextW;
  return l.x >= b.x && right <= b.x + b.w && l.y - kTextDescent >= b.y && l.y - kTextDescent + kTextH <= b.y + b.h;
}

// No two lines of a panel share a pixel.
bool overlapping(const TextPanel& p) {
  for (std::size_t i = 0; i < p.lines.size(); ++i)
    for (std::size_t j = i + 1; j < p.lines.size(); ++j) {
      const PixelLine& a = p.lines[i];
      const PixelLine& b = p.lines[j];
      const bool rows = std::abs(a.y - b.y) < kTextH;
      const bool cols = a.x < b.x + glyphCount(b.text.c_str()) * kTextW &&
                        b.x < a.x + glyphCount(a.text.c_str()) * kTextW;
      if (rows && cols) return true;
    }
  return false;
}

std::string joined(const TextPanel& p) {
  std::string all;
  for (const PixelLine& l : p.lines) all += (all.empty() ? "" : " ") + l.text;
  return all;
}

TEST(LectureText, TheBarSitsAtTheBottomWithTheStepAndTheWholeCaption) {
  LessonBar bar{"Boxes", "F and G are boxes. Their convolution is a triangle, which the slide fills in.", 2, 5};
  for (int w : {640, 300, 1920}) {
    LectureLayout lay;
    const int h = lessonBarLayout(bar, w, 480, lay);
    ASSERT_EQ(lay.panels.size(), 1u);
    const TextPanel& p = lay.panels[0];
    EXPECT_EQ(p.box.x, 0);
    EXPECT_EQ(p.box.y, 0);
    EXPECT_EQ(p.box.w, w);
    EXPECT_EQ(p.box.h, h);
    EXPECT_EQ(h, static_cast<int>(p.lines.size()) * kTextH + 2 * kTextPad);
    EXPECT_EQ(p.lines[0].text.rfind("Boxes - step 2 of 5", 0), 0u) << p.lines[0].text;
    EXPECT_NE(joined(p).find(bar.caption), std::string::npos) << w;
    for (const PixelLine& l : p.lines) EXPECT_TRUE(inside(l, p.box)) << w << ": " << l.text;
    EXPECT_FALSE(overlapping(p));
  }
  LectureLayout none;
  EXPECT_EQ(lessonBarLayout(LessonBar{}, 640, 480, none), 0);  // no lesson: no bar
  EXPECT_TRUE(none.panels.empty());
}

// A bar keeps to a third of the height it is given; a longer text is
// paged, never cut: the heading's first line and the exercise's last line
// (what to do, or the score) on every page, the caption's and the hints'
// lines in turn, and every page as high as the first.
TEST(LectureText, ALongBarIsPagedAndLosesNothing) {
  const LessonBar base{"A title long enough for two lines at this width", std::string(400, 'c'), 1, 2};
  const std::vector<std::string> extra{std::string(100, 'h'), std::string(100, 'i'), "Draw F*G; C check"};
  struct Case {
    int xwide, yhigh;
    std::string caption;
    std::vector<std::string> extra;
    int pages;
  };
  // 300 pixels wide: 32 characters a line; the title takes 2 lines, the
  // caption 13, the hints 4 + 4, the last line 1: 24 rows.
  const Case cases[] = {
      {300, 1200, base.caption, extra, 1},  // room for 25 rows: all of it, the title whole
      {300, 480, base.caption, extra, 3},   // 9 rows: the title's line, the last line and 7 more
      {300, 300, base.caption, extra, 7},   // 5 rows
      {300, 210, base.caption, extra, 21},  // 3 rows
      {300, 60, base.caption, extra, 22},   // no room: a line of the body a page, the last line with them
      {200, 480, std::string(2000, 'c'), {}, 13},  // a caption alone, 100 lines of 20
  };
  for (const Case& c : cases) {
    LessonBar bar = base;
    bar.caption = c.caption;
    const std::string at = std::to_string(c.xwide) + "x" + std::to_string(c.yhigh);
    LectureLayout first;
    const int h = lessonBarLayout(bar, c.xwide, c.yhigh, first, c.extra);
    EXPECT_EQ(first.barPages, c.pages) << at;
    int body = 0;  // characters of the caption and the hints over all pages
    for (int p = 0; p < first.barPages; ++p) {
      bar.page = p;
      LectureLayout lay;
      EXPECT_EQ(lessonBarLayout(bar, c.xwide, c.yhigh, lay, c.extra), h) << at << " page " << p;
      const std::vector<PixelLine>& lines = lay.panels.at(0).lines;
      if (c.yhigh >= 3 * (3 * kTextH + 2 * kTextPad)) {
        EXPECT_LE(h, c.yhigh / kBarShare) << at;
      }
      bool last = false;
      for (const PixelLine& l : lines) {
        EXPECT_TRUE(inside(l, lay.panels[0].box)) << at << ": " << l.text;
        if (std::string_view("chiD").find(l.text[0]) != std::string_view::npos) {  // the heading may be cut, the rest never
          EXPECT_FALSE(l.text.ends_with("...")) << at << ": nothing is cut";
        }
        if (l.text[0] == 'c' || l.text[0] == 'h' || l.text[0] == 'i') body += static_cast<int>(l.text.size());
        last = last || l.text == "Draw F*G; C check";
      }
      EXPECT_FALSE(overlapping(lay.panels[0])) << at;
      if (!c.extra.empty() && c.yhigh >= 3 * (3 * kTextH + 2 * kTextPad)) {
        EXPECT_TRUE(last) << at << " page " << p << ": the last line stays";
      }
      if (c.pages > 1) {
        EXPECT_EQ(lines[0].text.rfind("A title", 0), 0u) << at;
        EXPECT_EQ(lines[1].text, std::to_string(p + 1) + "/" + std::to_string(c.pages) + " >") << at;
      }
    }
    EXPECT_EQ(body, static_cast<int>(c.caption.size()) + (c.extra.empty() ? 0 : 200)) << at;
    bar.page = 99;  // past the last: the last
    LectureLayout past, lastPage;
    lessonBarLayout(bar, c.xwide, c.yhigh, past, c.extra);
    bar.page = c.pages - 1;
    lessonBarLayout(bar, c.xwide, c.yhigh, lastPage, c.extra);
    EXPECT_EQ(joined(past.panels.at(0)), joined(lastPage.panels.at(0))) << at;
  }
}

TEST(LectureText, TheNoticeSitsAboveTheBarAndComesLast) {
  LectureView v;
  v.lesson = {"T", "caption", 1, 3};
  postNotice(v.notice, "saved the state to vexoskel-state-001.json");
  v.help = true;
  const LectureLayout lay = lectureLayout(v, 640, 480);
  ASSERT_EQ(lay.panels.size(), 3u);  // bar, help, notice
  const TextBox& bar = lay.panels[0].box;
  const TextPanel& notice = lay.panels[2];
  EXPECT_EQ(notice.lines.at(0).text, "saved the state to vexoskel-state-001.json");
  EXPECT_GE(notice.box.y, bar.y + bar.h);
  EXPECT_TRUE(inside(notice.lines[0], notice.box));
  EXPECT_LE(notice.box.x + notice.box.w, 640);
}

// Magnified text (a 1080-row window draws glyphs twice as large): the
// layout of the window half as large, doubled, so every line keeps its room
// at the larger glyph size and every box stays in the window.
TEST(LectureText, MagnifiedTextIsTheSmallerWindowsLayoutScaledUp) {
  LectureView v;
  v.lesson = {"Smoothing", "A bell spreads every feature of F; its spectrum keeps only the low frequencies.", 2, 5};
  postNotice(v.notice, "wrote vexoskel-001.png");
  v.help = true;
  const struct { int w, h; double k; } cases[] = {{1920, 1080, 2}, {2560, 1440, 2560 / 960.0}, {1281, 721, 721 / 540.0}};
  for (const auto& c : cases) {
    const LectureLayout big = lectureLayout(v, c.w, c.h, c.k);
    const LectureLayout small = lectureLayout(v, int(c.w / c.k), int(c.h / c.k));
    ASSERT_EQ(big.panels.size(), small.panels.size()) << c.w;
    for (std::size_t p = 0; p < big.panels.size(); ++p) {
      const TextBox& b = big.panels[p].box;
      EXPECT_NEAR(b.w, small.panels[p].box.w * c.k, 0.5) << c.w;
      EXPECT_GE(b.x, 0);
      EXPECT_GE(b.y, 0);
      EXPECT_LE(b.x + b.w, c.w) << c.w << " panel " << p;
      EXPECT_LE(b.y + b.h, c.h) << c.w << " panel " << p;
      ASSERT_EQ(big.panels[p].lines.size(), small.panels[p].lines.size());
      for (const PixelLine& l : big.panels[p].lines) {
        const double right = l.x + l.text.size() * kTextW * c.k;  // glyphs k times wider
        EXPECT_LE(right, b.x + b.w + 1) << l.text;
        EXPECT_GE(l.y - kTextDescent * c.k, b.y - 1) << l.text;
      }
    }
  }
  // No magnification: the plain layout.
  const LectureLayout plain = lectureLayout(v, 640, 480), same = lectureLayout(v, 640, 480, 1);
  ASSERT_EQ(plain.panels.size(), same.panels.size());
  EXPECT_EQ(plain.panels[0].box.w, same.panels[0].box.w);
}

TEST(LectureText, ANoticeShowsForFourSecondsFromItsFirstFrame) {
  Notice n;
  postNotice(n, "undone");
  ageNotice(n, 10'000);  // first frame: the clock starts
  EXPECT_EQ(n.text, "undone");
  ageNotice(n, 13'999);
  EXPECT_EQ(n.text, "undone");
  ageNotice(n, 14'000);
  EXPECT_EQ(n.text, "");
  postNotice(n, "again");
  ageNotice(n, 20'000);
  ageNotice(n, 5'000);  // the clock stepped back: start again
  ageNotice(n, 8'999);
  EXPECT_EQ(n.text, "again");
}

// At the usual sizes every help line is on one of the pages (as many as the
// window needs, one or more), whole, inside the box and clear of the others;
// a short, wide window puts the lines side by side in columns.
TEST(LectureText, HelpShowsEveryRowOnSomePageInsideItsBoxWithoutOverlaps) {
  for (const auto& [w, h] : {std::pair{640, 480}, {1280, 1024}, {1920, 1080}, {800, 600}, {1280, 400}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    LectureLayout first;
    const int pages = helpLayout(w, h, first);
    ASSERT_GE(pages, 1) << size;
    std::string all;
    std::set<int> keyColumns;
    for (int page = 0; page < pages; ++page) {
      LectureLayout lay;
      EXPECT_EQ(helpLayout(w, h, lay, helpLines(), page), pages) << size;
      ASSERT_EQ(lay.panels.size(), 1u);
      const TextPanel& p = lay.panels[0];
      all += joined(p);
      for (const PixelLine& l : p.lines) EXPECT_TRUE(inside(l, p.box)) << size << ": " << l.text;
      EXPECT_FALSE(overlapping(p)) << size;
      if (pages > 1) {
        EXPECT_EQ(p.lines.back().text.rfind("page " + std::to_string(page + 1) + " of " + std::to_string(pages), 0), 0u)
            << size << ": " << p.lines.back().text;
      }
      for (const PixelLine& l : p.lines)
        if (l.rgb[2] < 0.5f && l.y < p.lines[0].y - kTextH) keyColumns.insert(l.x);  // the keys' colour, below the title
    }
    for (const HelpLine& r : helpLines())
      EXPECT_NE(all.find(r.keys + " " + r.words), std::string::npos) << size << ": " << r.keys;
    if (w == 1280 && h == 400) {
      EXPECT_GE(keyColumns.size(), 2u) << "a short, wide window uses its width";
    }
  }
}

TEST(LectureText, HelpInATinyWindowShowsWhatFitsAndNothingOutside) {
  for (auto [w, h] : {std::pair{200, 150}, {40, 40}, {0, 0}, {17, 1000}, {400, 700}}) {
    LectureLayout lay;
    const int pages = helpLayout(w, h, lay);
    EXPECT_GE(pages, 1);
    for (const TextPanel& p : lay.panels) {
      EXPECT_GE(p.box.w, 0);
      for (const PixelLine& l : p.lines) {
        EXPECT_TRUE(inside(l, p.box)) << w << "x" << h << ": " << l.text;
      }
      EXPECT_FALSE(overlapping(p));
    }
  }
}

// A table of `count` lines, each named apart ("k7" ... "line 7 ..."), some
// of them long enough to wrap.
std::vector<HelpLine> longTable(int count) {
  std::vector<HelpLine> rows;
  for (int i = 0; i < count; ++i) {
    std::string keys = "k", words = "line ";  // appended: GCC 12's -Wrestrict misfires on "lit" + string at -O3
    keys.append(std::to_string(i));
    words.append(std::to_string(i)).append(i % 3 == 0 ? " which says a good deal more than the others do" : "");
    rows.push_back({keys, words});
  }
  return rows;
}

// A table in pages at 640 x 480 whose rows hold long words (a file name of
// 23 characters, as the key table's do): the columns are kept wide enough
// that no word is cut, and narrower ones would not save a page.
TEST(LectureText, PagedHelpCutsNoWordThatOneColumnHolds) {
  std::vector<HelpLine> rows = longTable(90);
  for (std::size_t i = 0; i < rows.size(); i += 7) rows[i].words += " vexoskel-state-NNN.json";
  for (const auto& [w, h] : {std::pair{640, 480}, {800, 600}, {1280, 400}}) {
    LectureLayout first;
    const int pages = helpLayout(w, h, first, rows, 0);
    ASSERT_GT(pages, 1) << w << "x" << h;
    std::string all;
    for (int page = 0; page < pages; ++page) {
      LectureLayout lay;
      helpLayout(w, h, lay, rows, page);
      all += " " + joined(lay.panels.at(0));
    }
    for (const HelpLine& r : rows)
      EXPECT_NE(all.find(r.keys + " " + r.words), std::string::npos) << w << "x" << h << ": " << r.keys;
  }
}

// Every line of a table that outgrows the window is on exactly one page,
// inside the box and clear of the others; past the last page the last is
// shown. Checked for the real table in small windows too.
TEST(LectureText, HelpThatDoesNotFitIsPagedAndLosesNoLine) {
  const std::vector<HelpLine> real(helpLines().begin(), helpLines().end());
  struct Case {
    std::vector<HelpLine> rows;
    int w, h;
  } cases[] = {{longTable(200), 640, 480}, {longTable(60), 640, 480}, {longTable(500), 1920, 1080},
               {real, 320, 240}, {real, 200, 150}};
  for (const Case& c : cases) {
    LectureLayout first;
    const int pages = helpLayout(c.w, c.h, first, c.rows, 0);
    EXPECT_GT(pages, 1) << c.rows.size() << " at " << c.w << "x" << c.h;
    std::vector<int> seen(c.rows.size(), 0);
    std::string lastPage;
    for (int page = 0; page < pages; ++page) {
      LectureLayout lay;
      EXPECT_EQ(helpLayout(c.w, c.h, lay, c.rows, page), pages);
      ASSERT_EQ(lay.panels.size(), 1u);
      const TextPanel& p = lay.panels[0];
      for (const PixelLine& l : p.lines) EXPECT_TRUE(inside(l, p.box)) << c.w << "x" << c.h << ": " << l.text;
      EXPECT_FALSE(overlapping(p)) << c.w << "x" << c.h << " page " << page;
      EXPECT_EQ(p.lines.back().text.rfind("page " + std::to_string(page + 1) + " of " + std::to_string(pages), 0), 0u)
          << p.lines.back().text;
      for (const PixelLine& l : p.lines)  // a row's keys are its first column's text
        for (std::size_t i = 0; i < c.rows.size(); ++i)
          if (l.text == c.rows[i].keys && l.rgb[2] < 0.5f) ++seen[i];
      lastPage = joined(p);
    }
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(seen[i], 1) << "line " << c.rows[i].keys << " at " << c.w << "x" << c.h;
    LectureLayout beyond;
    helpLayout(c.w, c.h, beyond, c.rows, pages + 3);
    EXPECT_EQ(joined(beyond.panels.at(0)), lastPage);
  }
}

// The help key through the shell's pages: open, on to each page, closed
// after the last, and open again at the first.
TEST(LectureText, TheHelpKeyStepsThroughThePages) {
  AppState s;
  for (int pages : {1, 3}) {
    std::vector<std::pair<bool, int>> seen;
    for (int press = 0; press < pages + 2; ++press) {
      pressHelp(s, pages);
      seen.emplace_back(s.lecture.help, s.lecture.helpPage);
    }
    std::vector<std::pair<bool, int>> expected;
    for (int page = 0; page < pages; ++page) expected.emplace_back(true, page);
    expected.emplace_back(false, 0);
    expected.emplace_back(true, 0);
    EXPECT_EQ(seen, expected) << pages << " pages";
    pressHelp(s, 1);  // closed for the next case
  }
}

// The rows of the README's table of keys, cells trimmed, header left out,
// Markdown's escaped bars (\| in a cell) read back as |.
std::vector<std::pair<std::string, std::string>> readmeKeys() {
  std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/README.md");
  std::vector<std::pair<std::string, std::string>> rows;
  std::string line;
  bool inKeys = false;
  const auto trim = [](std::string t) {
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    for (std::size_t at; (at = t.find("\\|")) != std::string::npos;) t.erase(at, 1);
    return t;
  };
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inKeys = line == "## Keys";
    if (!inKeys || line.rfind("| ", 0) != 0) continue;
    const std::size_t mid = line.find(" | ", 2);
    if (mid == std::string::npos) continue;
    const std::string keys = trim(line.substr(2, mid - 2));
    const std::string words = trim(line.substr(mid + 3, line.size() - mid - 3 - 1));
    if (keys == "Key" || keys.rfind("---", 0) == 0) continue;
    rows.emplace_back(keys, words);
  }
  return rows;
}

std::vector<std::pair<std::string, std::string>> helpTable() {
  std::vector<std::pair<std::string, std::string>> help;
  for (const HelpLine& r : helpLines()) help.emplace_back(r.keys, r.words);
  return help;
}

TEST(LectureText, HelpIsTheReadmesTableOfKeys) {
  const auto readme = readmeKeys();
  ASSERT_FALSE(readme.empty()) << "no table under '## Keys' in README.md";
  EXPECT_EQ(readme, helpTable());
}

// The rows of the page's table of keys (web/help.html, the table after
// its Keys heading), its entities read back.
std::vector<std::pair<std::string, std::string>> pageKeys() {
  std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/web/help.html");
  std::stringstream text;
  text << in.rdbuf();
  const std::string page = text.str();
  const std::size_t from = page.find("<h2 id=\"keys\">Keys</h2>");
  const std::size_t to = page.find("</table>", from);
  const auto unescape = [](std::string t) {
    for (auto [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
      for (std::size_t at; (at = t.find(entity)) != std::string::npos;) t.replace(at, std::string(entity).size(), c);
    return t;
  };
  std::vector<std::pair<std::string, std::string>> rows;
  if (from == std::string::npos || to == std::string::npos) return rows;
  const std::string td = "<td>", end = "</td>";
  for (std::size_t at = page.find("<tr><td>", from); at < to; at = page.find("<tr><td>", at)) {
    const std::size_t k = at + 4 + td.size(), kEnd = page.find(end, k);
    const std::size_t w = page.find(td, kEnd) + td.size(), wEnd = page.find(end, w);
    rows.emplace_back(unescape(page.substr(k, kEnd - k)), unescape(page.substr(w, wEnd - w)));
    at = wEnd;
  }
  return rows;
}

TEST(LectureText, HelpIsThePagesTableOfKeys) {
  const auto page = pageKeys();
  ASSERT_FALSE(page.empty()) << "no table of keys in web/help.html";
  EXPECT_EQ(page, helpTable());
}

// The help of f and g lists the built-in shapes in the order the keys step
// through them, so a new row of the shape table is seen on the help screen.
TEST(LectureText, HelpOfTheShapeKeysNamesEveryShapeInOrder) {
  const auto& lines = helpLines();
  const auto line = std::find_if(lines.begin(), lines.end(), [](const HelpLine& l) { return l.keys == "f g F G"; });
  ASSERT_NE(line, lines.end());
  std::size_t at = 0;
  for (const ShapeRow& shape : shapeRows()) {
    const std::size_t found = line->words.find(shape.name, at);
    ASSERT_NE(found, std::string::npos) << shape.name << " missing or out of order in \"" << line->words << "\"";
    at = found + std::string(shape.name).size();
  }
}

}  // namespace
