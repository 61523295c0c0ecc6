#!/usr/bin/env bash
# `cmake --install` into a scratch prefix (with a space in its name): the
# program, its data folder, the menu entry, the icon and the AppStream file
# land where they belong; both files validate (desktop-file-validate,
# appstreamcli --no-net) and name each other, the icon and the program
# consistently; the installed program, run from the prefix in another
# folder, prints the version and draws the same snapshot as the built one.
# A staged install (DESTDIR) names the final prefix in its menu entry.
# Runs on its own Xvfb.
# Usage: install_test.sh PATH_TO_VEXOSKEL [BUILD_DIR]
#   BUILD_DIR defaults to the nearest folder above the program holding
#   CMakeCache.txt.
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=${2:-}
if [ -z "$build" ]; then
  build=$(dirname "$bin")
  while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "FAIL: no build folder found above $bin" >&2
  exit 1
fi
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/test installs it)" >&2; exit 1; }
done
source "$here/xdo_lib.sh"
start_private_x
fail=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; return 1; fi
}

id=org.vexoskel.vexoskel
prefix="$XDO_TMP/my prefix"
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
icon="$prefix/share/icons/hicolor/scalable/apps/$id.svg"

cmake --install "$build" --prefix "$prefix" >"$XDO_TMP/install.log" 2>&1
check "cmake --install exits 0" test $? -eq 0 || cat "$XDO_TMP/install.log"
check "the program is installed and executable" test -x "$prefix/bin/vexoskel"
check "the data folder is installed" test -d "$prefix/share/vexoskel"
if [ -d "$src/data/lessons" ]; then
  check "the lessons are installed as they are in the source tree" \
    diff -r "$src/data/lessons" "$prefix/share/vexoskel/lessons"
else
  check "no lessons folder appears when the source tree has none" test ! -e "$prefix/share/vexoskel/lessons"
fi
for f in "$desktop" "$metainfo" "$icon"; do check "installed: ${f#"$prefix"/}" test -f "$f"; done

desktop-file-validate "$desktop" >"$XDO_TMP/dfv.log" 2>&1
check "desktop-file-validate accepts the menu entry" test $? -eq 0
sed 's/^/  /' "$XDO_TMP/dfv.log"
appstreamcli validate --no-net "$metainfo" >"$XDO_TMP/asv.log" 2>&1
check "appstreamcli validate --no-net accepts the AppStream file" test $? -eq 0
sed 's/^/  /' "$XDO_TMP/asv.log"

# The files agree with each other and with what is installed; the command
# line of the entry's Exec goes to a file, one word per line, for the run
# below.
python3 - "$desktop" "$metainfo" "$icon" "$prefix" "$src" "$XDO_TMP/exec" <<'PY'
import os, sys, xml.etree.ElementTree as ET
desktop, metainfo, icon, prefix, src, exec_file = sys.argv[1:]
fails = 0
def check(ok, what):
    global fails
    print(('ok: ' if ok else 'FAIL: ') + what)
    fails += not ok

entry = {}
for line in open(desktop, encoding='utf-8'):
    if '=' in line and not line.startswith(('#', '[')):
        key, value = line.rstrip('\n').split('=', 1)
        entry[key] = value

# Exec: the value is an escaped string, then quoted words (desktop entries'
# own rules, which differ from the shell's).
def unescape_string(v):
    out, i = '', 0
    while i < len(v):
        if v[i] == '\\' and i + 1 < len(v):
            out += {'s': ' ', 'n': '\n', 't': '\t', 'r': '\r', '\\': '\\'}.get(v[i + 1], '\\' + v[i + 1])
            i += 2
        else:
            out += v[i]; i += 1
    return out
def split_exec(v):
    words, word, quoted, i, started = [], '', False, 0, False
    while i < len(v):
        c = v[i]
        if quoted:
            if c == '\\' and i + 1 < len(v) and v[i + 1] in '"`$\\':
                word += v[i + 1]; i += 2; continue
            if c == '"': quoted = False
            else: word += c
        elif c == '"': quoted, started = True, True
        elif c == ' ':
            if started or word: words.append(word)
            word, started = '', False
        else: word += c
        i += 1
    if started or word: words.append(word)
    return [w.replace('%%', '%') for w in words]

argv = split_exec(unescape_string(entry.get('Exec', '')))
check(argv == [os.path.join(prefix, 'bin', 'vexoskel')], f'Exec names the installed program ({argv})')
check(entry.get('Icon') == os.path.basename(icon)[:-4], f"Icon names the installed icon ({entry.get('Icon')})")
check(ET.parse(icon).getroot().tag == '{http://www.w3.org/2000/svg}svg', 'the icon is an SVG document')

root = ET.parse(metainfo).getroot()
desktop_id = os.path.basename(desktop)
check(root.findtext('id') == desktop_id[:-len('.desktop')], f"the AppStream id matches the entry ({root.findtext('id')})")
check(root.findtext('launchable') == desktop_id, f"the AppStream launchable is the entry ({root.findtext('launchable')})")
shot = root.findtext('screenshots/screenshot/image') or ''
check(shot.startswith('https://') and os.path.isfile(os.path.join(src, 'docs', os.path.basename(shot))),
      f'the screenshot URL ends in a file committed in docs/ ({shot})')
open(exec_file, 'w').write('\n'.join(argv) + '\n')
sys.exit(1 if fails else 0)
PY
check "the menu entry, icon and AppStream file agree" test $? -eq 0
mapfile -t exec_words <"$XDO_TMP/exec"

# Run from elsewhere, as a menu would: no build tree on the way.
mkdir -p "$XDO_TMP/elsewhere"
cd "$XDO_TMP/elsewhere" || exit 1
want=$(env -u DISPLAY "$bin" --version)
got=$(env -u DISPLAY "${exec_words[@]}" --version)
check "the entry's command prints the version ($got)" test "$got" = "$want"
check "the version names the program" grep -Eq '^vexoskel [0-9]+\.[0-9]+\.[0-9]+ ' <<<"$got"

timeout 60 "$prefix/bin/vexoskel" --keys 4567 --snapshot "$XDO_TMP/installed.png" 2>"$XDO_TMP/snap.err"
check "the installed program writes a snapshot" test $? -eq 0 -a -s "$XDO_TMP/installed.png"
timeout 60 "$bin" --keys 4567 --snapshot "$XDO_TMP/built.png"
check "the installed program draws what the built one draws" cmp -s "$XDO_TMP/installed.png" "$XDO_TMP/built.png"
check "the snapshot is a 640 x 480 PNG" python3 -c "
import struct, sys
d = open(sys.argv[1], 'rb').read(24)
sys.exit(0 if d[:8] == b'\x89PNG\r\n\x1a\n' and struct.unpack('>II', d[16:24]) == (640, 480) else 1)" \
  "$XDO_TMP/installed.png"

# A package build stages the files under DESTDIR; the entry must still name
# the final place of the program.
DESTDIR="$XDO_TMP/stage" cmake --install "$build" --prefix /opt/vexo >"$XDO_TMP/stage.log" 2>&1
check "a staged install exits 0" test $? -eq 0 || cat "$XDO_TMP/stage.log"
check "a staged install puts the program under DESTDIR" test -x "$XDO_TMP/stage/opt/vexo/bin/vexoskel"
check "a staged menu entry starts the final program" \
  grep -qx 'Exec="/opt/vexo/bin/vexoskel"' "$XDO_TMP/stage/opt/vexo/share/applications/$id.desktop"
exit $fail
