#!/usr/bin/env bash
# What scripts/test, scripts/run and scripts/web do about missing Debian
# packages before they build anything. Not root: one message naming every
# package the script needs that is missing (scripts/test: the build's and
# the browser build's together; scripts/run: the build's alone) and one
# `sudo apt-get install -y ...` line with them all, no double spaces,
# status 1, and no build tool, package manager or X server started. Root:
# apt-get installs them (the browser build's without recommends) and the
# script goes on. Nothing missing: the script goes on to its next step.
#
# The scripts run from a copy of scripts/ in a scratch tree, on a PATH of
# fakes and a few real utilities only: id says the user, dpkg-query reports
# the packages listed in $tmp/missing as missing, and every tool a build
# would start (cmake, Xvfb, apt-get, npm, ...) only writes its command
# line to $tmp/calls and fails (apt-get succeeds). Neither the system's
# packages nor this tree's builds are touched.
# Usage: package_check_test.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/tree/scripts" "$tmp/bin"
cp "$src"/scripts/{lib.sh,test,run,web} "$tmp/tree/scripts/"

for tool in bash sh dirname grep mktemp mkfifo rm cat sed tr nproc sleep date; do
  real=$(command -v "$tool") || { echo "SKIP: no $tool"; exit 77; }
  ln -s "$real" "$tmp/bin/$tool"
done
cat >"$tmp/bin/id" <<FAKE
#!$tmp/bin/sh
[ "\$1" = -u ] && { cat "$tmp/uid"; exit 0; }
exit 1
FAKE
cat >"$tmp/bin/dpkg-query" <<FAKE
#!$tmp/bin/sh
for p; do :; done  # the package is the last argument
while read -r m; do [ "\$m" = "\$p" ] && exit 1; done <"$tmp/missing"
printf 'install ok installed'
FAKE
printf '#!%s\nexit 1\n' "$tmp/bin/sh" >"$tmp/bin/fuser"  # nobody holds the package manager's lock
for tool in apt-get sudo cmake ctest ninja emcmake node npm Xvfb xdpyinfo; do
  printf '#!%s\necho "%s $*" >>"%s/calls"\n[ %s = apt-get ]\n' \
    "$tmp/bin/sh" "$tool" "$tmp" "$tool" >"$tmp/bin/$tool"  # only apt-get succeeds
done
chmod +x "$tmp/bin/"*

fails=0
fail() {
  echo "FAIL: $*" >&2
  fails=$((fails + 1))
}

# check WHAT SCRIPT UID STATUS LINE CALLS [MISSING...]: runs the copy of
# scripts/SCRIPT as UID with MISSING reported missing (and with no npm on
# PATH while $no_npm is set), and wants its status, the install line
# (LINE, exactly, or "" for no package message at all) and the calls of the
# fake tools (CALLS: an extended regex their log must
# match whole, the calls joined by ;).
check() {
  local what=$1 script=$2 uid=$3 want_status=$4 want_line=$5 want_calls=$6
  shift 6
  echo "$uid" >"$tmp/uid"
  printf '%s\n' "$@" >"$tmp/missing"
  rm -f "$tmp/calls"
  touch "$tmp/calls"
  [ -z "${no_npm:-}" ] || mv "$tmp/bin/npm" "$tmp/npm"
  env -i PATH="$tmp/bin" HOME="$tmp" VEXO_APT_LOCK_WAIT=5 "$tmp/bin/bash" "$tmp/tree/scripts/$script" \
    >"$tmp/out" 2>"$tmp/err" </dev/null
  local status=$?
  [ -z "${no_npm:-}" ] || mv "$tmp/npm" "$tmp/bin/npm"
  [ "$status" -eq "$want_status" ] || fail "$what: status $status, want $want_status: $(cat "$tmp/err")"
  local lines
  lines=$(grep -c 'apt-get install' "$tmp/err")
  if [ -z "$want_line" ]; then
    grep -q 'missing' "$tmp/err" && fail "$what: a package message: $(cat "$tmp/err")"
  else
    [ "$lines" -eq 1 ] || fail "$what: $lines install lines, want one: $(cat "$tmp/err")"
    grep -qxF -- "  $want_line" "$tmp/err" || fail "$what: no line '  $want_line' in: $(cat "$tmp/err")"
    local named=${want_line#sudo apt-get install -y }
    named=${named#--no-install-recommends }
    grep -qxF -- "vexoskel needs these Debian packages, which are missing: $named" "$tmp/err" ||
      fail "$what: the missing packages are not named: $(cat "$tmp/err")"
    grep -q '[^ ]  ' "$tmp/err" && fail "$what: a double space: $(cat "$tmp/err")"
  fi
  local calls
  calls=$(tr '\n' ';' <"$tmp/calls")
  calls=${calls%;}
  [[ "$calls" =~ ^($want_calls)$ ]] || fail "$what: the fake tools ran as '$calls', want '$want_calls'"
}

lock='-o DPkg::Lock::Timeout=5'
# Not root: every missing package in one line, nothing started.
check "test, not root, the build's and the page's missing" test 1000 1 \
  "sudo apt-get install -y cmake freeglut3-dev emscripten chromium" "" \
  cmake freeglut3-dev emscripten chromium
check "test, not root, only the page's missing" test 1000 1 \
  "sudo apt-get install -y --no-install-recommends emscripten node-acorn chromium" "" \
  emscripten node-acorn chromium
check "test, not root, only the build's missing" test 1000 1 \
  "sudo apt-get install -y libgtest-dev" "" \
  libgtest-dev
check "run, not root, the build's and the page's missing" run 1000 1 \
  "sudo apt-get install -y cmake ninja-build" "" \
  cmake ninja-build emscripten
check "web, not root, the build's and the page's missing" web 1000 1 \
  "sudo apt-get install -y g++ node-acorn" "" \
  g++ node-acorn
# Not root, nothing it needs missing: the script goes on to its next step.
check "test, not root, nothing missing" test 1000 1 "" "Xvfb .*"
check "run, not root, only the page's missing" run 1000 1 "" "cmake --preset default" \
  emscripten chromium
check "web, not root, nothing missing" web 1000 1 "" "emcmake cmake .*"
# Without npm on the machine, scripts/test asks for Debian's node and npm too.
no_npm=1 check "test, not root, no npm" test 1000 1 \
  "sudo apt-get install -y cmake nodejs npm chromium" "" \
  cmake nodejs npm chromium
no_npm=1 check "run, not root, no npm" run 1000 1 \
  "sudo apt-get install -y cmake" "" \
  cmake nodejs npm chromium
# Root: apt-get installs them, the page's without recommends, and the script goes on.
check "test, root, the build's and the page's missing" test 0 1 "" \
  "apt-get $lock update -qq;apt-get $lock install -y -qq cmake freeglut3-dev;apt-get $lock install -y -qq --no-install-recommends chromium;Xvfb .*" \
  cmake freeglut3-dev chromium
check "test, root, only the page's missing" test 0 1 "" \
  "apt-get $lock update -qq;apt-get $lock install -y -qq --no-install-recommends emscripten;Xvfb .*" \
  emscripten
check "run, root, the build's and the page's missing" run 0 1 "" \
  "apt-get $lock update -qq;apt-get $lock install -y -qq cmake;cmake --preset default" \
  cmake emscripten

[ "$fails" -eq 0 ] || exit 1
echo "ok: the scripts name every missing package in one apt-get line before they build"
