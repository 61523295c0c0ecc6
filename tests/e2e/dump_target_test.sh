#!/usr/bin/env bash
# The dump of the real program written to odd places: a pipe that closes,
# a pipe nobody reads, a read-only file, and (as root) device nodes made
# here with mknod. Each failure exits 1 with the file and its cause; nothing
# is replaced. Headless, so no display is needed.
# Usage: dump_target_test.sh PATH_TO_VEXOSKEL
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/check_lib.sh"
run() {  # run DUMP_TARGET: the headless program's status; its messages in $tmp/err
  timeout 20 env -u DISPLAY "$bin" --headless --keys gg --dump "$1" 2>"$tmp/err"
}

# Standard output whose reader has already gone: a broken pipe, not a silent
# death by SIGPIPE.
status=$(python3 - "$bin" "$tmp/err" <<'PY'
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
with open(sys.argv[2], 'wb') as err:
    p = subprocess.run([sys.argv[1], '--headless', '--dump', '-'], stdout=w, stderr=err,
                       env={k: v for k, v in os.environ.items() if k != 'DISPLAY'}, timeout=20)
print(p.returncode)
PY
)
check "a closed standard output exits 1 (got $status)" test "$status" = 1
check "the message says why" grep -q 'standard output: Broken pipe' "$tmp/err"

mkfifo "$tmp/fifo"
run "$tmp/fifo"
check "a pipe nobody reads exits 1 at once" test $? -eq 1
check "the message names the pipe" grep -q "$tmp/fifo: no process is reading" "$tmp/err"
check "the pipe is still a pipe" test -p "$tmp/fifo"

printf 'keep\n' >"$tmp/ro.json"
chmod 0444 "$tmp/ro.json"
run "$tmp/ro.json"
check "a read-only file exits 1" test $? -eq 1
check "the read-only file is unchanged" test "$(cat "$tmp/ro.json")" = keep

# A pipe with a reader gets the whole dump; the reader opens its end first.
mkfifo "$tmp/read_fifo"
python3 - "$bin" "$tmp/read_fifo" <<'PY'
import json, os, select, stat, subprocess, sys, time
fd = os.open(sys.argv[2], os.O_RDONLY | os.O_NONBLOCK)
p = subprocess.Popen([sys.argv[1], '--headless', '--keys', 'gg', '--dump', sys.argv[2]],
                     env={k: v for k, v in os.environ.items() if k != 'DISPLAY'})
data = b''
deadline = time.monotonic() + 20
while time.monotonic() < deadline:
    select.select([fd], [], [], 1.0)
    try:
        chunk = os.read(fd, 65536)
    except BlockingIOError:  # the writer is there but has not written yet
        continue
    data += chunk
    if not chunk and (data or p.poll() is not None):
        break
status = p.wait(timeout=20)
try:
    selectG = json.loads(data)['selectG']
except ValueError:
    selectG = None
ok = status == 0 and selectG == 2 and stat.S_ISFIFO(os.lstat(sys.argv[2]).st_mode)
print(('ok: ' if ok else 'FAIL: ') + f'a read pipe carries the dump (status {status}, {len(data)} bytes)')
sys.exit(0 if ok else 1)
PY
[ $? -eq 0 ] || fail=1

if [ "$(id -u)" -ne 0 ]; then
  echo "skip: device nodes need root"
elif ! mknod "$tmp/null" c 1 3 || ! mknod "$tmp/full" c 1 7; then
  echo "skip: cannot make device nodes here"
else
  run "$tmp/null"
  check "a null device exits 0" test $? -eq 0
  check "the null device is still a character device" test -c "$tmp/null"
  run "$tmp/full"
  check "a full device exits 1" test $? -eq 1
  check "the message names the device and the cause" grep -q "$tmp/full: No space left on device" "$tmp/err"
  check "the full device is still a character device" test -c "$tmp/full"
  check "no temporary file was made beside the devices" \
    test "$(ls -A "$tmp" | grep -c tmp)" -eq 0
fi
exit $fail
