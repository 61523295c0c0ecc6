#!/usr/bin/env bash
# The welcome card in a real window, by a user not welcomed before: the
# first key (4, the F^ flag's key) only closes the card, the settings file
# then says so, and the next start shows no card (4 reaches the flag). A
# scripted run's j and choice leave the settings as they are. Runs on its
# own Xvfb, with XDG_CONFIG_HOME in its scratch folder; needs xdotool.
# Usage: welcome_test.sh PATH_TO_VEXOSKEL
set -uo pipefail
bin=$(realpath "$1")
here=$(dirname "$0")
source "$here/xdo_lib.sh"
source "$here/check_lib.sh"
start_private_x
export XDG_CONFIG_HOME="$XDO_TMP/fresh"  # a user never welcomed
settings="$XDG_CONFIG_HOME/vexoskel/settings"
flag() { python3 -c "import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])" "$@"; }

env -u DISPLAY "$bin" --headless --keys 'j3' --dump "$XDO_TMP/scripted.json"
check "a script's j and its choice write no settings" test ! -e "$settings"
check "the script's choice closed the card" test "$(flag "$XDO_TMP/scripted.json" welcome)" = 0

start_program "$bin" "$XDO_TMP/first.json"
xdotool key 4
sleep 0.3
end_program
check "the first start's first key closed the card and went no further" \
  test "$(flag "$XDO_TMP/first.json" drawfhat)" = "$("$bin" --headless --dump - | python3 -c 'import json,sys; print(json.load(sys.stdin)["drawfhat"])')"
check "the card is closed at the end" test "$(flag "$XDO_TMP/first.json" welcome)" = 0
check "the settings keep the dismissal" grep -qx 'welcomed=1' "$settings"

start_program "$bin" "$XDO_TMP/second.json"
xdotool key 4
sleep 0.3
end_program
check "the next start shows no card: 4 reaches its flag" \
  test "$(flag "$XDO_TMP/second.json" drawfhat)" != "$(flag "$XDO_TMP/first.json" drawfhat)"

# A settings file that cannot be written (its folder is a file) neither
# stops the program nor keeps the card from closing.
export XDG_CONFIG_HOME="$XDO_TMP/blocked"
printf 'x' >"$XDG_CONFIG_HOME"
start_program "$bin" "$XDO_TMP/blocked.json"
xdotool key 4
sleep 0.3
end_program
check "an unwritable settings file: the card closes and the program ends normally" \
  test "$(flag "$XDO_TMP/blocked.json" welcome)" = 0
exit $fail
