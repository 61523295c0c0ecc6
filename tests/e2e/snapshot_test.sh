#!/usr/bin/env bash
# Snapshots of the real program: the start-up view and the view with all
# four spectra (keys 4567) are written as 640 x 480 PNGs whose pixels show
# the curves' colours; a window that is never exposed (off the screen, or
# 1 x 1 at GLUT's default place) still gives its snapshot; an unwritable file
# fails with status 1 and a message.
# Runs on its own Xvfb. Usage: snapshot_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
source "$(dirname "$0")/xdo_lib.sh"
start_private_x
source "$(dirname "$0")/check_lib.sh"

NOSTARS=1 "$bin" --snapshot "$XDO_TMP/start.png" --dump "$XDO_TMP/start.json"
check "start-up snapshot exits 0" test $? -eq 0
NOSTARS=1 "$bin" --keys 4567 --snapshot "$XDO_TMP/spectra.png" --frames 2
check "spectra snapshot exits 0" test $? -eq 0
check "the dump of a snapshot run has the window size" python3 -c "
import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d['xwide']==640 and d['yhigh']==480 else 1)" "$XDO_TMP/start.json"

# Counts, in each PNG, the pixels of each spectrum's colour in the left
# three quarters of the window (the 3D view outside the slate and panel).
PYTHONPATH="$(cd "$(dirname "$0")" && pwd)" python3 - "$XDO_TMP/start.png" "$XDO_TMP/spectra.png" <<'PY'
import sys
from pictures import read_png

# White and magenta also colour overlay text, so those two must grow; the
# other two colours appear nowhere else.
colours = {'F^ white': ((255, 255, 255), False), 'G^ magenta': ((255, 0, 255), False),
           '(F*G)^ yellow-green': ((128, 255, 0), True), 'F^.G^ orange': ((255, 128, 0), True)}
def count(rows, rgb):
    return sum(1 for row in rows for px in row[200:470]   # right of the legend, left of the slate
               if all(abs(p - q) <= 4 for p, q in zip(px, rgb)))

fails = 0
(w0, h0, start), (w1, h1, spectra) = read_png(sys.argv[1]), read_png(sys.argv[2])
for name, (w, h) in (('start-up', (w0, h0)), ('spectra', (w1, h1))):
    ok = (w, h) == (640, 480)
    print(('ok: ' if ok else 'FAIL: ') + f'{name} snapshot is 640 x 480 ({w} x {h})')
    fails += not ok
for name, (rgb, unique) in colours.items():
    before, after = count(start, rgb), count(spectra, rgb)
    ok = after - before > 100 and (before == 0 or not unique)
    print(('ok: ' if ok else 'FAIL: ') + f'{name}: {before} pixels before, {after} with 4567')
    fails += not ok
sys.exit(1 if fails else 0)
PY
check "the four spectra appear in their colours" test $? -eq 0

# A window placed off the screen is never exposed, so GLUT never asks it to
# redraw; a snapshot run draws its frames all the same. First make sure the
# window really lies off the 1280 x 1024 screen, then take the snapshot.
offscreen=(-w 0 -geometry 640x480+2000+2000)
NOSTARS=1 "$bin" "${offscreen[@]}" >/dev/null 2>&1 &
pid=$!
place=""
for _ in $(seq 50); do
  place=$(xwininfo -name '<* vexoSkel 2002 in C/OpenGL/GLUT *>' 2>/dev/null |
    awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}') && [ "$place" != " " ] && break
  sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
check "the window is placed off the screen ($place)" test "$place" = "2000 2000"
NOSTARS=1 timeout 30 "$bin" "${offscreen[@]}" --snapshot "$XDO_TMP/off.png"
check "an off-screen snapshot ends with 0 (124: it hung)" test $? -eq 0
check "the off-screen snapshot is the start-up picture" cmp -s "$XDO_TMP/off.png" "$XDO_TMP/start.png"
# GLUT's default place and the smallest window: the snapshot has its size.
NOSTARS=1 timeout 30 "$bin" -w 0 -geometry 1x1 --snapshot "$XDO_TMP/one.png" --dump "$XDO_TMP/one.json"
check "a 1 x 1 window's snapshot ends with 0 (124: it hung)" test $? -eq 0
check "the 1 x 1 snapshot is 1 x 1 pixels, as the dump's window" python3 -c "
import json, struct, sys
d = json.load(open(sys.argv[2]))
w, h = struct.unpack('>II', open(sys.argv[1], 'rb').read()[16:24])
sys.exit(0 if (w, h) == (1, 1) == (d['xwide'], d['yhigh']) else 1)" "$XDO_TMP/one.png" "$XDO_TMP/one.json"

NOSTARS=1 "$bin" --snapshot "$XDO_TMP/no/such/dir.png" 2>"$XDO_TMP/err"
check "an unwritable snapshot exits 1" test $? -eq 1
check "the message names the file" grep -q 'no/such/dir.png' "$XDO_TMP/err"
exit $fail
