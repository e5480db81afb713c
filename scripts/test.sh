#!/bin/sh
# Installs what is missing, builds the program and runs every test: once in the release build
# with warnings as errors, once built with AddressSanitizer and UndefinedBehaviorSanitizer, and
# the Windows program, cross-built, under Wine.
#   --long        long model-based runs (a million actions) instead of the quick ones
#   --quick       the release build only, without the sanitizer build
#   --no-windows  without the Windows program (its first build also builds the toolkit for
#                 Windows, about 28 processor-minutes; scripts/build-windows.sh keeps it)
set -eu
cd "$(dirname "$0")/.."
sanitize=yes
windows=yes
for arg in "$@"; do
  case "$arg" in
    --long) export CHEMREF_MODEL_ACTIONS=1000000 ;;
    --quick) sanitize=no ;;
    --no-windows) windows=no ;;
    *) echo "test.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
scripts/deps.sh build run test
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHEMREF_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "$sanitize" = yes ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCHEMREF_WERROR=ON \
        -DCHEMREF_SANITIZE=address,undefined
  cmake --build build-sanitize
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE nosanitize
fi

if [ "$windows" = yes ]; then
  # The Windows program and its test programs, cross-built; run under Wine on a virtual X server
  # with a window manager, one at a time, since they share its screen.
  scripts/build-windows.sh --tests
  scripts/deps.sh wine
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" tests/with-window-manager.sh \
    ctest --test-dir build-windows --output-on-failure || status=$?
  # The Windows processes of the tests' prefix (its desktop, its services) end with them.
  WINEPREFIX="$PWD/build-windows/tests/wineprefix" wineserver --kill 2>/dev/null || true
  exit $status
fi
