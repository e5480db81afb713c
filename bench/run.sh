#!/bin/sh
# Runs every benchmark on the current X server (under xvfb-run, with a window manager) and
# writes one "LABEL VALUE" line per sample to the file OUT. Called by scripts/bench.sh.
#   bench/run.sh BUILD_DIR RUNS OUT
set -eu
# Every desktop session has a session bus, and Qt's accessibility bridge looks for it at the
# start: without one it autolaunches a bus daemon and waits for it before the first window maps.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@"
fi
build=$1
runs=$2
out=$3
watch=$build/bench/xwatch
export QT_QPA_PLATFORM=xcb
# A desktop session has a private runtime folder; Qt complains on every start without one.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
: >"$out"
: >"$out.log"

# Pixels inside the client areas (design twips / 15): the centre of "Запустить справочник!" on
# the welcome window, of the cells Fe and Ca on the table, of "Выход" on the card. Ca lies outside
# the card, so that it can be clicked with the card open.
start_button=156,28
cell_fe=336,216
cell_ca=100,216
card_exit=232,340
help_button=156,124
test_button=156,76
help_exit=280,152
start=312x201
help=312x167
menu=312x113
table=760x440
card=272x358

sample() { # prefix, xwatch arguments...: one run, its lines prefixed
  prefix=$1
  shift
  "$watch" "$@" 2>>"$out.log" | sed "s/^/$prefix/" >>"$out"
}

# Two machines by their faces, through fontconfig files of their own that keep the system's rules:
# a few dozen faces (Liberation, DejaVu, FreeFont), and four times every face of this machine
# (links to each file in four folders, 1,600 and more). Their caches are made here, beforehand.
faces=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$faces"' EXIT
for set in few many; do
  mkdir -p "$faces/$set"
  cat >"$faces/$set.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$faces/$set</dir>
  <cachedir>$faces/cache-$set</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
done
for family in liberation2 dejavu freefont; do
  ln -s /usr/share/fonts/truetype/$family "$faces/few/$family"
done
for copy in 1 2 3 4; do
  mkdir "$faces/many/copy$copy"
  fc-list --format '%{file}\n' | sort -u | while read -r file; do
    ln -s "$file" "$faces/many/copy$copy/$(echo "$file" | tr / _)"
  done
done
for set in few many; do
  FONTCONFIG_FILE=$faces/$set.conf fc-cache >/dev/null 2>&1
  echo "meta.faces.$set $(FONTCONFIG_FILE=$faces/$set.conf fc-list | wc -l)" >>"$faces/meta"
done
echo "meta.faces.machine $(fc-list | wc -l)" >>"$faces/meta"

# Warm the file cache and the font cache: not counted. A window mapped in the first moments after
# openbox has taken the screen may never be managed, so the warm-up waits a second first and goes
# on past a run that timed out.
sleep 1
for i in 1 2; do
  {
    "$watch" map=$start painted -- "$build/bench/bare_x11_window" || true
    "$watch" map=$start painted -- "$build/bench/bare_window" || true
    "$watch" map=$start painted -- "$build/bench/bare_caption_window" || true
    "$watch" map=$start painted click=$start_button map=$table painted -- "$build/chemref" || true
    "$watch" map-class=gperiodic painted settled=300 -- gperiodic || true
    "$watch" map=$start painted sleep=300 click=$start_button map=$table painted -- \
      "$build/bench/table_floor" || true
    for set in few many; do
      FONTCONFIG_FILE=$faces/$set.conf "$watch" map=$start painted click=$start_button map=$table \
        painted -- "$build/chemref" || true
    done
  } >/dev/null 2>>"$out.log"
done

echo "bench: start-up, $runs runs of each program, interleaved" >&2
i=0
while [ $i -lt "$runs" ]; do
  sample x11. map=$start:mapped painted:painted -- "$build/bench/bare_x11_window"
  sample bare. map=$start:mapped painted:painted -- "$build/bench/bare_window"
  sample caption. map=$start:mapped painted:painted -- "$build/bench/bare_caption_window"
  sample start. map=$start:mapped painted:painted settled=300:settled -- "$build/chemref"
  sample table. map=$start painted:start click=$start_button:click map=$table:mapped \
    painted:painted settled=300:settled -- "$build/chemref"
  sample gperiodic. map-class=gperiodic:mapped painted:damaged settled=300:settled -- gperiodic
  # What any Qt program pays for an immediate click that opens its next window.
  sample second. map=$start painted:start click=$start_button:click map=$table:mapped \
    painted:painted settled=300:settled -- "$build/bench/bare_second_window"
  # At a pupil's pace: the click 300 ms after the welcome window was painted, and the same click
  # on the floor, the program with its table built and drawn before it started.
  sample pace. map=$start painted:start sleep=300 click=$start_button:click map=$table:mapped \
    painted:painted -- "$build/chemref"
  sample floor. map=$start painted:start sleep=300 click=$start_button:click map=$table:mapped \
    painted:painted -- "$build/bench/table_floor"
  i=$((i + 1))
done

echo "bench: the table with a few dozen and with 1,600 faces, $runs runs" >&2
i=0
while [ $i -lt "$runs" ]; do
  for set in few many; do
    export FONTCONFIG_FILE="$faces/$set.conf"
    sample faces.$set.caption. map=$start painted:painted -- "$build/bench/bare_caption_window"
    sample faces.$set.now. map=$start painted:start click=$start_button:click map=$table \
      painted:painted -- "$build/chemref"
    sample faces.$set.pace. map=$start painted:start sleep=300 click=$start_button:click \
      map=$table painted:painted -- "$build/chemref"
    unset FONTCONFIG_FILE
  done
  i=$((i + 1))
done

echo "bench: the work ahead, $runs runs" >&2
# A click and a repaint that come 1 to 12 ms after the welcome window was painted, while the
# program works ahead; and the same 400 ms later, with the program idle.
i=0
while [ $i -lt "$runs" ]; do
  set -- 1 2 3 5 8 12
  shift $((i % 6))
  "$build/bench/prepare_bench" "$1" 2>>"$out.log" >>"$out"
  "$build/bench/prepare_bench" 400 2>>"$out.log" | sed "s/^prepare\./idle./" >>"$out"
  i=$((i + 1))
done

echo "bench: the card with the window manager, $runs runs" >&2
# The first card: a click on Fe, until the new card is mapped and painted. Then a click on Ca with
# the card open: the window manager raises the table over the card on the click, the program
# refills the card and raises it again; until the card is repainted and no longer covered.
i=0
while [ $i -lt "$runs" ]; do
  sample wm. map=$start painted click=$start_button map=$table painted as=table settled=150 \
    click=$cell_fe:open.click map=$card:open.mapped painted:open.painted as=card settled=150 \
    use=table click=$cell_ca:refill.click use=card visible=150:refill.visible -- "$build/chemref"
  # At a pupil's pace: the first card 300 ms after the table was painted, then, after "Выход" on
  # the card, the same card once more 300 ms later.
  sample card. map=$start painted click=$start_button map=$table painted as=table sleep=300 \
    click=$cell_fe:first.click map=$card painted:first.painted sleep=150 click=$card_exit gone \
    use=table sleep=300 click=$cell_fe:again.click map=$card painted:again.painted -- "$build/chemref"
  i=$((i + 1))
done

echo "bench: the work ahead wasted, $runs runs" >&2
# A pupil who goes to Help or to the quiz 300 ms after the welcome window was painted, and one
# who comes back from Help to the welcome window: the CPU time of the process until the window
# has settled, against the program without the work ahead.
i=0
while [ $i -lt "$runs" ]; do
  for program in chemref bench/no_work_ahead; do
    name=${program#bench/}
    sample waste.$name. map=$start painted sleep=300 click=$help_button map=$help painted \
      settled=200 mem:help -- "$build/$program"
    sample waste.$name. map=$start painted sleep=300 click=$test_button map=$menu painted \
      settled=200 mem:quiz -- "$build/$program"
    sample waste.$name. map=$start painted sleep=300 click=$help_button map=$help painted \
      sleep=300 click=$help_exit map=$start painted settled=200 mem:back -- "$build/$program"
  done
  i=$((i + 1))
done

echo "bench: peak memory, $runs runs" >&2
i=0
while [ $i -lt "$runs" ]; do
  sample bare. map=$start painted settled=200 mem:mem -- "$build/bench/bare_window"
  sample caption. map=$start painted settled=200 mem:mem -- "$build/bench/bare_caption_window"
  sample chemref. map=$start painted click=$start_button map=$table painted \
    click=$cell_fe map=$card painted settled=200 mem:mem -- "$build/chemref"
  # Only the welcome window, once the work ahead is done.
  sample startonly. map=$start painted sleep=500 mem:mem -- "$build/chemref"
  i=$((i + 1))
done

echo "bench: 2100 card openings" >&2
# Each opening: a click on Fe, the card mapped and painted, "Выход" on the card, the card gone.
# The 20 ms pause lets the window manager hand the focus back to the table first: a click sent
# at once after the card went is lost on the way to the table. The 200 ms before each reading
# let the closed card's backing store go (its shared memory segment is 380 KiB of the RSS).
cycle="sleep=20 click=$cell_fe map=$card painted click=$card_exit gone use=table"
# shellcheck disable=SC2086
sample growth. --timeout=400 map=$start painted click=$start_button map=$table painted as=table \
  repeat=100 $cycle "done" sleep=200 mem:after100 repeat=1000 $cycle "done" sleep=200 mem:after1100 \
  repeat=1000 $cycle "done" sleep=200 mem:after2100 -- "$build/chemref"

echo "bench: table, card and quiz, in the process" >&2
samples=$((runs * 3))
{
  "$build/bench/card_bench" table "$runs"
  "$build/bench/card_bench" card "$samples"
  "$build/bench/card_bench" quiz "$runs"
} >>"$out" 2>>"$out.log"

echo "bench: instructions of ShowElement under callgrind" >&2
calls=100
cg=$(mktemp -d)
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$cg/cg.out" \
  "$build/bench/showelement_bench" $calls >>"$out.log" 2>&1
for dump in "$cg"/cg.out.*; do
  phase=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  total=$(sed -n 's/^totals: //p' "$dump")
  echo "ir.$phase $((total / calls))" >>"$out"
done
rm -rf "$cg"

{
  echo "meta.cores $(nproc)"
  echo "meta.qt $("$build/bench/card_bench" version 2>/dev/null)"
  echo "meta.gperiodic $(dpkg-query -W -f='${Version}' gperiodic)"
  echo "meta.cpu $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
  echo "meta.runs $runs"
  echo "meta.bus $(dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId >/dev/null 2>&1 && echo yes || echo no)"
  echo "meta.samples $samples"
  echo "meta.calls $calls"
  cat "$faces/meta"
} >>"$out"
