// Scripted keys of --keys: the text turned into the key events it types.
//
// Usage: parseKeyScript("8gg<UP><ESC>", events, error). Every character is a
// character key; <NAME> is a special key (F1..F12, LEFT, UP, RIGHT, DOWN,
// PAGE_UP, PAGE_DOWN, HOME, END, INSERT), <ESC> the escape key, <ENTER> and <BACKSPACE>, and <LT> a
// literal '<'. An unknown or unclosed name is an error naming it.
#pragma once

#include <string>
#include <vector>

struct KeyEvent {
  bool special;  // true: a GLUT special key; false: a character key
  int code;      // the special-key code or the character
};

bool parseKeyScript(const std::string& text, std::vector<KeyEvent>& events, std::string& error);
