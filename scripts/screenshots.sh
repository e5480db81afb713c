#!/bin/sh
# Makes the pictures of docs/screenshots/: builds the program (in build/, or in $BUILD_DIR), runs
# it on a virtual X server with the openbox window manager, clicks through it as a pupil would and
# takes each window with its frame: start, help, tablica, card (the card of iron over the
# table), menu, test (question 1) and result.
#
# The pictures come out the same on every run: a fixed screen of 1024 x 768 at 96 dpi, only the
# fonts of fonts-dejavu-core and fonts-liberation2, a clean environment (no desktop theme, no
# scaling, no user settings), the pointer parked outside the windows, and each picture taken
# once the window is mapped and painted. A blinking text caret is caught in its visible phase.
#
#   --fonts PACKAGE,...  only the faces of these font packages instead, as on a machine that has
#                        only them; the pictures go to docs/screenshots/<packages>/ (for example
#                        --fonts fonts-dejavu-core makes docs/screenshots/fonts-dejavu-core/).
set -eu
cd "$(dirname "$0")/.."
root=$PWD

if [ "${1:-}" != --on-x-server ]; then
  packages="fonts-dejavu-core fonts-liberation2"
  out=$root/docs/screenshots
  while [ $# -gt 0 ]; do
    case "$1" in
      --fonts)
        [ $# -ge 2 ] || { echo "screenshots.sh: --fonts needs package names" >&2; exit 2; }
        packages=$(echo "$2" | tr ',' ' ')
        out=$root/docs/screenshots/$(echo "$2" | tr ',' '+')
        shift 2 ;;
      *) echo "screenshots.sh: unknown option $1" >&2; exit 2 ;;
    esac
  done
  scripts/deps.sh build run shots
  for package in $packages; do
    dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed ||
      { echo "screenshots.sh: the font package $package is not installed" >&2; exit 1; }
  done
  build=${BUILD_DIR:-build}
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  fi
  cmake --build "$build" --target chemref
  program=$(cd "$build" && pwd)/chemref

  work=$(mktemp -d "${TMPDIR:-/tmp}/chemref-shots.XXXXXX")
  trap 'rm -rf "$work"' EXIT INT TERM
  # Exactly the faces of the font packages: those the program depends on, or those asked for.
  mkdir -p "$work/fonts" "$work/home" "$work/runtime" "$work/frames"
  chmod 700 "$work/runtime"
  for font in $(dpkg -L $packages | grep -E '\.(ttf|otf)$'); do
    ln -s "$font" "$work/fonts/"
  done
  cat > "$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/fontcache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
  mkdir -p "$out"
  status=0
  env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
      XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
      FONTCONFIG_FILE="$work/fonts.conf" QT_QPA_PLATFORM=xcb \
      timeout 300 xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp" \
      "$root/scripts/screenshots.sh" --on-x-server "$program" "$work" "$out" || status=$?
  [ $status -eq 0 ] && ls -l "$out"/*.png
  exit $status
fi

# On the X server.
program=$2
work=$3
out=$4
log=$work/chemref.log

openbox >/dev/null 2>&1 &
wm=$!
i=0
while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  i=$((i + 1))
  [ $i -lt 200 ] || { echo "screenshots.sh: openbox did not start" >&2; exit 1; }
  sleep 0.05
done
xdotool mousemove 1023 767
"$program" >"$log" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" "$wm" 2>/dev/null || true
  wait "$pid" "$wm" 2>/dev/null || true
}
trap cleanup EXIT INT TERM
fail() {
  echo "screenshots.sh: $*" >&2
  echo "The program's windows:" >&2
  xwininfo -root -tree | grep '("chemref"' >&2
  cat "$log" >&2
  exit 1
}

window_class=chemref
window_wait=20
. scripts/x11-windows.sh

# Left click at a place in the client area of window $1, in twips as the designs give them
# (15 twips make a pixel), then the pointer goes back to the corner of the screen.
click() {
  xdotool mousemove --sync --window "$1" $(($2 / 15)) $(($3 / 15)) click 1
  xdotool mousemove --sync 1023 767
}
# The rectangle of window $1 with its frame: "x y w h".
frame_of() {
  geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                       /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
  [ -n "$extents" ] || extents="0 0 0 0"
  echo "$geometry $extents" | awk '{print $1 - $5, $2 - $7, $3 + $5 + $6, $4 + $7 + $8}'
}
# Takes the pictures of the windows given by id as docs/screenshots/$1.png, cropped to the
# smallest rectangle that holds their frames. Waits until nothing but a caret changes, and takes
# the frame with the caret shown (the darkest).
shoot() {
  name=$1
  shift
  box=$(for id in "$@"; do frame_of "$id"; done |
        awk 'NR == 1 {l = $1; t = $2; r = $1 + $3; b = $2 + $4}
             {if ($1 < l) l = $1; if ($2 < t) t = $2;
              if ($1 + $3 > r) r = $1 + $3; if ($2 + $4 > b) b = $2 + $4}
             END {printf "%dx%d+%d+%d\n", r - l, b - t, l, t}')
  sleep 0.5
  rm -f "$work"/frames/*
  k=0
  while [ $k -lt 8 ]; do # 8 frames over about two caret periods
    import -window root -crop "$box" +repage "$work/frames/$k.png"
    k=$((k + 1))
    sleep 0.15
  done
  distinct=$(cd "$work/frames" && for f in *.png; do
               convert "$f" -depth 8 rgb:- | md5sum | cut -d' ' -f1
             done | sort -u | wc -l)
  [ "$distinct" -le 2 ] || fail "$name: the window kept changing ($distinct different frames)"
  best=$(for f in "$work"/frames/*.png; do
           echo "$(convert "$f" -colorspace Gray -format '%[fx:mean]' info:) $f"
         done | sort -n | head -n 1 | cut -d' ' -f2)
  convert "$best" -strip -define png:exclude-chunks=date,time "$out/$name.png"
  echo "$name.png: $box"
}

# The welcome window, then the help and back.
wait_window 'Добро пожаловать!' 312x201
start=${found%% *}
shoot start "$start"
click "$start" $((120 + 4455 / 2)) $((1560 + 615 / 2)) # Помощь!
wait_gone 'Добро пожаловать!' 312x201
wait_window 'Помощь!' 312x167
help=${found%% *}
shoot help "$help"
click "$help" $((3840 + 735 / 2)) $((2160 + 255 / 2)) # Выход
wait_window 'Добро пожаловать!' 312x201
start=${found%% *}

# The periodic table; the card of iron (cell q26) over it; back to the start.
click "$start" $((120 + 4455 / 2)) $((120 + 615 / 2)) # Запустить справочник!
wait_window '' 760x440 # a window without a caption
tablica=${found%% *}
shoot tablica "$tablica"
click "$tablica" $((4800 + 495 / 2)) $((3000 + 495 / 2)) # Fe
wait_window 'Элемент!' 272x358
element=${found%% *}
shoot card "$tablica" "$element"
click "$element" $((3000 + 975 / 2)) $((4920 + 375 / 2)) # Выход
wait_gone 'Элемент!' 272x358
click "$tablica" $((10320 + 975 / 2)) $((5400 + 375 / 2)) # Выход
wait_window 'Добро пожаловать!' 312x201
start=${found%% *}

# The test menu, the first question, and the result after ten answers.
click "$start" $((120 + 4455 / 2)) $((840 + 615 / 2)) # Тесты
wait_window 'Меню' 312x113
menu=${found%% *}
shoot menu "$menu"
click "$menu" $((120 + 4455 / 2)) $((120 + 375 / 2)) # Основные понятия и законы химии
wait_window 'Тест' 312x239
test=${found%% *}
shoot test "$test"
# The places of the answers A, B (left, top and bottom), C, D (right, top and bottom). Eight
# right answers and two wrong ones; a pause between clicks keeps two from making a double click.
for letter in D D A C C A B D B A; do
  case $letter in
    A) x=360 y=1560 ;;
    B) x=360 y=2400 ;;
    C) x=2400 y=1560 ;;
    D) x=2400 y=2400 ;;
  esac
  click "$test" $((x + 1935 / 2)) $((y + 735 / 2))
  sleep 0.6
done
wait_window 'Результат' 174x80
result=${found%% *}
shoot result "$result"
