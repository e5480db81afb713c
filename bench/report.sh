#!/bin/sh
# Prints the table of bench/run.sh's samples: medians with quartiles and extremes, the ratios to
# the yardsticks and the goals.
#   bench/report.sh SAMPLES
set -eu
in=$1

# The quantile P of the sorted samples r[1..NR], interpolated between neighbours: the awk function
# that every summary below shares.
quantile='function q(p,   h, lo) {
      h = (NR - 1) * p + 1; lo = int(h)
      return lo >= NR ? r[NR] : r[lo] + (h - lo) * (r[lo + 1] - r[lo])
    }'

# n median q1 q3 min max of one label's samples.
stats() {
  awk -v label="$1" '$1 == label { print $2 }' "$in" | sort -g | awk '
    { r[NR] = $1 }
    '"$quantile"'
    END {
      if (NR == 0) { print "0 nan nan nan nan nan"; exit }
      printf "%d %.10g %.10g %.10g %.10g %.10g\n", NR, q(0.5), q(0.25), q(0.75), r[1], r[NR]
    }'
}
median() { stats "$1" | cut -d' ' -f2; }
# The runs are interleaved, so the i-th sample of one label and of another come from the same
# round: "median [q1–q3]" of the per-round ratios, which a slow drift of the machine cancels out.
paired() { # label, yardstick label
  awk -v a="$1" -v b="$2" '
    $1 == a { x[++n] = $2 } $1 == b { y[++m] = $2 }
    END { k = n < m ? n : m; for (i = 1; i <= k; ++i) print x[i] / y[i] }' "$in" | sort -g | awk '
    { r[NR] = $1 }
    '"$quantile"'
    END { if (NR) printf "%.2f× [%.2f–%.2f]\n", q(0.5), q(0.25), q(0.75) }'
}
# The per-round differences LABEL - FROM in ms: "median [q1–q3]", or with "n" only the median.
pdiff() { # label, from label, decimals, [n]
  awk -v a="$1" -v b="$2" '
    $1 == a { x[++n] = $2 } $1 == b { y[++m] = $2 }
    END { k = n < m ? n : m; for (i = 1; i <= k; ++i) print x[i] - y[i] }' "$in" | sort -g | awk -v d="$3" -v only="${4:-}" '
    { r[NR] = $1 }
    '"$quantile"'
    END {
      if (!NR) { print "nan"; exit }
      f = "%." d "f"
      if (only) printf f "\n", q(0.5); else printf f " [" f "–" f "]\n", q(0.5), q(0.25), q(0.75) }'
}
# The median of the per-round ratios, as a plain number.
pratio() { # label, yardstick label
  awk -v a="$1" -v b="$2" '
    $1 == a { x[++n] = $2 } $1 == b { y[++m] = $2 }
    END { k = n < m ? n : m; for (i = 1; i <= k; ++i) print x[i] / y[i] }' "$in" | sort -g |
    awk '{ r[NR] = $1 } END { h = (NR - 1) * 0.5 + 1; lo = int(h)
      printf "%.4f\n", (lo >= NR ? r[NR] : r[lo] + (h - lo) * (r[lo + 1] - r[lo])) }'
}
# The per-round ratio of two differences (A1 - A0) / (B1 - B0): "median [q1–q3]", or with "n"
# only the median.
pdratio() { # a1, a0, b1, b0, [n]
  awk -v a1="$1" -v a0="$2" -v b1="$3" -v b0="$4" '
    $1 == a1 { x[++n1] = $2 } $1 == a0 { y[++n2] = $2 } $1 == b1 { u[++n3] = $2 } $1 == b0 { v[++n4] = $2 }
    END { k = n1; if (n2 < k) k = n2; if (n3 < k) k = n3; if (n4 < k) k = n4
      for (i = 1; i <= k; ++i) print (x[i] - y[i]) / (u[i] - v[i]) }' "$in" | sort -g | awk -v only="${5:-}" '
    { r[NR] = $1 }
    '"$quantile"'
    END {
      if (!NR) { print "nan"; exit }
      if (only) printf "%.4f\n", q(0.5); else printf "%.2f× [%.2f–%.2f]\n", q(0.5), q(0.25), q(0.75) }'
}
# The per-round ratio (A + B1 - B0) / C: a path made of one program's part and another's.
psumratio() { # a, b1, b0, c
  awk -v a="$1" -v b1="$2" -v b0="$3" -v c="$4" '
    $1 == a { x[++n1] = $2 } $1 == b1 { u[++n2] = $2 } $1 == b0 { v[++n3] = $2 } $1 == c { w[++n4] = $2 }
    END { k = n1; if (n2 < k) k = n2; if (n3 < k) k = n3; if (n4 < k) k = n4
      for (i = 1; i <= k; ++i) print (x[i] + u[i] - v[i]) / w[i] }' "$in" | sort -g | awk '
    { r[NR] = $1 }
    '"$quantile"'
    END { if (NR) printf "%.2f× [%.2f–%.2f]\n", q(0.5), q(0.25), q(0.75); else print "nan" }'
}
meta() { awk -v key="meta.$1" '$1 == key { $1 = ""; sub(/^ /, ""); print; exit }' "$in"; }

# "median [q1–q3] min–max" with the given number of decimals.
cell() { # label, decimals
  stats "$1" | awk -v d="$2" '{
    f = "%." d "f"
    printf f " [" f "–" f "] " f "–" f "\n", $2, $3, $4, $5, $6 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f×", a / b }'; }
# A goal on a ratio: "met" or "missed by N %" (of the goal).
verdict() { # value, limit, below|atmost
  awk -v v="$1" -v g="$2" -v how="$3" 'BEGIN {
    ok = how == "below" ? v < g : v <= g
    if (ok) print "met"; else printf "missed by %.1f %%\n", (v / g - 1) * 100 }'
}
percent() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f %%", 100 * a / b }'; }

frame=16.667
half=8.333
start_painted=$(median start.painted)
bare_painted=$(median bare.painted)
caption_painted=$(median caption.painted)
x11_painted=$(median x11.painted)
table_settled=$(median table.settled)
table_painted=$(median table.painted)
gp_settled=$(median gperiodic.settled)
hwm=$(median chemref.mem.hwm)
caption_hwm=$(median caption.mem.hwm)
rss100=$(median growth.after100.rss)
rss1100=$(median growth.after1100.rss)
rss2100=$(median growth.after2100.rss)

r1=$(pratio start.painted caption.painted)
r2=$(pratio table.settled gperiodic.settled)
r4=$(pratio chemref.mem.hwm caption.mem.hwm)
open=$(pdiff wm.open.painted wm.open.click 2 n)
refill=$(pdiff wm.refill.visible wm.refill.click 2 n)
growth() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+d KiB (%.2f %%)", b - a, (b - a) * 100 / a }'; }
growth_ok() { awk -v a="$1" -v b="$2" 'BEGIN { print (b - a <= a / 100) ? "met" : "missed" }'; }
below=$(awk -v r="$r2" 'BEGIN { if (r < 1) printf "%.0f %% below", (1 - r) * 100; else printf "%.0f %% above", (r - 1) * 100 }')

echo "chemref benchmarks: $(meta cores) cores ($(meta cpu)), Qt $(meta qt), gperiodic $(meta gperiodic)"
echo "$(meta runs) runs of each program under Xvfb with openbox, session bus: $(meta bus); $(meta samples) samples of each in-process figure."
echo "Cells: median [q1–q3] min–max. Start-up times in ms from the process start (CLOCK_MONOTONIC);"
echo "\"painted\" = first XDamage report on the window, \"settled\" = its last damage before 300 ms without any."
echo "Goals are judged on the median of the per-round ratios (the rounds are interleaved)."
echo
echo "| # | measure | chemref | yardstick | yardstick figure | ratio of medians | per-round ratio | goal | result |"
echo "|---|---|---|---|---|---|---|---|---|"
echo "| 1 | start mapped, ms | $(cell start.mapped 1) | bare window with one caption, mapped | $(cell caption.mapped 1) | $(ratio "$(median start.mapped)" "$(median caption.mapped)") | $(paired start.mapped caption.mapped) | | |"
echo "| 1 | start first painted, ms | $(cell start.painted 1) | bare window with one caption, painted | $(cell caption.painted 1) | $(ratio "$start_painted" "$caption_painted") | $(paired start.painted caption.painted) | ≤ 1.0× | $(verdict "$r1" 1.0 atmost) |"
echo "| 1 | start first painted, ms | $(cell start.painted 1) | bare window, painted | $(cell bare.painted 1) | $(ratio "$start_painted" "$bare_painted") | $(paired start.painted bare.painted) | | |"
echo "| 1 | start first painted, ms | $(cell start.painted 1) | bare X11 window (xcb), painted | $(cell x11.painted 1) | $(ratio "$start_painted" "$x11_painted") | $(paired start.painted x11.painted) | | |"
echo "| 2 | click on \"Запустить справочник!\" sent, ms | $(cell table.click 1) | | | | | | |"
echo "| 2 | Tablica mapped, ms | $(cell table.mapped 1) | gperiodic mapped | $(cell gperiodic.mapped 1) | $(ratio "$(median table.mapped)" "$(median gperiodic.mapped)") | $(paired table.mapped gperiodic.mapped) | | |"
echo "| 2 | Tablica first painted, ms | $(cell table.painted 1) | gperiodic table settled | $(cell gperiodic.settled 1) | $(ratio "$table_painted" "$gp_settled") | $(paired table.painted gperiodic.settled) | | |"
echo "| 2 | in the process: click → Tablica built, shown and painted, ms | $(cell table.open 1) | | | | | | |"
echo "| 2 | Tablica settled, ms | $(cell table.settled 1) | gperiodic table settled | $(cell gperiodic.settled 1) | $(ratio "$table_settled" "$gp_settled") | $(paired table.settled gperiodic.settled) | < 1.0× | $(verdict "$r2" 1.0 below) ($below) |"
echo "| 3 | cell click → first card painted, window manager included, ms | $(pdiff wm.open.painted wm.open.click 2) | 60 Hz frame | $frame | $(percent "$open" $frame) | | < 1 frame | $(verdict "$open" $frame below) |"
echo "| 3 | of which click → card mapped, ms | $(pdiff wm.open.mapped wm.open.click 2) | | | | | | |"
echo "| 3 | of which in the process: click → card built, filled, shown, ms | $(cell card.open.handler 2) | | | | | | |"
echo "| 3 | in the process: click → card painted and flushed, ms | $(cell card.open 2) | | | | | | |"
echo "| 3 | cell click, card open → card fully visible again, window manager included, ms | $(pdiff wm.refill.visible wm.refill.click 2) | half a frame | $half | $(percent "$refill" $half) | | < ½ frame | $(verdict "$refill" $half below) |"
echo "| 3 | of which click → the window manager has covered the card with the table, ms | $(pdiff wm.refill.visible.covered wm.refill.click 2) | | | | | | |"
echo "| 3 | of which covered → uncovered (the window manager restacking), ms | $(pdiff wm.refill.visible.uncovered wm.refill.visible.covered 2) | | | | | | |"
echo "| 3 | of which uncovered → last repaint of the card, ms | $(pdiff wm.refill.visible wm.refill.visible.uncovered 2) | | | | | | |"
echo "| 3 | in the process: click handler (ShowElement), ms | $(cell card.refill.handler 2) | | | | | | |"
echo "| 3 | in the process: click → card repainted and flushed, ms | $(cell card.refill 2) | | | | | | |"
echo "| - | ten answers → result painted, ms | $(cell quiz.answers 1) | 60 Hz frame | $frame | $(percent "$(median quiz.answers)" $frame) | | | |"
echo "| - | \"Тесты\" → t1 → ten answers → result painted, ms | $(cell quiz.path 1) | | | | | | |"
echo "| 4 | peak RSS (VmHWM), table and card open, KiB | $(cell chemref.mem.hwm 0) | bare window with one caption, VmHWM | $(cell caption.mem.hwm 0) | $(ratio "$hwm" "$caption_hwm") | $(paired chemref.mem.hwm caption.mem.hwm) | ≤ 1.15× | $(verdict "$r4" 1.15 atmost) |"
echo "| 4 | peak RSS (VmHWM), table and card open, KiB | $(cell chemref.mem.hwm 0) | bare window VmHWM | $(cell bare.mem.hwm 0) | $(ratio "$hwm" "$(median bare.mem.hwm)") | $(paired chemref.mem.hwm bare.mem.hwm) | | |"
for part in anon:RssAnon file:RssFile shmem:RssShmem; do
  key=${part%%:*}
  name=${part#*:}
  extra=$(awk -v a="$(median chemref.mem."$key")" -v b="$(median caption.mem."$key")" 'BEGIN { print a - b }')
  echo "| 4 | of which $name, KiB | $(cell chemref.mem."$key" 0) | captioned bare window $name | $(cell caption.mem."$key" 0) | +$extra KiB | | | |"
done
echo "| 4 | VmRSS after 100 → 1100 card openings, KiB | $rss100 → $rss1100 | | | $(growth "$rss100" "$rss1100") | | growth ≤ 1 % | $(growth_ok "$rss100" "$rss1100") |"
echo "| 4 | of which RssAnon, KiB | $(median growth.after100.anon) → $(median growth.after1100.anon) | | | $(growth "$(median growth.after100.anon)" "$(median growth.after1100.anon)") | | | |"
echo "| 4 | VmRSS after 1100 → 2100 card openings, KiB | $rss1100 → $rss2100 | | | $(growth "$rss1100" "$rss2100") | | growth ≤ 1 % | $(growth_ok "$rss1100" "$rss2100") |"
echo "| 4 | of which RssAnon, KiB | $(median growth.after1100.anon) → $(median growth.after2100.anon) | | | $(growth "$(median growth.after1100.anon)" "$(median growth.after2100.anon)") | | | |"
echo "| I | instructions per ShowElement, card open | $(median ir.showelement) | | | | | | |"
echo "| I | of which FillCatalogue | $(median ir.fillcatalogue) | | | | | | |"
echo "| I | per ShowElement and a full repaint of the card | $(median 'ir.showelement+paint') | | | | | | |"
echo "| I | per ShowElement with the card closed (card built) | $(median ir.cardopen) | | | | | | |"

echo
echo "Goals of the work ahead: medians of interleaved rounds in this run. Faces: this machine $(meta faces.machine),"
echo "\"a few dozen\" $(meta faces.few) (Liberation, DejaVu, FreeFont), \"1,600+\" $(meta faces.many) (every face four times), each through FONTCONFIG_FILE."
echo
echo "| goal | figure | chemref | yardstick | yardstick figure | per-round ratio | goal | result |"
echo "|---|---|---|---|---|---|---|---|"
g1=$(pdratio pace.painted pace.click floor.painted floor.click n)
echo "| 1 | click 300 ms after start painted → Tablica painted, ms | $(pdiff pace.painted pace.click 1) | the floor: the table built and drawn before, the same click | $(pdiff floor.painted floor.click 1) | $(pdratio pace.painted pace.click floor.painted floor.click) | ≤ 1.1× | $(verdict "$g1" 1.1 atmost) |"
g1c=$(pdratio card.first.painted card.first.click card.again.painted card.again.click n)
first=$(pdiff card.first.painted card.first.click 2 n)
echo "| 1 | click on Fe 300 ms after Tablica painted → first card painted, ms | $(pdiff card.first.painted card.first.click 2) | the card shown again (\"Выход\", 300 ms, Fe) | $(pdiff card.again.painted card.again.click 2) | $(pdratio card.first.painted card.first.click card.again.painted card.again.click) | ≤ 1.1× | $(verdict "$g1c" 1.1 atmost) |"
echo "| 1 | the same first card against one 60 Hz frame, ms | $first | 60 Hz frame | $frame | $(percent "$first" $frame) | < 16.67 ms | $(verdict "$first" $frame below) |"
echo "| 2 | immediate click: start → Tablica settled, ms | $(cell table.settled 1) | gperiodic table settled | $(cell gperiodic.settled 1) | $(paired table.settled gperiodic.settled) | < 1.0× | $(verdict "$r2" 1.0 below) |"
echo "| 2 | of which click sent → Tablica painted, ms | $(pdiff table.painted table.click 1) | | | | | |"
echo "| 2 | the floor of this path: start → click sent, then the floor's click → Tablica painted | | gperiodic table settled | $(cell gperiodic.settled 1) | $(psumratio table.click floor.painted floor.click gperiodic.settled) | | |"
slice_max=$(stats prepare.slice.max | cut -d' ' -f6)
event_max=$(stats prepare.event.max | cut -d' ' -f6)
echo "| 3 | longest event during the work ahead, a slice or any other, ms (median of each run's longest; longest of all) | $(stats prepare.event.max | awk '{ printf "%.2f; %.2f", $2, $6 }') | a quarter of a 60 Hz frame | 4 | | ≤ 4 ms | $(verdict "$event_max" 4 atmost) |"
echo "| 3 | of which the slices of the work ahead, ms (median of each run's longest; longest of all) | $(stats prepare.slice.max | awk '{ printf "%.2f; %.2f", $2, $6 }') | | | | | |"
echo "| 3 | the work ahead: events delivered meanwhile, and from start painted until done, ms | $(median prepare.events); $(cell prepare.done 1) | | | | | |"
echo "| 3 | a click 1–12 ms after start painted, during the work → the press handled, ms | $(cell prepare.click 2) | the same click with the program idle | $(cell idle.click 2) | | | |"
echo "| 3 | a repaint asked for during the work → painted, ms | $(cell prepare.repaint 2) | the same with the program idle | $(cell idle.repaint 2) | | | |"
echo "| 3 | start painted, ms | $(cell start.painted 1) | bare window with one caption, painted | $(cell caption.painted 1) | $(paired start.painted caption.painted) | ≤ 1.0× | $(verdict "$r1" 1.0 atmost) |"
echo "| 4 | peak RSS (VmHWM), table and card open, KiB | $(cell chemref.mem.hwm 0) | bare window with one caption, VmHWM | $(cell caption.mem.hwm 0) | $(paired chemref.mem.hwm caption.mem.hwm) | ≤ 1.15× | $(verdict "$r4" 1.15 atmost) |"
echo "| 4 | RSS (VmRSS), only start open, the work ahead done, KiB | $(cell startonly.mem.rss 0) | bare window with one caption, VmRSS | $(cell caption.mem.rss 0) | $(paired startonly.mem.rss caption.mem.rss) | | |"
echo "| 4 | of which RssAnon, KiB | $(cell startonly.mem.anon 0) | captioned bare window RssAnon | $(cell caption.mem.anon 0) | $(paired startonly.mem.anon caption.mem.anon) | | |"
g5p=$(pdratio faces.many.pace.painted faces.many.pace.click faces.few.pace.painted faces.few.pace.click n)
g5n=$(pdratio faces.many.now.painted faces.many.now.click faces.few.now.painted faces.few.now.click n)
echo "| 5 | click 300 ms after start painted → Tablica painted, $(meta faces.many) faces, ms | $(pdiff faces.many.pace.painted faces.many.pace.click 1) | the same, $(meta faces.few) faces | $(pdiff faces.few.pace.painted faces.few.pace.click 1) | $(pdratio faces.many.pace.painted faces.many.pace.click faces.few.pace.painted faces.few.pace.click) | ≤ 1.1× | $(verdict "$g5p" 1.1 atmost) |"
echo "| 5 | immediate click → Tablica painted, $(meta faces.many) faces, ms | $(pdiff faces.many.now.painted faces.many.now.click 1) | the same, $(meta faces.few) faces | $(pdiff faces.few.now.painted faces.few.now.click 1) | $(pdratio faces.many.now.painted faces.many.now.click faces.few.now.painted faces.few.now.click) | ≤ 1.1× | $(verdict "$g5n" 1.1 atmost) |"
echo "| 5 | start painted, $(meta faces.many) faces, ms | $(cell faces.many.now.start 1) | the same, $(meta faces.few) faces | $(cell faces.few.now.start 1) | $(paired faces.many.now.start faces.few.now.start) | | |"
echo "| 5 | bare window with one caption painted, $(meta faces.many) faces, ms | $(cell faces.many.caption.painted 1) | the same, $(meta faces.few) faces | $(cell faces.few.caption.painted 1) | $(paired faces.many.caption.painted faces.few.caption.painted) | | |"
echo "| 5 | start painted / captioned bare window, $(meta faces.many) faces | $(cell faces.many.now.start 1) | bare window with one caption, $(meta faces.many) faces | $(cell faces.many.caption.painted 1) | $(paired faces.many.now.start faces.many.caption.painted) | ≤ 1.0× | $(verdict "$(pratio faces.many.now.start faces.many.caption.painted)" 1.0 atmost) |"
echo
echo "Issue-level goals of the work ahead on a slow machine and when it is wasted."
echo "One core at half speed: $(meta onecore.limit) (cgroup-v1/v2: a 2 ms period at 50 % and taskset -c 0; none: taskset -c 0 alone, at full speed), an X server and openbox of its own."
echo
echo "| goal | figure | chemref | yardstick | yardstick figure | per-round | goal | result |"
echo "|---|---|---|---|---|---|---|---|"
for part in prepare:"the table built ahead (start on screen)" card.prepare:"the card built ahead (the table on screen)"; do
  key=${part%%:*}
  name=${part#*:}
  idle=${key%prepare}idle
  worst=$(stats onecore.$key.slice.max | cut -d' ' -f6)
  echo "| 1 | one core: longest slice of the work ahead, $name, ms (median of each run's longest; longest of all) | $(stats onecore.$key.slice.max | awk '{ printf "%.2f; %.2f", $2, $6 }') | a quarter of a 60 Hz frame | 4 | | ≤ 4 ms | $(verdict "$worst" 4 atmost) |"
  echo "| 1 | one core: longest event of any kind meanwhile (the window's own, the repaint asked for), with the click, and with none | $(stats onecore.$key.event.max | awk '{ printf "%.2f; %.2f", $2, $6 }') | the same, no click or repaint during the work | $(stats onecore.$idle.event.max | awk '{ printf "%.2f; %.2f", $2, $6 }') | | | |"
  dc=$(pdiff onecore.$key.click onecore.$idle.click 2 n)
  echo "| 1 | one core: a click during the work → the press handled, $name, ms | $(cell onecore.$key.click 2) | the same click, the program idle | $(cell onecore.$idle.click 2) | $(pdiff onecore.$key.click onecore.$idle.click 2) more | ≤ 4 ms more | $(verdict "$dc" 4 atmost) |"
  dr=$(pdiff onecore.$key.repaint onecore.$idle.repaint 2 n)
  echo "| 1 | one core: a repaint asked for during the work → painted, $name, ms | $(cell onecore.$key.repaint 2) | the same repaint, the program idle | $(cell onecore.$idle.repaint 2) | $(pdiff onecore.$key.repaint onecore.$idle.repaint 2) more | ≤ 4 ms more | $(verdict "$dr" 4 atmost) |"
  echo "| 1 | one core: the work ahead, $name, from the window painted until done, ms | $(cell onecore.$key.done 1) | | | | | |"
done
g2=$(pratio table.settled second.settled)
echo "| 2 | immediate click: start → Tablica settled, ms | $(cell table.settled 1) | a bare Qt program whose immediate click opens a second window, settled | $(cell second.settled 1) | $(paired table.settled second.settled) | ≤ 1.05× | $(verdict "$g2" 1.05 atmost) |"
echo "| 2 | of which click sent → painted, ms | $(pdiff table.painted table.click 1) | the same in the bare program | $(pdiff second.painted second.click 1) | | | |"
for part in help:"Help instead of the table" quiz:"the quiz instead of the table" back:"start → Help → start"; do
  key=${part%%:*}
  name=${part#*:}
  d=$(pdiff waste.chemref.$key.cpu waste.no_work_ahead.$key.cpu 2 n)
  limit=3
  echo "| 4 | CPU time until the window settled, $name, ms | $(cell waste.chemref.$key.cpu 1) | the program without the work ahead | $(cell waste.no_work_ahead.$key.cpu 1) | $(pdiff waste.chemref.$key.cpu waste.no_work_ahead.$key.cpu 2) more; $(paired waste.chemref.$key.cpu waste.no_work_ahead.$key.cpu) | ≤ $limit ms more | $(verdict "$d" $limit atmost) |"
  echo "| 4 | peak RSS (VmHWM), $name, KiB | $(cell waste.chemref.$key.hwm 0) | the program without the work ahead | $(cell waste.no_work_ahead.$key.hwm 0) | $(pdiff waste.chemref.$key.hwm waste.no_work_ahead.$key.hwm 0) more | | |"
done
