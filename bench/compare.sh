#!/bin/sh
# Two builds of the program head to head, round by round on the same X server: the figures on
# which a change to the table's build is judged. Under xvfb-run with a window manager, as
# scripts/bench.sh runs bench/run.sh:
#   bench/compare.sh BUILD_A BUILD_B RUNS OUT
# Each build folder holds chemref and bench/table_floor (a build with -DCHEMREF_BENCH=ON).
# OUT gets one "BUILD.LABEL VALUE" line per sample, BUILD being a or b.
set -eu
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@"
fi
a=$1
b=$2
runs=$3
out=$4
watch=$a/bench/xwatch
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
: >"$out"
start_button=156,28
cell_fe=336,216
card_exit=232,340
start=312x201
table=760x440
card=272x358

sample() { # prefix, xwatch arguments...
  prefix=$1
  shift
  "$watch" "$@" 2>>"$out.log" | sed "s/^/$prefix/" >>"$out"
}

rounds() { # build, label prefix
  sample "$2table." map=$start painted:start click=$start_button:click map=$table:mapped \
    painted:painted settled=300:settled -- "$1/chemref"
  sample "$2pace." map=$start painted:start sleep=300 click=$start_button:click \
    map=$table:mapped painted:painted -- "$1/chemref"
  sample "$2floor." map=$start painted:start sleep=300 click=$start_button:click \
    map=$table:mapped painted:painted -- "$1/bench/table_floor"
  sample "$2card." map=$start painted click=$start_button map=$table painted as=table sleep=300 \
    click=$cell_fe:first.click map=$card painted:first.painted sleep=150 click=$card_exit gone \
    use=table sleep=300 click=$cell_fe:again.click map=$card painted:again.painted -- "$1/chemref"
  sample "$2mem." map=$start painted click=$start_button map=$table painted \
    click=$cell_fe map=$card painted settled=200 mem:mem -- "$1/chemref"
}

sleep 1
for build in "$a" "$b"; do rounds "$build" warm. >/dev/null 2>&1 || true; done
sed -i '/^warm\./d' "$out"
i=0
while [ $i -lt "$runs" ]; do
  # Which build goes first alternates, so that neither always follows the other.
  if [ $((i % 2)) -eq 0 ]; then
    rounds "$a" a.
    rounds "$b" b.
  else
    rounds "$b" b.
    rounds "$a" a.
  fi
  i=$((i + 1))
done
