// The device's words for the placeholders of lesson and notice texts.
#include "model/device_words.h"
#include "model/state.h"

// Picks the device from the input state and replaces placeholders such as {name:argument} with
// that device's words. fillDeviceWords scans left to right, looks each name up in kDeviceWords and
// never rescans what it has inserted.
Device deviceOf(const WindowInput& in) { return in.touchInput ? Device::Touch : Device::Keyboard; }

const DeviceWordsRow* deviceWordsRow(std::string_view name) {
  for (const DeviceWordsRow& r : kDeviceWords)
    if (name == r.name) return &r;
  return nullptr;
}

std::string fillDeviceWords(std::string_view text, Device device) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('{', i);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    // An opening brace without a closing one ends the scan; the rest is appended unchanged after
    // the loop.
    if (close == std::string_view::npos) break;
    const std::string_view inner = text.substr(open + 1, close - open - 1);
    const std::size_t colon = inner.find(':');
    const DeviceWordsRow* row = deviceWordsRow(inner.substr(0, colon));
    out.append(text.substr(i, open - i));
    if (!row) {  // not a placeholder: the text as written
      out.append(text.substr(open, close + 1 - open));
      i = close + 1;
      continue;
    }
    // Only the first colon separates, so an argument may itself contain colons.
    const std::string_view argument = colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
    const std::string_view words = device == Device::Touch ? row->touch : row->keyboard;
    i = close + 1;
    // For "Go ({x})" with no words for x, out holds "Go (" and the next character is ")", so the
    // result is "Go".
    if (words.empty()) {
      // No words for this device: a " (" before and ")" after go with them.
      if (out.size() >= 2 && out.compare(out.size() - 2, 2, " (") == 0 && i < text.size() && text[i] == ')') {
        out.resize(out.size() - 2);
        ++i;
      }
      continue;
    }
    for (const char c : words) {
      if (c == '%') out.append(argument);
      else out.push_back(c);
    }
  }
  out.append(text.substr(i));
  return out;
}
