#!/usr/bin/env bash
# The program's pictures for a set of key scripts, compared byte for byte
# with the PNGs recorded in tests/data/frames/. Guards changes that must not
# move a pixel (restructuring, speed work). A change that means to alter the
# picture records new files with:
#   VEXO_RECORD_FRAMES=1 bash tests/e2e/frame_baseline_test.sh build/app/vexoskel
# Runs on its own Xvfb, in a scratch directory (no stars.vexo there), with
# the built-in sky. Usage: frame_baseline_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
frames="$here/../data/frames"
source "$here/xdo_lib.sh"
start_private_x
unset NOSTARS

m100=$(printf 'm%.0s' $(seq 100))  # 100 samples on: t = 10/3
# name  keys
cases=(
  "default|"
  "spectra|4567"
  "overlay_cubes|ww8"
  "binocular|v"
  "white|d"
  "slide100|$m100"
  "g_parabola|gg"
  "f_line|fff"
  "magnitude|4567|"
  "three_quarter|4567R"
)

fail=0
for c in "${cases[@]}"; do
  name=${c%%|*}
  keys=${c#*|}
  out="$XDO_TMP/$name.png"
  (cd "$XDO_TMP" && timeout 60 "$bin" --keys "$keys" --snapshot "$out" --frames 3) >/dev/null 2>"$XDO_TMP/$name.err"
  status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL: $name: the snapshot run exited $status: $(cat "$XDO_TMP/$name.err")"
    fail=1
    continue
  fi
  if [ "${VEXO_RECORD_FRAMES:-0}" = 1 ]; then
    cp "$out" "$frames/$name.png"
    echo "recorded: $name"
  elif cmp -s "$out" "$frames/$name.png"; then
    echo "ok: $name"
  else
    echo "FAIL: $name (keys '$keys') differs from tests/data/frames/$name.png"
    fail=1
  fi
done
exit $fail
