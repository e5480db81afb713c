# The program's windows on an X server, for the scripts that drive it from outside (sourced).
# The script sets $window_class (the X class of the program's windows: chemref, or chemref.exe
# under Wine), $window_wait (how many seconds a wait may take), $pid (the program) and defines
# fail (reports and exits).

# The mapped windows of the program, "id WxH X Y caption" per line; a window without a caption
# has an empty one.
windows() {
  xwininfo -root -tree | awk -v class="(\"$window_class\" \"$window_class\")" 'index($0, class) {
      caption = ""
      if (match($0, /^ *0x[0-9a-f]+ "/)) {
        caption = substr($0, RLENGTH + 1); sub(/": \(.*/, "", caption)
      }
      size = $(NF - 1); sub(/\+.*/, "", size)
      split($NF, place, "+")
      print $1, size, place[2], place[3], caption
    }' |
    while read -r id rest; do
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id $rest"
    done
}
# The window of caption $1 and client size $2 (WxH) as "id X Y", if it is mapped.
find_window() {
  windows | awk -v size="$2" -v caption="$1" '{
    line = $0; for (i = 0; i < 4; i++) sub(/^[^ ]+ ?/, "", line)
    if ($2 == size && line == caption) {print $1, $3, $4; exit}}'
}
# Waits until that window is mapped; sets $found to "id X Y".
wait_window() {
  n=0
  while :; do
    found=$(find_window "$1" "$2")
    [ -n "$found" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for '$1'"
    n=$((n + 1))
    [ $n -lt $((window_wait * 10)) ] || fail "no window '$1' ($2) within $window_wait s"
    sleep 0.1
  done
}
# Waits until that window is gone.
wait_gone() {
  n=0
  while [ -n "$(find_window "$1" "$2")" ]; do
    n=$((n + 1))
    [ $n -lt $((window_wait * 10)) ] || fail "window '$1' ($2) still there after $window_wait s"
    sleep 0.1
  done
}
