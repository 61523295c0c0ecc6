# The e2e scripts' verdicts: check DESCRIPTION COMMAND... runs the command,
# prints "ok: DESCRIPTION" or "FAIL: DESCRIPTION", and sets fail=1 on a
# failure; a script ends with `exit $fail`. Sourced, not run.
fail=0
check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; fi
}
