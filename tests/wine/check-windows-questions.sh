#!/bin/sh
# The Windows program asked `--version` and `--help` on the command line, in a Windows of its
# own: with standard output (a pipe) the answer is written there in UTF-8; started as from
# Explorer or a shortcut, without standard output, it is a message box with the program's name
# as its caption, the help's taller than the version's. Each ends with status 0, the box once
# its OK button is pressed.
# Usage: check-windows-questions.sh CHEMREF.EXE VERSION   (inside xvfb-run and with-window-manager.sh)
set -u
exe=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/chemref-questions.XXXXXX")
export WINEPREFIX="$work/prefix"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wineserver --kill 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$here/wine-run.sh" --make-prefix || fail "no Wine prefix"
version_line="Справочник по химии (chemref) $version"

"$here/wine-run.sh" "$exe" --version >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--version ended with status $status"
[ "$(cat "$work/out")" = "$version_line" ] || fail "--version wrote '$(cat "$work/out")'"
[ ! -s "$work/err" ] || fail "--version wrote on standard error: $(cat "$work/err")"
echo "ok: --version on standard output"

"$here/wine-run.sh" "$exe" -platform windows --help >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--help ended with status $status"
[ "$(head -n 1 "$work/out")" = "$version_line" ] || fail "--help begins '$(head -n 1 "$work/out")'"
grep -q -- '^Запуск: chemref \[--help | --version\]$' "$work/out" || fail "--help: $(cat "$work/out")"
echo "ok: --help on standard output"

# The height of the box that the question gives without standard output; the box is closed with
# its default button and the program must then end with status 0.
find_box() {
  xwininfo -root -tree |
    awk '/"Справочник по химии": \("chemref\.exe" "chemref\.exe"\)/ {print $1, $(NF-1); exit}'
}
box_height() {
  wine start /wait /unix "$exe" "$1" >/dev/null 2>&1 &
  pid=$!
  n=0
  while :; do
    box=$(find_box)
    # The box is mapped before Wine has given it its final size (seen under load): take it
    # once two looks 0.3 s apart agree.
    if [ -n "$box" ]; then
      sleep 0.3
      [ "$(find_box)" = "$box" ] && break
    fi
    kill -0 "$pid" 2>/dev/null || fail "$1 without standard output ended without a box"
    n=$((n + 1))
    [ $n -lt 300 ] || fail "no box for $1 within 30 s"
    sleep 0.1
  done
  set -- "$1" $box
  size=${3%%+*}
  height=${size#*x}
  # A box that has just been mapped may not take a key yet (seen under load): Return again each
  # second until the program ends; the box has one button, so a second press changes nothing.
  n=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ $((n % 10)) -eq 0 ]; then
      xdotool windowactivate --sync "$2" key Return 2>/dev/null || xdotool key Return
    fi
    n=$((n + 1))
    [ $n -lt 300 ] || fail "the box of $1 did not end the program within 30 s"
    sleep 0.1
  done
  wait "$pid"
  status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$1 in a box ended with status $status"
  echo "ok: $1 without standard output: a box, $size, then status 0" >&2
  echo "$height"
}
version_height=$(box_height --version) || exit 1
help_height=$(box_height --help) || exit 1
[ "$help_height" -gt "$version_height" ] ||
  fail "the help's box ($help_height pixels high) is not taller than the version's ($version_height)"
echo "ok: the help's box is taller than the version's"
