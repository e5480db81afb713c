#!/bin/sh
# A pupil without a mouse: runs the real program on the X server of xvfb-run (with a window
# manager) and drives it with real key presses only (Tab, Shift+Tab, Return, Space and Escape,
# through the X server's test extension): from start to a card and back to start, into Help and
# out with Escape, then through the quiz to the result and out of the program.
# Usage: check-keyboard.sh PROGRAM   (inside xvfb-run and with-window-manager.sh)
set -u
program=$1
export QT_QPA_PLATFORM=xcb
"$program" &
pid=$!

fail() { echo "FAIL: $*"; kill $pid 2>/dev/null; exit 1; }

# Waits until the active window is the program's window with that caption (" " stands for the
# table's empty one) and prints its id.
active() {
  i=0
  while [ $i -lt 200 ]; do
    id=$(xdotool getactivewindow 2>/dev/null)
    if [ -n "$id" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05; i=$((i + 1))
  done
  return 1
}
# Whether a window of the program with that caption is on screen.
shown() {
  for id in $(xdotool search --onlyvisible --class chemref 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
keys() { xdotool key --delay 30 "$@"; }

active "Добро пожаловать!" >/dev/null || fail "start is not active"
keys Return                                  # "Запустить справочник!" has the focus
active " " >/dev/null || fail "Return on start did not open the table"
shown "Добро пожаловать!" && fail "start is still on screen"
keys Tab Return                              # from cell 1 to cell 2, and open its card
active "Элемент!" >/dev/null || fail "Return on a cell did not open the card"
keys space                                   # "Выход" of the card has the focus
active " " >/dev/null || fail "Space on the card's Выход did not bring the table back"
shown "Элемент!" && fail "the card is still on screen"
keys Return                                  # cell 2 has the focus again: its card
active "Элемент!" >/dev/null || fail "Return on the cell did not open the card again"
keys Tab Tab Escape                          # Escape leaves the card from any control
active " " >/dev/null || fail "Escape on the card did not bring the table back"
shown "Элемент!" && fail "the card is still on screen after Escape"
keys Escape                                  # nothing on the table: cell 2 keeps the focus
keys shift+Tab shift+Tab shift+Tab Return    # back past cell 1 to "Выход" of the table
active "Добро пожаловать!" >/dev/null || fail "Return on the table's Выход did not open start"
shown " " && fail "the table is still on screen"
keys Tab Tab Return                          # "Помощь!"
active "Помощь!" >/dev/null || fail "Return on Помощь! did not open Help"
keys Escape                                  # from the help text, as its Выход
active "Добро пожаловать!" >/dev/null || fail "Escape in Help did not open start"
shown "Помощь!" && fail "Help is still on screen after Escape"

keys Tab Tab Tab space                       # "Тесты" is the last of the tab order
active "Меню" >/dev/null || fail "Space on Тесты did not open the menu"
keys Return                                  # the test's button has the focus
active "Тест" >/dev/null || fail "Return in the menu did not start the test"
keys Tab                                     # from the question to the first answer
keys Return Escape                           # Escape loses no quiz: the answers go on
for n in 2 3 4 5 6 7 8 9 10; do keys Return; done
active "Результат" >/dev/null || fail "ten answers did not reach the result"
shown "Тест" && fail "the test is still on screen"
keys Tab Tab Tab space                       # "В главное меню"
active "Добро пожаловать!" >/dev/null || fail "Space on В главное меню did not open start"
keys Tab Return                              # "Выход!"

i=0
while kill -0 $pid 2>/dev/null && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
kill -0 $pid 2>/dev/null && fail "Выход! did not end the program"
wait $pid
status=$?
[ $status -eq 0 ] || fail "the program ended with status $status"
echo "keyboard only: all checks passed"
