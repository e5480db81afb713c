#!/bin/sh
# The Windows program under Wine, as a pupil uses it: start, the table, a cell's tooltip, the
# card of iron and back, the quiz to its result, and the result window closed from its frame,
# the last window, which must end the program with status 0. On the way, a screenshot of the
# table checks that the cell just used keeps its colour (the Windows style paints a line edit
# white unless its own palette says otherwise). In a new Wine prefix of its own, or in the one
# that $CHEMREF_WINEPREFIX names (an installed program's).
# Usage: check-windows-tour.sh CHEMREF.EXE   (inside xvfb-run and with-window-manager.sh)
set -u
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/chemref-tour.XXXXXX")
export WINEPREFIX="${CHEMREF_WINEPREFIX:-$work/prefix}"
log=$work/chemref.log
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wineserver --kill 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() {
  echo "FAIL: $*"
  echo "The program's windows:"
  xwininfo -root -tree | grep -i 'chemref' | grep -v 'has no name'
  cat "$log"
  exit 1
}

[ -n "${CHEMREF_WINEPREFIX:-}" ] || "$here/wine-run.sh" --make-prefix || fail "no Wine prefix"
xdotool mousemove 0 0
"$here/wine-run.sh" "$exe" >"$log" 2>&1 &
pid=$!

# Wine names the X windows' class after the exe.
window_class=chemref.exe
window_wait=60
. "$here/../../scripts/x11-windows.sh"
# A left click at a place in a window's client area, in twips as the designs give them (15 twips
# make a pixel); $1 is "id x y" of the window.
click() {
  set -- $1 "$2" "$3"
  xdotool mousemove --sync $(($2 + $4 / 15)) $(($3 + $5 / 15)) click 1
}
# The colour of one pixel of the screen, as RRGGBB.
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'
}
# The picture of a window's client area, as a checksum.
picture() {
  set -- $1
  import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

wait_window 'Добро пожаловать!' 312x201
start=$found
click "$start" $((120 + 4455 / 2)) $((120 + 615 / 2)) # Запустить справочник!
wait_gone 'Добро пожаловать!' 312x201
wait_window '' 760x440
tablica=$found
set -- $tablica
tx=$2 ty=$3

# The tooltip of iron (cell 26, at 4800, 3000 twips): a window of the program that appears under
# the pointer resting on the cell.
before=$(windows | wc -l)
xdotool mousemove --sync $((tx + 4800 / 15 + 16)) $((ty + 3000 / 15 + 16))
n=0
while [ "$(windows | wc -l)" -le "$before" ]; do
  n=$((n + 1))
  [ $n -lt 100 ] || fail "no tooltip over the cell of iron within 10 s"
  sleep 0.1
done
echo "ok: the tooltip over the cell of iron"

click "$tablica" $((4800 + 495 / 2)) $((3000 + 495 / 2)) # Fe
wait_window 'Элемент!' 272x358
element=$found
echo "ok: the card of iron"
click "$element" $((3000 + 975 / 2)) $((4920 + 375 / 2)) # Выход
wait_gone 'Элемент!' 272x358
xdotool mousemove --sync 0 0

# The cell of iron, used now, and cobalt beside it, unused: both #FF8080 in the corner that
# holds no text.
used=$(pixel $((tx + 4800 / 15 + 28)) $((ty + 3000 / 15 + 28)))
unused=$(pixel $((tx + 4800 / 15 + 33 + 28)) $((ty + 3000 / 15 + 28)))
[ "$unused" = ff8080 ] || fail "the unused cell of cobalt is #$unused, not #ff8080"
[ "$used" = ff8080 ] || fail "the used cell of iron is #$used, not #ff8080 like cobalt beside it"
echo "ok: the used cell keeps its colour"

click "$tablica" $((10320 + 975 / 2)) $((5400 + 375 / 2)) # Выход
wait_window 'Добро пожаловать!' 312x201
start=$found
click "$start" $((120 + 4455 / 2)) $((840 + 615 / 2)) # Тесты
wait_window 'Меню' 312x113
menu=$found
click "$menu" $((120 + 4455 / 2)) $((120 + 375 / 2)) # Основные понятия и законы химии
wait_window 'Тест' 312x239
test=$found

# Ten answers (A, B on the left, C, D on the right); each changes the question before the next.
for letter in D D A C C A B D B A; do
  case $letter in
    A) x=360 y=1560 ;;
    B) x=360 y=2400 ;;
    C) x=2400 y=1560 ;;
    D) x=2400 y=2400 ;;
  esac
  shown=$(picture "$test")
  click "$test" $((x + 1935 / 2)) $((y + 735 / 2))
  xdotool mousemove --sync 0 0
  n=0
  while windows | grep -q "^${test%% *} " && [ "$(picture "$test")" = "$shown" ]; do
    n=$((n + 1))
    [ $n -lt 100 ] || fail "answer $letter changed nothing within 10 s"
    sleep 0.1
  done
done
wait_window 'Результат' 174x80
result=$found
echo "ok: the result"

# Closed from its frame, as the close box does: through the window manager.
wmctrl -i -c "${result%% *}"
n=0
while kill -0 "$pid" 2>/dev/null; do
  n=$((n + 1))
  [ $n -lt 300 ] || fail "closing the last window did not end the program within 30 s"
  sleep 0.1
done
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ok: closing the last window ended the program with status 0"
