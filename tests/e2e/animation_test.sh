#!/usr/bin/env bash
# Animations of the real program: --animate writes a looping GIF of the
# slide sweep with --frames frames, the first without a slide line and the
# last with the convolution filled; curve colours come out exact; the star
# field is left out unless --animate-stars asks for it; a file that cannot
# be written exits 1. Runs on its own Xvfb with the built-in sky.
# Usage: animation_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xdo_lib.sh"
start_private_x
unset NOSTARS
source "$(dirname "$0")/check_lib.sh"

# Overlay off (ww): only the panels put colour on the screen.
(cd "$XDO_TMP" && timeout 120 "$bin" --keys ww --animate sweep.gif --frames 12 --size 320x240) 2>"$XDO_TMP/err"
check "an animation run exits 0" test $? -eq 0
(cd "$XDO_TMP" && timeout 120 "$bin" --keys ww --animate stars.gif --frames 2 --size 320x240 --animate-stars) 2>>"$XDO_TMP/err"
check "an animation run with stars exits 0" test $? -eq 0
PYTHONPATH="$here" python3 - "$XDO_TMP/sweep.gif" "$XDO_TMP/stars.gif" <<'PY'
import sys
from pictures import read_gif
fails = 0
def expect(ok, what):
    global fails
    print(('ok: ' if ok else 'FAIL: ') + what)
    fails += not ok

w, h, frames, loops = read_gif(sys.argv[1])
expect((w, h, len(frames)) == (320, 240, 12), f'12 frames of 320 x 240 ({len(frames)} of {w} x {h})')
expect(loops, 'the animation loops')
expect([d for d, _ in frames] == [5] * 11 + [200], f'frames last 5/100 s, the last 2 s ({[d for d, _ in frames]})')

blue, red = (0, 128, 255), (255, 76, 76)  # 0.3 * 255 = 76.5 is stored as 76
# The palette's inks and the background on black: nothing else may show
# while the stars are left out.
inks = {(0, 0, 0), (255, 255, 255), (255, 0, 255), blue, (128, 255, 0), (255, 128, 0), (0, 255, 255),
        (153, 51, 255), (255, 255, 0), (76, 76, 76), (76, 102, 230), red,
        (64, 242, 153), (22, 85, 54), (89, 49, 13)}  # the integrand, its positive and negative shades

def filled(rows):
    """Share of the convolution's columns (bottom-right quarter) with slide lines under the curve."""
    with_curve = with_fill = 0
    for x in range(160, 320):
        column = [rows[y][x] for y in range(120, 240)]
        top = next((i for i, px in enumerate(column) if px in (blue, red)), None)
        if top is None:
            continue
        below = column[top + 3:-20]  # the lines start at the t axis, 2/13 of the panel (18.5 rows) above its bottom
        if len(below) < 3:
            continue  # the curve's feet: too low to tell
        with_curve += 1
        with_fill += sum(px == red for px in below) >= 0.9 * len(below)
    return with_fill / max(with_curve, 1), with_curve

for i, lo, hi in ((0, 0, 0), (6, 0.35, 0.7), (11, 0.97, 1)):
    share, columns = filled(frames[i][1])
    # t 0 .. 8 takes 80 columns: 10 a unit, as tau in the slate
    expect(columns > 60 and lo <= share <= hi, f'frame {i + 1}: {share:.0%} of {columns} columns filled')
expect(all(px != red for row in frames[0][1] for px in row), 'the first frame has no slide line')
others = {px for _, rows in frames for row in rows for px in row} - inks
expect(not others, f'without --animate-stars only the palette shows ({sorted(others)[:5]} besides)')
expect(sum(px == blue for row in frames[0][1] for px in row) > 150, 'the convolution blue is exact')

_, _, starry, _ = read_gif(sys.argv[2])
star_colours = {px for row in starry[0][1] for px in row} - inks
expect(len(star_colours) > 5, f'--animate-stars keeps the star field ({len(star_colours)} star colours)')
sys.exit(1 if fails else 0)
PY
check "the sweep's frames, fill, colours and stars" test $? -eq 0

(cd "$XDO_TMP" && timeout 60 "$bin" --animate no/such/dir.gif --frames 2) 2>"$XDO_TMP/err"
check "an unwritable animation exits 1" test $? -eq 1
check "its message names the file" grep -q 'no/such/dir.gif' "$XDO_TMP/err"
(cd "$XDO_TMP" && timeout 60 "$bin" --animate x.gif --frames 0) 2>"$XDO_TMP/err"
check "zero frames exit 2" test $? -eq 2
exit $fail
