// Lookups of the key table and the help lines made from it.
#include "model/keys.h"

#include "analysis/shapes.h"

const KeyRow* keyRow(KeyCode key, std::span<const KeyRow> rows) {
  for (const KeyRow& r : rows)
    if (r.key == key) return &r;
  return nullptr;
}

const KeyRow* commandRow(KeyCommand command, std::span<const KeyRow> rows) {
  for (const KeyRow& r : rows)
    if (r.command == command) return &r;
  return nullptr;
}

std::string keyName(KeyCode key) {
  if (key.special) {
    switch (key.code) {
      case kKeyLeft: return "LEFT";
      case kKeyUp: return "UP";
      case kKeyRight: return "RIGHT";
      case kKeyDown: return "DOWN";
      case kKeyPageUp: return "PAGE_UP";
      case kKeyPageDown: return "PAGE_DOWN";
      case kKeyHome: return "HOME";
      case kKeyEnd: return "END";
      case kKeyInsert: return "INSERT";
      default: break;
    }
    std::string name = key.code >= kKeyF1 && key.code <= 12 ? "F" : "special ";
    return name.append(std::to_string(key.code));  // appended: GCC 12's -Wrestrict misfires on "lit" + string at -O3
  }
  if (key.code == kEsc) return "ESC";
  if (key.code == ' ') return "space";
  if (key.code > ' ' && key.code < 127) return std::string(1, static_cast<char>(key.code));
  std::string name = "code ";
  return name.append(std::to_string(key.code));
}

namespace {

// Help words as the help shows them: "{shapes}" stands for the built-in
// shapes' names in the order the keys step through them, so a new shape
// needs no edit here.
std::string helpWords(const char* words) {
  std::string w = words != nullptr ? words : "";
  const std::string marker = "{shapes}";
  const std::size_t at = w.find(marker);
  if (at == std::string::npos) return w;
  std::string names;
  for (const ShapeRow& shape : shapeRows()) {
    if (!names.empty()) names += ", ";
    names += shape.name;
  }
  return w.replace(at, marker.size(), names);
}

}  // namespace

std::vector<HelpLine> helpLines(std::span<const KeyRow> rows) {
  std::vector<HelpLine> lines;
  for (const KeyRow& r : rows) {
    if (r.words != nullptr || lines.empty()) lines.push_back({"", helpWords(r.words)});
    const std::string name = r.name ? r.name : keyName(r.key);
    if (name.empty()) continue;
    std::string& keys = lines.back().keys;
    if (!keys.empty()) keys += ' ';
    keys += name;
  }
  return lines;
}

const std::vector<HelpLine>& helpLines() {
  static const std::vector<HelpLine> lines = helpLines(kKeyRows);  // the table is constant: made once
  return lines;
}
