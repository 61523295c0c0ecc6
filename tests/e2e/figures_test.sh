#!/usr/bin/env bash
# Figures of the real program: --snapshot --size renders offscreen at the
# size asked for, with every panel where the layout puts it; a size beyond
# the renderer exits 1 and a malformed one 2, each with a message.
# Runs on its own Xvfb. Usage: figures_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xdo_lib.sh"
start_private_x
source "$(dirname "$0")/check_lib.sh"

# Overlay off (ww), so the convolution's blue shows only in its panel.
(cd "$XDO_TMP" && NOSTARS=1 timeout 120 "$bin" --keys ww --snapshot big.png --size 1920x1080) 2>"$XDO_TMP/err"
check "a 1920x1080 snapshot exits 0" test $? -eq 0
PYTHONPATH="$here" python3 - "$XDO_TMP/big.png" <<'PY'
import sys
from pictures import read_png, count
w, h, rows = read_png(sys.argv[1])
fails = 0
def expect(ok, what):
    global fails
    print(('ok: ' if ok else 'FAIL: ') + what)
    fails += not ok
expect((w, h) == (1920, 1080), f'the PNG is 1920 x 1080 ({w} x {h})')
# Rows count from the top: the bottom-right quarter is rows 540.., columns 960..
blue, white, cyan = (0, 128, 255), (255, 255, 255), (0, 255, 255)
quarter = lambda rgb, right, bottom: count(rows, rgb, 960 if right else 0, 540 if bottom else 0,
                                           1920 if right else 960, 1080 if bottom else 540)
inside = quarter(blue, True, True)
outside = quarter(blue, False, False) + quarter(blue, True, False) + quarter(blue, False, True)
expect(inside > 1500 and outside == 0, f'the convolution is in the bottom-right quarter only ({inside} in, {outside} out)')
slate = quarter(white, True, False)
# (the moving copy of G, dashed, lies on F's left edge at t = 0 and covers a few of its pixels)
expect(slate > 900 and quarter(white, False, False) + quarter(white, False, True) == 0,
       f'F is in the top-right quarter only ({slate} pixels there)')
# The real-part axis stands 0.5 units left of the centre in a box 2 * 2.1 high.
axis_x = [x for x in range(960) if rows[100][x] == cyan]
expect(axis_x and abs(sum(axis_x) / len(axis_x) - (960 - 0.5 / 2.1 * 540)) < 3,
       f'the real-part axis is where the transform view puts it (columns {axis_x[:1]}..{axis_x[-1:]})')
sys.exit(1 if fails else 0)
PY
check "the big snapshot has every panel in its place" test $? -eq 0

(cd "$XDO_TMP" && NOSTARS=1 timeout 60 "$bin" --snapshot huge.png --size 999999x999999) 2>"$XDO_TMP/err"
check "a size beyond the renderer exits 1" test $? -eq 1
check "its message names the size" grep -q '999999x999999' "$XDO_TMP/err"
check "and writes no file" test ! -e "$XDO_TMP/huge.png"
(cd "$XDO_TMP" && NOSTARS=1 timeout 60 "$bin" --snapshot bad.png --size 640by480) 2>"$XDO_TMP/err"
check "a malformed size exits 2" test $? -eq 2
check "its message names the option" grep -q -- '--size' "$XDO_TMP/err"
exit $fail
