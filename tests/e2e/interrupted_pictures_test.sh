#!/usr/bin/env bash
# Pictures, animations, dumps and saved states of the real program when the
# file cannot be written or the work is stopped: a pipe nobody reads, a
# read-only file, the file size limit (ulimit -f), SIGINT and SIGTERM in the
# middle of a long sweep, ESC during a long snapshot or animation. Each
# failure or stop exits non-zero with a message naming the file and the
# cause, keeps the old file as it was, and leaves no partial or hidden
# temporary file. Also: --animate reports its progress on standard error;
# o in --headless says where it saved or fails with status 1; e and E in
# --headless say they need a window. Runs on its own Xvfb.
# Usage: interrupted_pictures_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xdo_lib.sh"
start_private_x
export NOSTARS=1
source "$here/check_lib.sh"
d=$XDO_TMP

old='an animation someone made earlier'
# fresh NAME: an empty folder $d/NAME holding old.gif with the old content.
fresh() {
  rm -rf "${d:?}/$1"
  mkdir "$d/$1"
  printf '%s' "$old" >"$d/$1/old.gif"
}
kept() { test "$(cat "$1")" = "$old"; }
no_temporary() { ! ls -A "$1" | grep -q '\.tmp\.'; }
# wait_for_text FILE TEXT: up to 20 s for TEXT to show in FILE.
wait_for_text() {
  for _ in $(seq 100); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.2; done
  return 1
}

# A pipe nobody reads: refused at once, as --snapshot and --dump refuse it.
fresh fifo
mkfifo "$d/fifo/pipe.gif"
(cd "$d/fifo" && timeout 20 "$bin" --animate pipe.gif --frames 2 --size 64x48) 2>"$d/err"
status=$?
check "--animate to a pipe nobody reads exits 1 at once (got $status)" test $status -eq 1
check "  and says no one reads it" grep -q 'pipe.gif.*no process is reading the pipe' "$d/err"
check "  and the pipe is still a pipe" test -p "$d/fifo/pipe.gif"

# A read-only file is refused and kept.
fresh ro
chmod 0444 "$d/ro/old.gif"
(cd "$d/ro" && timeout 20 "$bin" --animate old.gif --frames 2 --size 64x48) 2>"$d/err"
status=$?
check "--animate over a read-only file exits 1 (got $status)" test $status -eq 1
check "  says it is read-only" grep -q 'old.gif.*read-only' "$d/err"
check "  and keeps it" kept "$d/ro/old.gif"

# The file size limit: every writer fails with "File too large" instead of
# being killed by SIGXFSZ, and leaves the old file and no partial one.
# Limits are in KiB: each is below what that file needs.
while IFS='|' read -r what limit args; do
  fresh fsz
  (cd "$d/fsz" && ulimit -f "$limit" && eval "timeout 60 \"\$bin\" $args") >"$d/out" 2>"$d/err"
  status=$?
  check "$what over the size limit exits 1 (got $status)" test $status -eq 1
  check "  and says the file is too large" grep -q 'File too large' "$d/err"
  check "  the old file is kept" kept "$d/fsz/old.gif"
  check "  and no partial or temporary file is left ($(ls -A "$d/fsz" | tr '\n' ' '))" \
    test "$(ls -A "$d/fsz")" = old.gif
done <<'CASES'
--animate|20|--animate old.gif --frames 40 --size 320x240
--snapshot|4|--snapshot old.gif
--snapshot --size|4|--snapshot old.gif --size 320x240
--dump|8|--headless --keys gg --dump old.gif
o in --headless|8|--headless --keys o
CASES

# SIGINT and SIGTERM in the middle of a long sweep, after its progress has
# been reported: the old file stays, the temporary file goes, the dump is
# still written.
for sig in INT TERM; do
  fresh sig
  (cd "$d/sig" && exec timeout 60 "$bin" --animate old.gif --frames 999999 --size 160x120 --dump state.json) \
    2>"$d/err" &
  pid=$!
  check "--animate reports its frames and bytes on standard error" \
    wait_for_text "$d/err" 'old.gif: frame [0-9]* of 999999, [0-9]* bytes'
  kill -"$sig" "$pid"  # timeout passes the signal on to the program
  wait "$pid"
  status=$?
  want=$((128 + $(kill -l "$sig")))
  check "SIG$sig stops the sweep with status $want (got $status)" test $status -eq $want
  check "  says so" grep -q "stopped by SIG$sig: old.gif was not written" "$d/err"
  check "  keeps the old file" kept "$d/sig/old.gif"
  check "  leaves no temporary file" no_temporary "$d/sig"
  check "  and writes the dump" python3 -c "import json,sys; json.load(open(sys.argv[1]))" "$d/sig/state.json"
done

# ESC in the window of a long scripted snapshot or sweep: stopped, status 1.
for args in "--snapshot new.png --frames 999999" "--animate old.gif --frames 999999 --size 160x120"; do
  fresh esc
  (cd "$d/esc" && exec timeout 60 "$bin" $args) 2>"$d/err" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'vexoSkel' | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove $((X + 100)) $((Y + 100))
  sleep 1
  xdotool key Escape
  wait "$pid"
  status=$?
  check "ESC during $args exits 1 (got $status)" test $status -eq 1
  check "  and says what was not written" grep -q 'stopped by ESC: \(new.png\|old.gif\) was not written' "$d/err"
  check "  leaving the folder as it was" test "$(ls -A "$d/esc")" = old.gif
  check "  with the old file kept" kept "$d/esc/old.gif"
done

# o in --headless: says where on standard output, or fails with status 1.
fresh o
(cd "$d/o" && timeout 20 env -u DISPLAY "$bin" --headless --keys o) >"$d/out" 2>"$d/err"
check "o in --headless exits 0" test $? -eq 0
check "  and says where it saved" grep -q 'saved the state to vexoskel-state-001.json' "$d/out"
check "  where the file is" test -s "$d/o/vexoskel-state-001.json"
mkdir "$d/gone"
(cd "$d/gone" && rmdir "$d/gone" && timeout 20 env -u DISPLAY "$bin" --headless --keys o) >"$d/out" 2>"$d/err"
check "o in --headless in a folder that went away exits 1" test $? -eq 1
check "  with the cause on standard error" grep -q 'not saved' "$d/err"

# e and E need a window.
for key in e E; do
  fresh key
  (cd "$d/key" && timeout 20 env -u DISPLAY "$bin" --headless --keys "$key" --dump state.json) >"$d/out" 2>"$d/err"
  check "$key in --headless exits 1" test $? -eq 1
  check "  says it needs a window" grep -q "$key (.*) needs a window" "$d/err"
  check "  and the dump is still written" test -s "$d/key/state.json"
done
exit $fail
