// Fuzz entry of the command-line walk and the --keys script reader. The
// input, split at NUL bytes, is the word list after the program name; the
// --keys value it names (or, when it names none or the walk fails, the whole
// input) is read as a key script, and the keys are applied to a reset state
// as a headless run applies them, each followed by one navigation step on a
// fake clock, so that what the keys do to the view matrices is seen too.
//
// Checked always (abort): options that parse have a frame count of at least
// 1; a rejected script says why; a parsed script gives only known key codes
// and spells back to its own text; the numeric prefix and the flags that
// index tables stay in range. Checked for finiteness (the
// view parameters, the matrices, the torus light and the -L/-g values):
// reported on standard error only, unless VEXO_FUZZ_FINITE_FATAL is set in
// the environment, which makes a non-finite value abort.
#include "app/key_script.h"
#include "app/options.h"
#include "model/commands.h"
#include "model/flags.h"
#include "input/keyboard.h"
#include "input/navigation.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Spelling of one key event in the script language: <NAME> for special
// keys, escape and '<', the character itself otherwise.
std::string spell(const KeyEvent& e) {
  if (!e.special) {
    if (e.code == '<') return "<LT>";
    if (e.code == kEsc) return "<ESC>";
    return std::string(1, static_cast<char>(e.code));
  }
  if (e.code >= 1 && e.code <= 12) return "<F" + std::to_string(e.code) + ">";
  switch (e.code) {
    case kKeyLeft: return "<LEFT>";
    case kKeyUp: return "<UP>";
    case kKeyRight: return "<RIGHT>";
    case kKeyDown: return "<DOWN>";
    case kKeyPageUp: return "<PAGE_UP>";
    case kKeyPageDown: return "<PAGE_DOWN>";
    case kKeyHome: return "<HOME>";
    case kKeyEnd: return "<END>";
    case kKeyInsert: return "<INSERT>";
    default: break;
  }
  std::fprintf(stderr, "keys_fuzz: special key code %d has no name\n", e.code);
  std::abort();
}

// Spelling the events back gives the script itself, except that a raw
// escape character comes back as <ESC>: so no character is lost or doubled
// and every name stands for the key it names.
void checkScript(const std::string& text, const std::vector<KeyEvent>& events) {
  std::string spelled;
  for (const KeyEvent& e : events) {
    if (!e.special && (e.code < 0 || e.code > 255)) std::abort();
    spelled += spell(e);
  }
  std::string expected;
  for (char c : text) expected += c == static_cast<char>(kEsc) ? std::string("<ESC>") : std::string(1, c);
  if (spelled != expected) {
    std::fprintf(stderr, "keys_fuzz: the script reads as %s\n", spelled.c_str());
    std::abort();
  }
}

// Reports each kind of non-finite value once per process (or aborts).
void finiteOrReport(double v, const char* what) {
  if (std::isfinite(v)) return;
  static const bool fatal = std::getenv("VEXO_FUZZ_FINITE_FATAL") != nullptr;
  static std::set<std::string> reported;
  if (fatal || reported.insert(what).second)
    std::fprintf(stderr, "keys_fuzz: %s is %g%s\n", what, v, fatal ? "" : " (reported only)");
  if (fatal) std::abort();
}

void checkState(const AppState& s) {
  const NumericPrefix& p = s.prefix;
  if (p.number < 0 || p.number > 999999999 || p.hasnumber < 0 || p.hasnumber > 1) std::abort();
  if (p.sign != 0 && p.sign != -1) std::abort();
  if (p.decimal < 0 || p.decimal > 1000000000) std::abort();
  for (int d = p.decimal; d > 1; d /= 10)
    if (d % 10 != 0) std::abort();  // the divisor is a power of ten
  const Flags& f = s.flags;
  if (f.selectF < 0 || f.selectF >= s.statics.numfunctions) std::abort();
  if (f.selectG < 0 || f.selectG >= s.statics.numfunctions) std::abort();
  for (const FlagRow& r : kFlagRows)  // a cycle stays within its values
    if (r.values > 2 && (f.*r.member < 0 || f.*r.member >= r.values)) std::abort();

  const ViewParams& v = s.view;
  finiteOrReport(v.speed, "speed");
  finiteOrReport(v.torq, "torq");
  finiteOrReport(v.zoom, "zoom");
  finiteOrReport(v.nose, "nose");
  finiteOrReport(v.mysiz, "mysiz");
  finiteOrReport(v.focal, "focal");
  finiteOrReport(v.wfar, "wfar");
  finiteOrReport(v.creep, "creep");
  for (int i = 0; i < 16; ++i) {
    finiteOrReport(s.mats.aff[i], "an element of aff");
    finiteOrReport(s.mats.starmat[i], "an element of starmat");
    finiteOrReport(s.mats.slatemat[i], "an element of slatemat");
  }
  for (double c : s.torus.eyeLight) finiteOrReport(c, "the torus eye light");
}

// A clock that advances 50 ms per reading, from a fixed start.
long long fakeMillis = 0;
ClockReading fakeClock() {
  fakeMillis += 50;
  return {fakeMillis / 1000, static_cast<int>(fakeMillis % 1000)};
}

// The state after start-up with no options, built once: copying it is much
// cheaper than a reset.
const AppState& startState() {
  static const AppState start = [] {
    AppState s;
    deFault(s);
    return s;
  }();
  return start;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> words{"vexoskel"};
  size_t from = 0;
  while (from <= input.size() && !input.empty()) {
    const size_t nul = input.find('\0', from);
    const size_t end = nul == std::string::npos ? input.size() : nul;
    words.push_back(input.substr(from, end - from));
    from = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);  // as main() receives it
  const ParsedArguments parsed = parseArguments(static_cast<int>(words.size()), argv.data());
  const RunOptions& o = parsed.options;
  const bool optionsOk = parsed.error.empty();
  if (optionsOk) {
    if (o.frames < 1) std::abort();
    if (o.light)
      for (double c : *o.light) finiteOrReport(c, "a value of -L");
    if (o.gap) finiteOrReport(*o.gap, "the value of -g");
  }

  const std::string& text = optionsOk && o.keys ? *o.keys : input;
  std::vector<KeyEvent> events;
  std::string error;
  if (!parseKeyScript(text, events, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  checkScript(text, events);

  AppState s = startState();
  if (optionsOk && (o.light || o.gap)) {  // as start-up does: configure, then reset
    if (o.light) s.torus.configuredLight = *o.light;
    if (o.gap) s.torus.configuredGap = *o.gap;
    deFault(s);
  }
  // A 640x480 window with the pointer resting right of and below its centre,
  // so that unfrozen rotations turn the view at the current rate.
  s.input.xwide = 640;
  s.input.yhigh = 480;
  fakeMillis = 1000000000000LL;
  for (const KeyEvent& e : events) {
    if (e.special) {
      specialkeybo(s, e.code);
    } else if (keyboard(s, static_cast<unsigned char>(e.code)) == KeyOutcome::Quit) {
      break;
    }
    chaptrack(s, 0, 420, 300, 0, fakeClock);
  }
  checkState(s);
  return 0;
}
