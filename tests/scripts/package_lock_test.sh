#!/usr/bin/env bash
# scripts/lib.sh's ensure_packages with another install holding the package
# manager's lock: it says that it waits, runs apt-get only once the lock is
# free, passes apt-get the same bounded lock timeout for update and install,
# and gives up with status 1 when the lock stays held. apt-get, dpkg-query
# and id are fakes on PATH and the lock is a file of our own, held with
# flock: the system's package manager is never touched.
# Usage: package_lock_test.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
command -v fuser >/dev/null && command -v flock >/dev/null || { echo "SKIP: needs fuser and flock"; exit 77; }

tmp=$(mktemp -d)
holder=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir "$tmp/bin"
lock="$tmp/lock-frontend"
touch "$lock"
# apt-get logs its arguments and whether the lock was free when it ran.
cat >"$tmp/bin/apt-get" <<FAKE
#!/usr/bin/env bash
state=held
flock -n "$lock" true && state=free
echo "\$state \$*" >>"$tmp/apt.log"
FAKE
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/dpkg-query"             # every package is missing
printf '#!/bin/sh\n[ "$1" = -u ] && echo 0 || exec /usr/bin/id "$@"\n' >"$tmp/bin/id"  # as root
chmod +x "$tmp/bin/"*

# Holds the lock for $1 seconds in one process (a sleep holding the locked
# file open), so that killing $holder releases it.
hold() {
  (exec 9>"$lock" && flock 9 && exec sleep "$1") >/dev/null 2>&1 &
  holder=$!
  sleep 0.5
}

fails=0
fail() {
  echo "FAIL: $*" >&2
  fails=$((fails + 1))
}

# Runs ensure_packages in a subshell with WAIT seconds of patience; its
# standard error in $tmp/err, its status in $status.
run() {
  rm -f "$tmp/apt.log"
  (
    export PATH="$tmp/bin:$PATH"
    source "$src/scripts/lib.sh"
    VEXO_APT_LOCKS=("$lock")
    VEXO_APT_LOCK_WAIT=$1
    ensure_packages some-package
  ) >/dev/null 2>"$tmp/err"
  status=$?
}

# 1. Nobody holds the lock: no waiting, both calls bounded by the timeout.
run 7
[ "$status" -eq 0 ] || fail "free lock: status $status: $(cat "$tmp/err")"
grep -q "waiting" "$tmp/err" && fail "free lock: a waiting message: $(cat "$tmp/err")"
expected="free -o DPkg::Lock::Timeout=7 update -qq
free -o DPkg::Lock::Timeout=7 install -y -qq some-package"
[ "$(cat "$tmp/apt.log" 2>/dev/null)" = "$expected" ] || fail "free lock: apt-get ran as: $(cat "$tmp/apt.log" 2>/dev/null)"

# 2. Another install holds the lock for 3 s: a message, then apt-get once it is free.
hold 3
start=$SECONDS
run 60
[ "$status" -eq 0 ] || fail "lock held 3 s: status $status: $(cat "$tmp/err")"
grep -q "waiting for it (at most 60 s)" "$tmp/err" || fail "lock held 3 s: no waiting message: $(cat "$tmp/err")"
[ $((SECONDS - start)) -ge 1 ] || fail "lock held 3 s: did not wait"
[ "$(grep -c '^free ' "$tmp/apt.log" 2>/dev/null)" = 2 ] || fail "lock held 3 s: apt-get ran while it was held: $(cat "$tmp/apt.log" 2>/dev/null)"
wait "$holder"
holder=

# 3. The lock stays held past the wait: status 1, a message, no apt-get.
hold 60
run 2
[ "$status" -eq 1 ] || fail "lock kept: status $status, expected 1"
grep -q "still held after 2 s" "$tmp/err" || fail "lock kept: no message: $(cat "$tmp/err")"
[ -e "$tmp/apt.log" ] && fail "lock kept: apt-get ran: $(cat "$tmp/apt.log")"

[ "$fails" -eq 0 ] || exit 1
echo "ok: ensure_packages waits for the package manager's lock, bounded"
