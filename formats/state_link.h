// The state as a link: a line of text that goes after '#' in the page's
// address (and after --load on the desktop) and brings the state back.
//
//   vexo1,selectF=3,drawfhat=1,creep=2.5,aff=AACAPw...,controlG=mpmZ...,lesson=box-box,step=2,check=1f0c39a2
//
// "vexo" and the format number come first, so a later format can refuse or
// read an older one; then the fields that differ from the defaults, named
// as saved states name them (formats/state_file.h): the flags, the saved number
// rows and the matrices of model/state_fields.h, each function's shape
// group of kShapeFields, an exercise's drawn prediction, the fitted scales
// where they differ from the reader's fit (a drag keeps the 3D view's, and
// the panel keeps its own while its refit is off; a convolution that is 0
// everywhere fits nothing, so then the panel's is always written), and the
// open shipped lesson with the step its caption bar shows. Numbers are written in decimal, as short as gives the
// same value back; the matrices (16 floats) as base64url of their
// little-endian bytes, control points (13 doubles) and samples (121) so too
// with equal neighbours in runs (a box is a few runs), so the state comes
// back exactly (the bytes: formats/link_codec.h). A function is carried by the least that
// rebuilds it: its shape index, then the control points, then the
// unshifted samples, then the whole group. Last comes a CRC-32 of the text
// before it: a link cut anywhere, or changed, is refused.
//
// Reading builds the JSON object a state file would hold and checks it with
// patchFromJson, so a link passes exactly the checks --load makes; fields
// the link leaves out are the defaults. Every character written is one of
// A-Z a-z 0-9 - _ . , =, which an address (its query too) and a shell
// leave as they are; a reader also takes + in a number.
//
// Sizes: a state of built-in or control-point shapes is at most about
// 1,100 characters (every flag, number and matrix changed); two hand-drawn
// functions about 3,400; a drawn prediction adds at most about 2,600 (241
// samples) and the scales about 250: all far below kMaxLinkLength.
//
// Usage:
//   std::string text = stateLink(s, lessonName);       // after '#'
//   if (isStateLink(arg)) { LinkedState ls; if (!parseStateLink(arg, ls, error)) ...; }
//   applyLinkedState(s, lessonSession, ls, error);     // opens the lesson, applies the state
#pragma once

#include "formats/lesson.h"
#include "model/state_patch.h"

#include <optional>
#include <string>
#include <string_view>

struct AppState;

inline constexpr int kLinkFormat = 1;
inline constexpr const char* kLinkTag = "vexo";  // followed by the format number
// A link longer than this is refused unread: a full one is far shorter.
inline constexpr std::size_t kMaxLinkLength = 16384;

// What a link holds: the whole state (every field, the defaults where the
// link names none) and the lesson shown, if any.
struct LinkedState {
  StatePatch patch;
  std::string lesson;  // a shipped lesson's name; empty: none
  int step = 0;        // the step its caption bar shows, from 1
};

// The link of s (the text after '#'); lesson names the shipped lesson
// whose step the caption bar shows, or is empty.
std::string stateLink(const AppState& s, const std::string& lesson);

// The check a link ends with (",check=" and this) for its text before it:
// eight hexadecimal digits of its CRC-32.
std::string linkCheck(std::string_view body);

// The shipped lesson's name of an open session, "" when none is open or it
// was opened from a file of its own (another computer would not have it).
std::string linkLessonName(const std::optional<LessonSession>& session);

// The link's text in an argument: the part after the first '#' of a whole
// address, or the argument itself.
std::string_view linkText(std::string_view argument);

// Whether an argument reads as a link: its linkText starts with "vexo" and
// a digit.
bool isStateLink(std::string_view argument);

// Reads a link (a whole address or the part after '#'); error says what
// is wrong ("link: ...", or "link: FIELD: problem" as a state file's).
bool parseStateLink(std::string_view argument, LinkedState& out, std::string& error);

// Shows what a link holds: opens its lesson at its step (into session), or
// closes the one open when it names none, then applies its state. Records
// no undo step. On a lesson that cannot be
// opened returns false with the error and changes nothing.
bool applyLinkedState(AppState& s, std::optional<LessonSession>& session, const LinkedState& link,
                      std::string& error);
