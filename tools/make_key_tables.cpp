// Writes the tables of keys in README.md (under "## Keys") and in the
// page's web/help.html (under its Keys heading) from the key table's help
// lines (model/keys.h: helpLines), the lines the help screen shows; the
// text around each table is left as it is.
//
// Usage: make_key_tables README.md web/help.html          rewrites both tables
//        make_key_tables --check README.md web/help.html  exits 1, naming the
//                                                         file, unless both hold
//                                                         what it would write
#include "model/keys.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::string markdownTable() {
  std::string out = "| Key | Effect |\n|---|---|\n";
  const auto cell = [](const std::string& t) { return replaceAll(t, "|", "\\|"); };
  for (const HelpLine& l : helpLines()) out.append("| ").append(cell(l.keys)).append(" | ").append(cell(l.words)).append(" |\n");
  return out;
}

std::string htmlTable() {
  std::string out = "<table>\n<tr><th>Key</th><th>Effect</th></tr>\n";
  const auto cell = [](const std::string& t) {
    return replaceAll(replaceAll(replaceAll(t, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
  };
  for (const HelpLine& l : helpLines())
    out.append("<tr><td>").append(cell(l.keys)).append("</td><td>").append(cell(l.words)).append("</td></tr>\n");
  return out.append("</table>\n");
}

// The text with the table after `heading` replaced: in Markdown the lines
// from the first that starts with '|' to the last of them; in HTML from
// <table> to </table> and its line end. False when there is none.
bool splice(std::string& text, const std::string& heading, bool html) {
  const std::size_t head = text.find(heading);
  if (head == std::string::npos) return false;
  std::size_t from, to;
  if (html) {
    from = text.find("<table>", head);
    to = text.find("</table>\n", from);
    if (from == std::string::npos || to == std::string::npos) return false;
    to += std::strlen("</table>\n");
  } else {
    from = text.find("\n|", head);
    if (from == std::string::npos) return false;
    ++from;
    to = from;
    while (to < text.size() && text[to] == '|') {
      const std::size_t end = text.find('\n', to);
      to = end == std::string::npos ? text.size() : end + 1;
    }
  }
  text.replace(from, to - from, html ? htmlTable() : markdownTable());
  return true;
}

bool read(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
  if (!check && argc != 3) {
    std::cerr << "usage: make_key_tables [--check] README.md web/help.html\n";
    return 2;
  }
  int status = 0;
  for (int i = check ? 2 : 1; i < argc; ++i) {
    const char* path = argv[i];
    const bool html = std::string(path).ends_with(".html");
    std::string text;
    if (!read(path, text)) {
      std::cerr << "make_key_tables: cannot read " << path << "\n";
      return 2;
    }
    std::string made = text;
    if (!splice(made, html ? "<h2 id=\"keys\">Keys</h2>" : "\n## Keys\n", html)) {
      std::cerr << "make_key_tables: " << path << " has no table of keys\n";
      return 2;
    }
    if (check) {
      if (made != text) {
        std::cerr << "make_key_tables: the table of keys in " << path
                  << " is not the key table's: run make_key_tables README.md web/help.html\n";
        status = 1;
      }
    } else if (made != text) {
      std::ofstream out(path, std::ios::binary);
      out << made;
      if (!out) {
        std::cerr << "make_key_tables: cannot write " << path << "\n";
        return 2;
      }
      std::cout << "wrote the table of keys in " << path << "\n";
    }
  }
  return status;
}
