#!/usr/bin/env bash
# End to end with a real X client: clicks on the control strip of the
# program's window (640 x 480, with a mouse) go through the window's mouse
# handler and the keyboard's path, so each gives the state its key gives:
# a run of clicks (spectra, shapes back and on, shadows, views, the slide,
# undo and redo, hide and show the strip) ends in the dump the same keys
# give a headless run; in a lesson, step> and <step step it as n and N do.
# Where each control is comes from strip_targets (the program's layout),
# named by VEXO_STRIP_TARGETS (ctest sets it) or found in the program's
# build folder. Runs on its own Xvfb; needs xdotool.
# Usage: strip_click_test.sh PATH_TO_VEXOSKEL
set -euo pipefail
bin=$(realpath "$1")
targets=$(realpath "${VEXO_STRIP_TARGETS:-$(dirname "$bin")/../tests/strip_targets}")
here=$(dirname "$0")
source "$here/xdo_lib.sh"
start_private_x

# press LABEL [lesson] [hidden]: clicks the control labelled LABEL where the
# layout for that view puts it, and adds its key to KEYS (as --keys writes it).
KEYS=
press() {
  local label=$1 key x y
  shift
  read -r key x y < <("$targets" 640x480 "$@" | while read -r k cx cy name; do
    [ "$name" = "$label" ] && { echo "$k $cx $cy"; break; }; done) || true
  if [ -z "${key:-}" ]; then
    echo "FAIL: no control labelled '$label' in the strip" >&2
    exit 1
  fi
  at "$x" "$y"
  xdotool click 1
  sleep 0.3
  local c
  c=$(printf "\\$(printf '%03o' "$key")")
  case "$c" in
    '<') KEYS+='<LT>' ;;
    *) KEYS+=$c ;;
  esac
}

# compare same|differ DUMP_A DUMP_B WHAT: the two dumps hold the same state,
# or not (leaving out the window, the pointer, the timing, the scales frames
# fit and the star catalogue).
compare() {
  local rc=0
  python3 - "$2" "$3" >"$XDO_TMP/differs.txt" <<'PY' || rc=$?
import json, sys
skip = {"xwide", "yhigh", "PAW", "XX", "YY", "SHIF", "mousePosition", "pickedcube", "dragmode", "smoothrate",
        "sum", "weight", "lastdeltat", "lnow", "lthen", "netdt", "rate", "ii", "overSlate",
        "MX_3", "BX_3", "MY_3", "BY_3", "MZ_3", "BZ_3", "CMX", "CBX", "CMY", "CBY"}  # scales a frame fits
a, b = (json.load(open(p)) for p in sys.argv[1:3])
bad = sorted(k for k in set(a) | set(b) if k not in skip and not k.startswith("star") and a.get(k) != b.get(k))
for k in bad:
    print("  differs:", k, str(a.get(k))[:80], "/", str(b.get(k))[:80])
sys.exit(1 if bad else 0)
PY
  if { [ "$1" = same ] && [ $rc = 0 ]; } || { [ "$1" = differ ] && [ $rc = 1 ]; }; then
    echo "ok: $4"
  else
    [ "$1" = same ] && cat "$XDO_TMP/differs.txt"
    echo "FAIL: $4"
    exit 1
  fi
}

# Every kind of control, in a run whose end state depends on each click.
start_program "$bin" "$XDO_TMP/clicks.json"
for label in 'F^' 'G:shape>' 'G:shape>' '<G' '<F' 'shadows' '|X|' '3/4' '>' '>' '<' 'F^·G^' 'undo' 'undo' 'redo'; do
  press "$label"
done
press hide
press controls hidden
press 'G^'
end_program
(cd "$XDO_TMP" && NOSTARS=1 "$bin" --headless --dump "$XDO_TMP/keys.json" --keys "$KEYS")
compare same "$XDO_TMP/clicks.json" "$XDO_TMP/keys.json" "clicks on the strip give the state of their keys ($KEYS)"

# A lesson stepped by its controls.
KEYS=
start_program "$bin" "$XDO_TMP/lesson_clicks.json" --lesson box-triangle
press 'step>' lesson
press 'step>' lesson
press 'step>' lesson
press '<step' lesson
end_program
(cd "$XDO_TMP" && NOSTARS=1 "$bin" --headless --lesson box-triangle --dump "$XDO_TMP/lesson_keys.json" --keys "$KEYS")
compare same "$XDO_TMP/lesson_clicks.json" "$XDO_TMP/lesson_keys.json" "a lesson stepped by the strip as by its keys ($KEYS)"
# Neither run may pass by changing nothing: the lesson's second step is not
# its first, and the clicks of the first run changed the start-up state.
(cd "$XDO_TMP" && NOSTARS=1 "$bin" --headless --lesson box-triangle --dump "$XDO_TMP/lesson_start.json")
(cd "$XDO_TMP" && NOSTARS=1 "$bin" --headless --dump "$XDO_TMP/start.json")
compare differ "$XDO_TMP/clicks.json" "$XDO_TMP/start.json" "the clicks changed the start-up state"
compare differ "$XDO_TMP/lesson_clicks.json" "$XDO_TMP/lesson_start.json" "the lesson is no longer at its first step"
