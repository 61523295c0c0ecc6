#!/usr/bin/env bash
# The state as a link with the real program, headless: o prints the link as
# well as saving the file; --load takes the link, or a whole address ending
# in it, to the same state as the saved file; a lesson's step comes back; a
# cut or changed link stops the start with status 2 and says why; a file
# whose name looks like a link is still read as the file.
# Usage: link_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
same="$(cd "$(dirname "$0")" && pwd)/same_state.py"  # a saved state and a dump: the same state?
source "$(dirname "$0")/check_lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

run() { env -u DISPLAY "$bin" --headless "$@"; }

run --keys 'gg45fM.5S]]]iio' >out 2>err
check "o saves the file" test -f vexoskel-state-001.json
check "o prints the link on one line" test "$(grep -c '^vexoskel: link #vexo1,' out)" -eq 1
link=$(sed -n 's/^vexoskel: link #//p' out)
run --load "$link" --dump from_link.json
check "--load LINK exits 0" test $? -eq 0
check "the link gives the state the file gives" python3 "$same" vexoskel-state-001.json from_link.json
run --load "http://127.0.0.1:8080/vexoskel.html?keys=4#$link" --dump from_address.json
check "--load takes the whole address" python3 "$same" vexoskel-state-001.json from_address.json

run --lesson box-triangle --keys 'nnbo' >lesson_out 2>&1
lesson_link=$(sed -n 's/^vexoskel: link #//p' lesson_out)
check "a lesson's link names the lesson and the step" grep -q ',lesson=box-triangle,step=3,' <<<"$lesson_link"
run --load "#$lesson_link" --keys no >lesson_next 2>&1
check "the linked lesson goes on from step 3 to 4" grep -q '^vexoskel: link #vexo1,.*,lesson=box-triangle,step=4,' lesson_next

cut=${link:0:$(( ${#link} - 3 ))}
run --load "$cut" --dump never.json >cut_out 2>&1
status=$?
check "a cut link stops the start with status 2" test "$status" -eq 2
check "  and says the link is cut" grep -q '^vexoskel: link: it is cut short or was changed' cut_out
check "  and writes no dump" test ! -e never.json
run --load "${link/zoom/Zoom}" >changed_out 2>&1
check "a changed link is refused too" test $? -eq 2

cp vexoskel-state-001.json "vexo1,check=00000000"
run --load "vexo1,check=00000000" --dump named.json
check "a file named like a link is read as the file" python3 "$same" vexoskel-state-001.json named.json
exit $fail
