// Words that name the controls the user has: keys with a keyboard, the
// control strip's buttons by finger. Lesson captions and hints, the
// exercise's lines, the bar's heading and notices hold placeholders,
// `{name}` or `{name:argument}`, which fillDeviceWords replaces when the
// text is laid out, from one table (kDeviceWords: a row per placeholder,
// its keyboard words and its touch words; the touch words name the strip's
// control as it is labelled, overlay/control_strip.h). A `%` in the words
// stands for the argument. GL-free.
//
// A text without placeholders comes out unchanged, and so does a `{...}`
// that names no row, so a lesson written before the placeholders shows as
// it did. Words that are empty for a device take a " (...)" around the
// placeholder with them: "the slate ({cubes})" is "the slate" by finger.
//
// Usage: fillDeviceWords("{next} to go on", deviceOf(s.input))
//        gives "press n to go on" or "tap step> to go on".
#pragma once

#include <string>
#include <string_view>

struct WindowInput;

enum class Device { Keyboard, Touch };

struct DeviceWordsRow {
  const char* name;      // as written between the braces
  const char* keyboard;  // the words with a keyboard (and mouse)
  const char* touch;     // the words by finger: the strip's controls by their labels
};

inline constexpr DeviceWordsRow kDeviceWords[] = {
    {"steps", "n next, N back", "step> next, <step back"},
    {"next", "press n", "tap step>"},
    {"back", "press N", "tap <step"},
    {"slide-on", "press m", "tap >"},
    {"slide-back", "press M", "tap <"},
    {"slide-to", "type %m", "drag the slider to %"},
    {"magnitude", "key |", "tap |X|"},
    {"three-quarter", "key R", "tap 3/4"},
    {"theorem", "key *", "tap the theorem's button"},
    {"cubes", "key 8", ""},
    {"own-scale", "key a", ""},
    {"shift-g", "press ] % times", "drag G's curve % samples right"},
    {"grab", "press on a cube, move up or down, press again to let go",
     "touch a cube and drag it up or down"},
    {"undo", "press u", "tap undo"},
    {"redo", "press U", "tap redo"},
    {"shape-f", "press f", "tap F:"},
    {"check", "C check", "tap check"},
    {"hint", "H hint", "hint"},
    {"clear", "X clear", "clear"},
    {"clear-again", "X clears the drawing to try again", "clear clears the drawing to try again"},
    {"undo-key", "u", "undo"},
    {"redo-key", "U", "redo"},
    {"help-close", "press ? again to close this screen", "tap ? again to close this screen"},
    {"picker", "press a row or type its number; O or ESC closes", "tap a row; lessons closes"},
    {"picker-empty", "O or ESC closes", "lessons closes"},
};

// The device the user has now: touch when the last press was a finger.
Device deviceOf(const WindowInput& in);

// The row named `name`, or nullptr.
const DeviceWordsRow* deviceWordsRow(std::string_view name);

// text with every placeholder that names a row replaced by its words for
// the device (see above).
std::string fillDeviceWords(std::string_view text, Device device);
