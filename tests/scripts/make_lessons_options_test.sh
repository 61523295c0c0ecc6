#!/usr/bin/env bash
# tools/make_lessons.py's command line: --help prints the usage and writes
# nothing; an option it does not know (a misspelt --check, say) is refused
# with status 2 and never taken for the folder to write the lessons into.
# Runs in a scratch folder with no program built, so nothing could be
# written even if the checks before the program's description failed.
# Usage: make_lessons_options_test.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
tool=$(cd "$here/../.." && pwd)/tools/make_lessons.py
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0
check() {  # check WHAT EXPECTED_STATUS ARGS...: the status, and the folder still empty
  local what=$1 want=$2
  shift 2
  VEXOSKEL="$tmp/no-program" python3 "$tool" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
  local got=$?
  if [ "$got" != "$want" ]; then echo "FAIL $what: status $got, want $want"; cat "$tmp/err"; fail=1; fi
  local left
  left=$(find "$tmp" -mindepth 1 -not -name out -not -name err)
  if [ -n "$left" ]; then echo "FAIL $what: wrote $left"; rm -rf "$tmp"/-* "$tmp"/data; fail=1; fi
}
check "--help" 0 --help
grep -q "tools/make_lessons.py data/lessons" "$tmp/out" || { echo "FAIL --help: no usage on standard output"; fail=1; }
check "-h" 0 -h
check "--help after a folder" 0 data/lessons --help
check "misspelt --check" 2 --chek data/lessons
grep -q "unknown option --chek" "$tmp/err" || { echo "FAIL --chek: the message does not name it"; fail=1; }
check "misspelt --claims" 2 --claim data/lessons
grep -q "unknown option --claim" "$tmp/err" || { echo "FAIL --claim: the message does not name it"; fail=1; }
check "--claims without a folder" 2 --claims
check "an option alone" 2 --bogus
check "no folder" 2
check "two folders" 2 a b
[ $fail = 0 ] && echo "make_lessons options: ok"
exit $fail
