#!/bin/sh
# Installs what is missing, builds the program and the benchmarks (Release, in build-bench/),
# runs every benchmark under xvfb-run with openbox, inside a session bus of its own as on a
# desktop, and prints the table of figures.
#   --runs N   runs of each program and figure (default 20)
# The samples stay in build-bench/bench-samples.txt, the programs' messages in
# build-bench/bench-samples.txt.log.
set -eu
cd "$(dirname "$0")/.."
runs=20
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --runs=*) runs=${1#--runs=}; shift ;;
    *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
scripts/deps.sh build run bench

# The tests are not built here: they need more packages than the benchmarks.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCHEMREF_BENCH=ON >/dev/null
cmake --build build-bench --target bench_all

samples=$PWD/build-bench/bench-samples.txt
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- tests/with-window-manager.sh \
  bench/run.sh "$PWD/build-bench" "$runs" "$samples"
# The work ahead on one core at half speed, with an X server of its own in the CPU limit.
bench/onecore.sh "$PWD/build-bench" "$runs" "$samples"
bench/report.sh "$samples"
