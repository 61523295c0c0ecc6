// The desktop's clipboard: GLUT has none, so the text goes to a copier the
// system has, found on PATH and run without a shell: wl-copy in a Wayland
// session (WAYLAND_DISPLAY), else xclip -selection clipboard or xsel -b
// under X (DISPLAY). The copier takes the text on its standard input and
// runs on by itself (xclip and xsel stay to serve the selection); the
// program never waits for it, and its output goes nowhere. GL-free,
// desktop only (the browser's page copies with its own Copy link).
//
// Usage:
//   std::string why;
//   switch (copyToClipboard(link, why)) { case ClipboardCopy::Copied: ...; case NoCopier: ...; case Failed: why }
// Tests call findCopier with a PATH of their own and startCopier with a
// fake copier.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Copier {
  std::string path;               // the program's file, found on PATH
  std::vector<std::string> args;  // its arguments, after its name
};

// The first copier in `pathList` (folders joined by ':', as PATH) that
// suits the session: wl-copy when `wayland`, xclip then xsel when `x11`.
// Only executable regular files count; none found: nullopt.
std::optional<Copier> findCopier(std::string_view pathList, bool wayland, bool x11);

// Starts the copier with text on its standard input, closes that, and
// returns without waiting for it to end (it is reaped by a later call).
// False, with error naming the copier and the cause, when it could not be
// started or did not take the whole text.
bool startCopier(const Copier& copier, std::string_view text, std::string& error);

enum class ClipboardCopy { Copied, NoCopier, Failed };
// The text onto the session's clipboard, by the copier the environment
// (PATH, WAYLAND_DISPLAY, DISPLAY) gives; on Failed, error says why.
ClipboardCopy copyToClipboard(std::string_view text, std::string& error);
