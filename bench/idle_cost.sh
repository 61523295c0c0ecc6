#!/usr/bin/env bash
# What a still window costs: starts the program in a window under a private
# Xvfb, leaves it untouched for SECONDS (default 10), and prints the CPU
# seconds it used beside those of the same window while the slide plays
# (--keys p). The untouched window should cost next to nothing; the playing
# one is the baseline of a window that draws every frame.
#
# Usage: bench/idle_cost.sh [SECONDS] [PROGRAM]   (PROGRAM: build/app/vexoskel)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

seconds=${1:-10}
program=${2:-build/app/vexoskel}
[ -x "$program" ] || { echo "no program at $program: build it first (cmake --build --preset default)" >&2; exit 1; }
display_usable || start_xvfb

# cpu_seconds KEYS: CPU seconds (user + system, the process and its threads)
# the window used in `seconds` seconds of wall time after it settled.
cpu_seconds() {
  local keys=$1 pid ticks0 ticks1 hz
  hz=$(getconf CLK_TCK)
  "$program" --keys "$keys" >/dev/null 2>&1 &
  pid=$!
  sleep 2  # let it start and draw its first frames
  kill -0 "$pid" 2>/dev/null || { echo "the program ended early" >&2; exit 1; }
  ticks0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  ticks1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$ticks0" -v b="$ticks1" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz }'
}

# An empty key script would be refused; "w" then "W" leaves the overlay as it was.
still=$(cpu_seconds wW)
playing=$(cpu_seconds p)
awk -v s="$still" -v p="$playing" -v t="$seconds" 'BEGIN {
  printf "untouched window: %s CPU s in %s s (%.1f %% of a core)\n", s, t, 100 * s / t
  printf "slide playing:    %s CPU s in %s s (%.1f %% of a core)\n", p, t, 100 * p / t
}'
