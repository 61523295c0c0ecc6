#!/usr/bin/env bash
# Scripted and headless runs of the real binary: keys, dump, errors.
# Usage: scripted_run_test.sh PATH_TO_VEXOSKEL
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/check_lib.sh"
json() {  # json FILE PYTHON_EXPR: true when the expression over d holds
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if ($2) else 1)" "$1"
}

# Keys reach the keyboard in order; the dump goes to standard output.
env -u DISPLAY "$bin" --headless --keys gg --dump - >"$tmp/gg.json"
check "gg exits 0" test $? -eq 0
check "gg gives G = x^2" json "$tmp/gg.json" \
  "d['selectG']==2 and d['funcG'][0]==[4.0,2.0] and d['funcG'][120]==[36.0,6.0] and list(d)[0]=='version'"

# ESC ends the run where it stands, after writing the dump.
env -u DISPLAY "$bin" --headless --keys '4<ESC>5' --dump "$tmp/esc.json"
check "ESC exits 0" test $? -eq 0
check "keys after ESC are not applied" json "$tmp/esc.json" "d['drawfhat']==1 and d['drawghat']==0"

# Special keys and the literal '<'.
env -u DISPLAY "$bin" --headless --keys '<F2><F2><LEFT><LT>' --dump "$tmp/sp.json"
check "special keys latch and step the sweep" json "$tmp/sp.json" "d['clefs0']==100 and d['torus']['sweep']==2"

# -L survives a reset typed later; the value after --keys is not an option.
env -u DISPLAY "$bin" -L 0 0 1 --headless --keys z --dump "$tmp/l.json"
check "-L survives z" json "$tmp/l.json" "d['torus']['light']==[0.0,0.0,1.0]"
env -u DISPLAY "$bin" --headless --keys -w --dump "$tmp/w.json"
check "a long option's value is not read as -w" json "$tmp/w.json" "d['win']==1"

# Errors: a clear message, status 2 (1 for the dump), nothing written.
env -u DISPLAY "$bin" --headless --bogus --dump "$tmp/bad.json" 2>"$tmp/err"
check "unknown option exits 2" test $? -eq 2
check "unknown option is named" grep -q -- '--bogus' "$tmp/err"
check "no dump after a bad command line" test ! -e "$tmp/bad.json"
env -u DISPLAY "$bin" --headless --keys '<NOPE>' 2>"$tmp/err"
check "unknown key name exits 2" test $? -eq 2
check "unknown key name is named" grep -q 'NOPE' "$tmp/err"
env -u DISPLAY "$bin" --headless --dump 2>"$tmp/err"
check "missing value exits 2" test $? -eq 2
env -u DISPLAY "$bin" --headless --dump "$tmp/no/such/dir.json" 2>"$tmp/err"
check "unwritable dump exits 1" test $? -eq 1
check "unwritable dump is named" grep -q 'no/such/dir.json' "$tmp/err"
check "no temporary file left behind" test -z "$(ls "$tmp" | grep tmp)"

# Bad values of the short options: status 2, the option named, nothing run.
# "-L 1 2 --dump -" must not take --dump for a number and drop the dump.
for words in "-L 1 2 --dump -" "-g nan" "-L nan inf -inf" "-w 99999999999999999999" "-w 1.5"; do
  read -r -a argv <<<"$words"
  env -u DISPLAY "$bin" --headless "${argv[@]}" --dump - >"$tmp/out" 2>"$tmp/err"
  check "'$words' exits 2" test $? -eq 2
  check "'$words' names ${argv[0]}" grep -q -- "option ${argv[0]} " "$tmp/err"
  check "'$words' writes no dump" test ! -s "$tmp/out"
done
env -u DISPLAY "$bin" --headless --frames 1000000 2>"$tmp/err"
check "--frames states its limit" grep -q '1 to 999999' "$tmp/err"

# A snapshot needs a window: with --headless it is refused, nothing written.
env -u DISPLAY "$bin" --headless --snapshot "$tmp/h.png" 2>"$tmp/err"
check "--headless --snapshot exits 2" test $? -eq 2
check "--headless --snapshot is explained" grep -q -- '--headless' "$tmp/err"
check "--headless --snapshot writes no picture" test ! -e "$tmp/h.png"

# No display (none set, or one nobody serves): status 1, and a run that
# asked for a dump is told about --headless.
nowhere=7
while [ -e "/tmp/.X11-unix/X$nowhere" ] || [ -e "/tmp/.X$nowhere-lock" ]; do nowhere=$((nowhere + 1)); done
env -u DISPLAY "$bin" --keys 4 --dump "$tmp/nd.json" 2>"$tmp/err"
check "no DISPLAY exits 1" test $? -eq 1
check "no DISPLAY suggests --headless" grep -q -- '--headless' "$tmp/err"
DISPLAY=":$nowhere" "$bin" --dump - >"$tmp/out" 2>"$tmp/err"
check "a display nobody serves exits 1" test $? -eq 1
check "a display nobody serves suggests --headless" grep -q -- '--headless' "$tmp/err"

# --help and --version need no display.
env -u DISPLAY "$bin" --help >"$tmp/help"
check "--help exits 0" test $? -eq 0
check "--help lists --keys" grep -q -- '--keys' "$tmp/help"
check "--help lists the shipped lessons with their titles" grep -q '^  box-triangle .*([1-9][0-9]* steps*)$' "$tmp/help"
env -u DISPLAY "$bin" --version | grep -q 19july02
check "--version prints the stamp" test $? -eq 0

exit $fail
