#!/bin/sh
# Runs the real program under strace on the X server of xvfb-run (with a window manager), drives
# it through every window with real pointer clicks, and fails on any file opened for writing,
# created, renamed or removed, and on any socket other than a local one. The toolkit may read its
# system files (fonts, themes, locales); nothing at all is written, font caches included. The
# program itself keeps no settings and writes nothing.
# Usage: check-no-io.sh [--bare] PROGRAM   (inside xvfb-run and with-window-manager.sh)
#   --bare  a session without a runtime folder (XDG_RUNTIME_DIR not set), and with a face of the
#           user's own in ~/.fonts that has no font cache yet
set -u
bare=no
[ "${1:-}" = --bare ] && { bare=yes; shift; }
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home and a temporary folder of its own, so that anything written under the user's folders
# would show.
export HOME="$work/home" TMPDIR="$work/tmp"
mkdir -p "$HOME" "$TMPDIR"
if [ $bare = yes ]; then
  unset XDG_RUNTIME_DIR
  mkdir -p "$HOME/.fonts"
  face=$(fc-list -f '%{file}\n' :lang=ru | grep -E '\.ttf$' | head -n 1)
  [ -n "$face" ] || { echo "FAIL: no face to put into ~/.fonts"; exit 1; }
  cp "$face" "$HOME/.fonts/"
else
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
fi
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
export QT_QPA_PLATFORM=xcb

strace -f -qq -o "$work/trace" \
  -e trace=open,openat,openat2,creat,mkdir,mkdirat,unlink,unlinkat,rename,renameat,renameat2,truncate,ftruncate,link,linkat,symlink,symlinkat,socket,connect,bind \
  "$program" &
pid=$!

fail() { echo "FAIL: $*"; kill $pid 2>/dev/null; exit 1; }

# The window with the given caption, once it is mapped.
window() {
  i=0
  while [ $i -lt 200 ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05; i=$((i + 1))
  done
  return 1
}
# The table window has no caption: the visible window of the program's class whose title is
# the blank that stands for none.
table() {
  i=0
  while [ $i -lt 200 ]; do
    for id in $(xdotool search --onlyvisible --class chemref 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = " " ] && { echo "$id"; return 0; }
    done
    sleep 0.05; i=$((i + 1))
  done
  return 1
}
# Clicks at a place given in twips inside a window's client area.
click() { # window, left, top (twips of the control's centre)
  xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15)) click 1
  sleep 0.2
}

w=$(window "Добро пожаловать!") || fail "start did not appear"
click "$w" 2347 1867                      # Помощь!
w=$(window "Помощь!") || fail "Help did not appear"
click "$w" 600 600                        # into the help text
xdotool type --delay 5 "проба"
click "$w" 4207 2287                      # Выход
w=$(window "Добро пожаловать!") || fail "start did not come back"
click "$w" 2347 427                       # Запустить справочник!
t=$(table) || fail "the table did not appear"
click "$t" 5047 3247                      # Fe
c=$(window "Элемент!") || fail "the card did not appear"
click "$c" 3487 5107                      # Выход: back to the table
t=$(table) || fail "the table did not come back"
click "$t" 10807 5587                     # Выход: back to start
w=$(window "Добро пожаловать!") || fail "start did not come back from the table"
click "$w" 2347 1147                      # Тесты
m=$(window "Меню") || fail "the menu did not appear"
click "$m" 2347 307                       # Основные понятия и законы химии
q=$(window "Тест") || fail "the test did not appear"
n=0
while [ $n -lt 10 ]; do
  click "$q" 1327 1927                    # answer A
  n=$((n + 1))
done
r=$(window "Результат") || fail "the result did not appear"
click "$r" 847 907                        # В главное меню
w=$(window "Добро пожаловать!") || fail "start did not come back from the result"
click "$w" 2347 2587                      # Выход!

i=0
while kill -0 $pid 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
kill -0 $pid 2>/dev/null && fail "the program did not end after Выход!"
wait $pid
status=$?
[ $status -eq 0 ] || fail "the program ended with status $status"

# Files opened for writing or created.
writes=$(grep -E 'open(at|at2)?\(.*O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)' "$work/trace" \
  | grep -v ' = -1 ' \
  | grep -vE '"/dev/(null|tty|dri/[^"]*)"')
changes=$(grep -E '^[0-9]+ +(creat|mkdir|mkdirat|unlink|unlinkat|rename|renameat|renameat2|truncate|link|linkat|symlink|symlinkat)\(' "$work/trace" \
  | grep -v ' = -1 ')
sockets=$(grep -E '^[0-9]+ +socket\(' "$work/trace" | grep -v 'AF_UNIX' | grep -v ' = -1 ')
leftovers=$(find "$HOME" "$TMPDIR" ${XDG_RUNTIME_DIR:+"$XDG_RUNTIME_DIR"} -mindepth 1 \
  ! -path "$HOME/.fonts" ! -path "$HOME/.fonts/*" 2>/dev/null)

echo "system calls traced: $(wc -l < "$work/trace")"
echo "files opened: $(grep -cE 'open(at|at2)?\(' "$work/trace")"
echo "sockets: $(grep -E '^[0-9]+ +socket\(' "$work/trace" | sed -E 's/.*socket\(([A-Z_0-9]+).*/\1/' | sort | uniq -c | tr '\n' ' ')"
ok=0
[ -z "$writes" ] || { echo "files opened for writing:"; echo "$writes"; ok=1; }
[ -z "$changes" ] || { echo "files created, renamed or removed:"; echo "$changes"; ok=1; }
[ -z "$sockets" ] || { echo "sockets other than local ones:"; echo "$sockets"; ok=1; }
[ -z "$leftovers" ] || { echo "left in the user's folders:"; echo "$leftovers"; ok=1; }
[ $ok -eq 0 ] && echo "no file written, created or removed; only local sockets"
exit $ok
