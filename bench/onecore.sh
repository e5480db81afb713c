#!/bin/sh
# The work ahead on an old school PC: the program, its X server and its window manager on one
# core at half speed. Called by scripts/bench.sh; starts an X server of its own.
#   bench/onecore.sh BUILD_DIR RUNS OUT
# Half speed is a CPU cgroup with a 2 ms period and a 1 ms quota (a long period hardly slows a
# short start-up): cgroup v1 (cpu.cfs_period_us, cpu.cfs_quota_us) or v2 (cpu.max), whichever this
# machine lets root write; one core is taskset -c 0. Where no cgroup can be written, taskset
# alone, and the report says so. Appends "LABEL VALUE" lines to OUT, prefixed "onecore.".
set -eu
build=$1
runs=$2
out=$3

if [ "${CHEMREF_ONECORE_INNER:-}" = 1 ]; then
  export QT_QPA_PLATFORM=xcb
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  sleep 1
  # Warm-up, not counted.
  for i in 1 2; do
    "$build/bench/prepare_bench" 5 >/dev/null 2>>"$out.log" || true
    "$build/bench/prepare_bench" card 5 >/dev/null 2>>"$out.log" || true
  done
  # A click and a repaint 1 to 12 ms after the window was painted, during its work ahead, and the
  # same 400 ms later with the program idle; for the welcome window (the table built ahead) and
  # for the table (the card).
  i=0
  while [ $i -lt "$runs" ]; do
    set -- 1 2 3 5 8 12
    shift $((i % 6))
    "$build/bench/prepare_bench" "$1" 2>>"$out.log" | sed "s/^prepare\./onecore.prepare./" >>"$out"
    "$build/bench/prepare_bench" 400 2>>"$out.log" | sed "s/^prepare\./onecore.idle./" >>"$out"
    "$build/bench/prepare_bench" card "$1" 2>>"$out.log" | sed "s/^prepare\./onecore.card.prepare./" >>"$out"
    "$build/bench/prepare_bench" card 400 2>>"$out.log" | sed "s/^prepare\./onecore.card.idle./" >>"$out"
    i=$((i + 1))
  done
  exit 0
fi

# The cgroup: v1's cpu controller, else a child of the v2 root that has the cpu controller.
group=
limit=none
if [ -w /sys/fs/cgroup/cpu/cgroup.procs ] && [ -e /sys/fs/cgroup/cpu/cpu.cfs_period_us ]; then
  group=/sys/fs/cgroup/cpu/chemref-bench-$$
  if mkdir "$group" 2>/dev/null && echo 2000 >"$group/cpu.cfs_period_us" 2>/dev/null &&
    echo 1000 >"$group/cpu.cfs_quota_us" 2>/dev/null; then
    limit=cgroup-v1
  fi
elif [ -e /sys/fs/cgroup/cgroup.controllers ] && grep -qw cpu /sys/fs/cgroup/cgroup.controllers; then
  group=/sys/fs/cgroup/chemref-bench-$$
  echo +cpu >/sys/fs/cgroup/cgroup.subtree_control 2>/dev/null || true
  if mkdir "$group" 2>/dev/null && echo "1000 2000" >"$group/cpu.max" 2>/dev/null; then
    limit=cgroup-v2
  fi
fi
if [ "$limit" = none ] && [ -n "$group" ] && [ -d "$group" ]; then
  rmdir "$group" 2>/dev/null || true
  group=
fi
echo "meta.onecore.limit $limit" >>"$out"
if [ "$limit" = none ]; then
  echo "bench: no cgroup could be written: one core by taskset alone, at full speed" >&2
fi

# Into the cgroup first, then onto core 0: the X server, openbox and the programs inherit both.
status=0
CHEMREF_ONECORE_INNER=1 sh -c '
  if [ -n "$1" ]; then echo $$ >"$1/cgroup.procs"; fi
  shift
  exec taskset -c 0 "$@"' onecore "$group" \
  xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- tests/with-window-manager.sh \
  "$0" "$build" "$runs" "$out" || status=$?
if [ -n "$group" ]; then
  # A daemon of the session (the accessibility bus) can outlive the X server for a moment; the
  # folder goes once the last process has left it.
  i=0
  while [ $i -lt 50 ] && [ -n "$(cat "$group/cgroup.procs" 2>/dev/null)" ]; do
    sleep 0.1
    i=$((i + 1))
  done
  rmdir "$group" 2>/dev/null || echo "bench: $group is still in use, left in place" >&2
fi
exit $status
