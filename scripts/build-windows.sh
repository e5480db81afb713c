#!/bin/sh
# Builds the Windows program on Debian 12: one static chemref.exe that needs nothing but Windows'
# own DLLs, and a portable zip of it. Installs what is missing; builds the toolkit from Debian's
# own source of it, once, into a cache folder that later runs reuse.
#   --build-dir DIR  the program's build folder (default build-windows)
#   --tests          also the test programs, to be run under Wine (scripts/test.sh does this)
#   --qt-only        only the toolkit; prints its folder
# The toolkit's cache: $CHEMREF_CACHE (default ~/.cache/chemref), one folder per version of the
# toolkit, its build options and the compiler; building it takes up to $CHEMREF_JOBS jobs
# (default: the number of processors, at most 6).
set -eu
cd "$(dirname "$0")/.."
root=$PWD
build=build-windows
tests=OFF
qt_only=no
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build=$2; shift 2 ;;
    --tests) tests=ON; shift ;;
    --qt-only) qt_only=yes; shift ;;
    *) echo "build-windows.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
say() { echo "build-windows.sh: $*" >&2; }

scripts/deps.sh build windows
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
jobs=${CHEMREF_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -le 6 ] || jobs=6

# The toolkit: the version of Debian's Qt that the host tools (moc, rcc, uic) come from, so that
# what they generate fits the libraries. Only what the program and its tests use is built.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
compiler="$(dpkg-query -W -f='${Package} ${Version}' g++-mingw-w64-x86-64-posix)"
# Left out: modules and formats the program does not use; OpenGL, and with it dynamic OpenGL,
# which Qt 6.4's windows plugin otherwise still asks for; tablet events, whose source Debian's
# tarball does not carry. direct2d stays on.
# Works around Qt 6.4: it does not link with -DFEATURE_direct2d=OFF; try it after an upgrade.
qt_options="-DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
  -DFEATURE_static_runtime=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_freetype=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_testlib=ON"
key=$(printf '%s\n' "$qt_version" "$qt_options" "$compiler" | cat - cmake/MinGW-w64.cmake |
      sha256sum | cut -c1-16)
cache=${CHEMREF_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/chemref}
qt=$cache/qt-windows/$(echo "$qt_version" | tr -c 'A-Za-z0-9.\n' '_')-$key

# A deb-src entry for each Debian archive that the machine's own apt sources name, so that
# `apt-get source` finds the toolkit's source where the packages come from.
add_source_entries() {
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  entries=$(
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk -v codename="$codename" '
        function flush() {
          if (types ~ /(^| )deb( |$)/ && comps ~ /(^| )main( |$)/ && enabled != "no") {
            n = split(suites, s, " "); keep = ""
            for (i = 1; i <= n; i++)
              if (s[i] == codename || index(s[i], codename "-") == 1) keep = keep " " s[i]
            if (keep != "") {
              printf "Types: deb-src\nURIs: %s\nSuites:%s\nComponents: %s\n", uris, keep, comps
              if (signed != "") printf "Signed-By: %s\n", signed
              printf "\n"
            }
          }
          types = uris = suites = comps = signed = enabled = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, ""); value = $0 }
        key == "types" { types = value }
        key == "uris" { uris = value }
        key == "suites" { suites = value }
        key == "components" { comps = value }
        key == "signed-by" { signed = value }
        key == "enabled" { enabled = tolower(value) }
        END { flush() }' "$f"
    done)
  lines=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
          awk -v codename="$codename" '
            $1 == "deb" {
              i = 2
              if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
              suite = $(i + 1)
              if (suite != codename && index(suite, codename "-") != 1) next
              for (j = i + 2; j <= NF; j++) if ($j == "main") { sub(/^deb/, "deb-src"); print; next }
            }')
  [ -n "$entries$lines" ] || { say "no Debian archive for $codename in the apt sources"; exit 1; }
  if [ -n "$entries" ]; then
    printf '%s\n' "$entries" | $sudo tee /etc/apt/sources.list.d/chemref-source.sources >/dev/null
  fi
  if [ -n "$lines" ]; then
    printf '%s\n' "$lines" | $sudo tee /etc/apt/sources.list.d/chemref-source.list >/dev/null
  fi
  $sudo apt-get update -q
}

build_qt() {
  say "building Qt $qt_version for Windows into $qt (once)"
  rm -rf "$qt.part"
  mkdir -p "$qt.part/src"
  if ! apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $qt_version"; then
    add_source_entries
  fi
  (cd "$qt.part/src" && apt-get source -q "qt6-base=$qt_version" >../source.log 2>&1) ||
    { cat "$qt.part/source.log" >&2; exit 1; }
  src=$(find "$qt.part/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
  start=$(date +%s)
  # shellcheck disable=SC2086 # the options are words
  cmake -S "$src" -B "$qt.part/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW-w64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$qt" $qt_options >"$qt.part/configure.log" 2>&1 ||
    { tail -n 60 "$qt.part/configure.log" >&2; exit 1; }
  cmake --build "$qt.part/build" -j "$jobs" >"$qt.part/build.log" 2>&1 ||
    { tail -n 60 "$qt.part/build.log" >&2; exit 1; }
  rm -rf "$qt"
  cmake --install "$qt.part/build" >/dev/null
  # The licence texts go into the portable zip.
  mkdir -p "$qt/licenses"
  for text in "$src"/LICENSES/*.txt; do
    case "$text" in */LicenseRef-Qt-Commercial.txt) ;; *) cp "$text" "$qt/licenses/" ;; esac
  done
  # Who holds which part, the third-party code built in among them (Debian's copyright file).
  cp "$src/debian/copyright" "$qt/licenses/copyright.txt"
  say "Qt built in $(($(date +%s) - start)) s with $jobs jobs"
  rm -rf "$qt.part"
}

[ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ] || build_qt
if [ "$qt_only" = yes ]; then
  echo "$qt"
  exit 0
fi

# The program. The test programs, when asked for, run under Wine through CTest.
[ "$jobs" -le 4 ] || jobs=4
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHEMREF_WERROR=ON \
      -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/MinGW-w64.cmake" \
      -DCHEMREF_QT_SOURCE="qt6-base $qt_version" -DBUILD_TESTING="$tests" >/dev/null
cmake --build "$build" -j "$jobs"
exe=$(cd "$build" && pwd)/chemref.exe

# The portable zip: the program, its read-me, its licence and the toolkit's, with Windows line
# ends for Notepad, in one folder; the same bytes from the same sources.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=chemref-$version-windows-x64
stage=$build/zip/$name
rm -rf "$build/zip"
mkdir -p "$stage/licenses/Qt"
cp "$exe" "$stage/"
sed 's/$/\r/' "$build/packaging/windows/README-ru.txt" > "$stage/README-ru.txt"
sed 's/$/\r/' LICENSE > "$stage/LICENSE.txt"
for text in "$qt"/licenses/*.txt; do
  sed 's/$/\r/' "$text" > "$stage/licenses/Qt/$(basename "$text")"
done
stamp=$(git log -1 --format=%cd --date=format:%Y%m%d%H%M.%S 2>/dev/null || echo 202601010000)
find "$stage" -exec touch -t "$stamp" {} +
zip_file=$(cd "$build" && pwd)/$name.zip
rm -f "$zip_file"
(cd "$build/zip" && find "$name" | LC_ALL=C sort | zip -X -q -9 "$zip_file" -@)

echo "chemref.exe: $exe"
echo "zip: $zip_file"
