#!/usr/bin/env bash
# End to end with a real X client: the strip's sample shifts and lecturer's
# tools clicked in the program's window (640 x 480, with a mouse) give the
# dump their keys give a headless run ({ } [ ] P o e); the link's click
# hands the link to the clipboard's copier (a fake xclip on PATH, never a
# real one) and prints the same link; the figure's click writes the PNG.
# A press held on G>> for a second shifts G again and again (a repeat
# each 80 ms after 400 ms) and stops at the release.
# Where each control is comes from strip_targets (VEXO_STRIP_TARGETS).
# Runs on its own Xvfb; needs xdotool. Usage: strip_tools_test.sh PATH_TO_VEXOSKEL
set -euo pipefail
bin=$(realpath "$1")
targets=$(realpath "${VEXO_STRIP_TARGETS:-$(dirname "$bin")/../tests/strip_targets}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xdo_lib.sh"
start_private_x
source "$here/check_lib.sh"

# A fake copier: what it is given goes beside it.
mkdir "$XDO_TMP/bin"
cat >"$XDO_TMP/bin/xclip" <<'SH'
#!/bin/sh
here=$(dirname "$0")
echo "$@" >"$here/args"
cat >"$here/part" && mv "$here/part" "$here/copied"
SH
chmod +x "$XDO_TMP/bin/xclip"

# centre LABEL: the key and window pixel of the control labelled LABEL.
centre() {
  "$targets" 640x480 | while read -r k cx cy name; do [ "$name" = "$1" ] && { echo "$k $cx $cy"; break; }; done
}
KEYS=
press() {
  local key x y
  read -r key x y < <(centre "$1") || true
  if [ -z "${key:-}" ]; then
    echo "FAIL: no control labelled '$1' in the strip" >&2
    exit 1
  fi
  at "$x" "$y"
  xdotool click 1
  sleep 0.3
  KEYS+=$(printf "\\$(printf '%03o' "$key")")
}
wait_for() {
  for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.2; done
  return 1
}
field() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2"; }

PATH="$XDO_TMP/bin:$PATH" start_program "$bin" "$XDO_TMP/clicks.json" >"$XDO_TMP/out"
for label in 'F>>' 'G>>' 'G>>' 'G<<' 'F<<' 'F<<' 'G>>' 'present' 'link' 'figure'; do
  press "$label"
done
check "the figure's click writes the figure" wait_for "$XDO_TMP/vexoskel-001.png"
check "the link's click hands the link to the copier" wait_for "$XDO_TMP/bin/copied"
end_program
check "the copier was asked for the clipboard" grep -qx -- "-selection clipboard" "$XDO_TMP/bin/args"
link=$(sed -n 's/^vexoskel: link #//p' "$XDO_TMP/out")
check "the link is still printed on standard output" test -n "$link"
check "and it is the link copied" test "$link" = "$(cat "$XDO_TMP/bin/copied")"
check "the state's file was saved" test -s "$XDO_TMP/vexoskel-state-001.json"

mkdir "$XDO_TMP/keys"
check "the keys typed were the controls' ($KEYS)" test "$KEYS" = '}]][{{]Poe'
# e needs a window and changes no state: the headless run leaves it out.
(cd "$XDO_TMP/keys" && NOSTARS=1 "$bin" --headless --dump "$XDO_TMP/keys.json" --keys "${KEYS%e}" >/dev/null)
for name in shiftF shiftG present funcG baseG; do
  check "clicks and keys agree on $name" test "$(field "$XDO_TMP/clicks.json" $name)" = "$(field "$XDO_TMP/keys.json" $name)"
done
check "the clicks moved F and G" test "$(field "$XDO_TMP/clicks.json" shiftF),$(field "$XDO_TMP/clicks.json" shiftG)" = "-1,2"

# A held press repeats until the release.
start_program "$bin" "$XDO_TMP/held.json"
read -r _ x y < <(centre 'G>>')
at "$x" "$y"
xdotool mousedown 1
sleep 1
xdotool mouseup 1
sleep 0.5
end_program
held=$(field "$XDO_TMP/held.json" shiftG)
# 1 s held: the press, then repeats at 400, 480, ... ms; a slow machine gives fewer, never more than the time allows.
check "a press held for a second shifted G by the press and its repeats ($held samples)" test "$held" -ge 5 -a "$held" -le 20
exit $fail
