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
# tarball does not carry; the MIME database, which the program never asks and whose packed copy
# would carry the time it was packed. direct2d stays on.
# Works around Qt 6.4: it does not link with -DFEATURE_direct2d=OFF; try it after an upgrade.
qt_options="-DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
  -DFEATURE_static_runtime=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_freetype=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_testlib=ON -DFEATURE_mimetype_database=OFF"
# The toolkit is built to be the same bytes wherever its cache is: it names its installed place
# as the fixed $qt_prefix and its sources by a fixed folder, not by the cache's path, which
# differs from one home to the next (see build_qt).
qt_prefix=/chemref-qt-windows
qt_paths="prefix $qt_prefix; sources mapped to /qt-src"
key=$(printf '%s\n' "$qt_version" "$qt_options" "$compiler" "$qt_paths" | cat - cmake/MinGW-w64.cmake |
      sha256sum | cut -c1-16)
cache=${CHEMREF_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/chemref}
qt=$cache/qt-windows/$(echo "$qt_version" | tr -c 'A-Za-z0-9.\n' '_')-$key

# Debian's source of the toolkit, fetched with an apt of the script's own: a deb-src entry for
# each Debian archive that the machine's own apt sources name, in a sources list, state and cache
# of its own under $1, so that nothing of the system's apt changes and no root is needed.
fetch_qt_source() {
  apt_dir=$1/apt
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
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
  done >"$apt_dir/sources.list.d/debian-source.sources"
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk -v codename="$codename" '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
        suite = $(i + 1)
        if (suite != codename && index(suite, codename "-") != 1) next
        for (j = i + 2; j <= NF; j++) if ($j == "main") { sub(/^deb/, "deb-src"); print; next }
      }' >"$apt_dir/sources.list"
  [ -s "$apt_dir/sources.list" ] || [ -s "$apt_dir/sources.list.d/debian-source.sources" ] ||
    { say "no Debian archive for $codename in the apt sources"; exit 1; }
  cat >"$apt_dir/apt.conf" <<EOF
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir/cache";
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
EOF
  # As root, apt hands the download to a user of its own, who may not enter a home folder.
  [ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >>"$apt_dir/apt.conf"
  { APT_CONFIG="$apt_dir/apt.conf" apt-get update -q &&
    (cd "$1/src" && APT_CONFIG="$apt_dir/apt.conf" apt-get source -q "qt6-base=$qt_version")
  } >"$1/source.log" 2>&1 || { cat "$1/source.log" >&2; exit 1; }
}

# Earlier versions of this script added a deb-src file to the system's apt sources; it goes, but
# only as they wrote it: nothing but deb-src entries.
for old in /etc/apt/sources.list.d/chemref-source.sources /etc/apt/sources.list.d/chemref-source.list; do
  [ -f "$old" ] || continue
  if grep -v -E '^(Types: deb-src|URIs: .*|Suites: .*|Components: .*|Signed-By: .*|deb-src .*|)$' \
       "$old" >/dev/null; then
    say "$old is not this script's: left as it is"
  elif $sudo rm -f "$old"; then
    say "removed $old, which an earlier version of this script added"
  fi
done

build_qt() {
  say "building Qt $qt_version for Windows into $qt (once)"
  rm -rf "$qt.part"
  mkdir -p "$qt.part/src"
  fetch_qt_source "$qt.part"
  src=$(find "$qt.part/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
  start=$(date +%s)
  # shellcheck disable=SC2086 # the options are words
  cmake -S "$src" -B "$qt.part/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW-w64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DCMAKE_C_FLAGS="-ffile-prefix-map=$src=/qt-src" \
        -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$src=/qt-src" \
        $qt_options >"$qt.part/configure.log" 2>&1 ||
    { tail -n 60 "$qt.part/configure.log" >&2; exit 1; }
  cmake --build "$qt.part/build" -j "$jobs" >"$qt.part/build.log" 2>&1 ||
    { tail -n 60 "$qt.part/build.log" >&2; exit 1; }
  rm -rf "$qt"
  # Installed under a stage, then moved into the cache: the toolkit's CMake files find their
  # place from where they are, and what the program links holds only $qt_prefix.
  DESTDIR="$qt.part/stage" cmake --install "$qt.part/build" >/dev/null
  mv "$qt.part/stage$qt_prefix" "$qt"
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

# Every date in what is built is the commit's: the compiler's and the toolkit's resource
# compiler's, the zip's, the installer's.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH
# The zip holds local times: UTC on every machine.
export TZ=UTC

# The program. The test programs, when asked for, run under Wine through CTest.
[ "$jobs" -le 4 ] || jobs=4
# A build folder configured with another toolkit (an older one of the cache) would keep finding
# that toolkit's packages: it is configured anew.
if grep -q '^Qt6_DIR:' "$build/CMakeCache.txt" 2>/dev/null &&
   ! grep -qxF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHEMREF_WERROR=ON \
      -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/MinGW-w64.cmake" \
      -DCHEMREF_QT_SOURCE="qt6-base $qt_version" -DCHEMREF_SOURCE_URL="${CHEMREF_SOURCE_URL:-}" \
      -DBUILD_TESTING="$tests" >/dev/null
cmake --build "$build" -j "$jobs"
out=$(cd "$build" && pwd)
exe=$out/chemref.exe
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# What the zip and the installer hold: the program, its read-me (with a byte-order mark, which
# older viewers need to see UTF-8), its licence, and the notices of everything built into the
# exe: the toolkit with its third-party parts, the MinGW-w64 runtime (winpthreads among it) and
# GCC's libraries. Texts with Windows line ends, for Notepad; dates and modes fixed.
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage/licenses/Qt" "$stage/licenses/MinGW-w64" "$stage/licenses/GCC"
cp "$exe" "$stage/"
windows_text() { sed 's/\r*$/\r/' "$1" >"$2"; }
{ printf '\357\273\277'; sed 's/\r*$/\r/' "$build/packaging/windows/README-ru.txt"; } \
  >"$stage/README-ru.txt"
windows_text LICENSE "$stage/LICENSE.txt"
for text in "$qt"/licenses/*.txt; do
  windows_text "$text" "$stage/licenses/Qt/$(basename "$text")"
done
windows_text /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/MinGW-w64/copyright.txt"
windows_text /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/GCC/copyright.txt"
find "$stage" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The portable zip: the files at its top, so that Explorer's "Extract all", which makes a folder
# named after the zip, gives one folder; in a fixed order, without the extra fields of Unix.
name=chemref-$version-windows-x64
zip_file=$out/$name.zip
rm -f "$zip_file"
(cd "$stage" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | zip -X -q -9 "$zip_file" -@)

# The installer, with wixl. Every identifier in it is fixed: a component's from its file's path,
# the package's from the bytes it installs.
guid() {
  printf '%s' "$1" | sha256sum | awk '{
    h = toupper($1); v = substr("89AB", index("0123456789ABCDEF", substr(h, 17, 1)) % 4 + 1, 1)
    print substr(h, 1, 8) "-" substr(h, 9, 4) "-5" substr(h, 14, 3) "-" v substr(h, 18, 3) "-" substr(h, 21, 12)
  }'
}
key() { printf '%s' "$1" | sha256sum | cut -c1-20; }
# The Directory, Component and File elements for a folder of the stage and its subfolders.
wix_files() {
  ( cd "$stage/$1" && find . -mindepth 1 -maxdepth 1 -type f | sed 's|^\./||' | LC_ALL=C sort ) |
    while read -r file; do
      path=$1$file
      id=$(key "$path")
      echo "<Component Id=\"C$id\" Guid=\"$(guid "chemref/$path")\" Win64=\"yes\">"
      echo "  <File Id=\"F$id\" Name=\"$file\" Source=\"$path\" KeyPath=\"yes\">"
      if [ "$path" = chemref.exe ]; then
        echo "    <Shortcut Id=\"StartMenu\" Directory=\"ProgramMenuFolder\" Name=\"$menu_name\""
        echo "              WorkingDirectory=\"INSTALLDIR\" Icon=\"chemref.ico\" Advertise=\"no\"/>"
      fi
      echo "  </File>"
      echo "</Component>"
      echo "C$id" >>"$out/msi/components"
    done
  ( cd "$stage/$1" && find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort ) |
    while read -r folder; do
      echo "<Directory Id=\"D$(key "$1$folder")\" Name=\"$folder\">"
      wix_files "$1$folder/"
      echo "</Directory>"
    done
}
# The texts in Russian. wixl keeps the database in the neutral code page, in which every
# Cyrillic string is stored empty: the database gets the Cyrillic code page (1251) and the texts
# are put in with msibuild once it has it.
product_name="Справочник по химии"
publisher="Разработчики chemref"
menu_name=$product_name
downgrade="Уже установлена более новая версия программы «$product_name»."
rm -rf "$out/msi"
mkdir -p "$out/msi"
: >"$out/msi/components"
wix_files "" >"$out/msi/files"
sed 's/^/      <ComponentRef Id="/; s/$/"\/>/' "$out/msi/components" >"$out/msi/refs"
cp "$build/packaging/windows/chemref.ico" "$out/msi/"
sed -e "/<!--files-->/{r $out/msi/files" -e 'd}' -e "/<!--components-->/{r $out/msi/refs" -e 'd}' \
    -e "s|\$(var.ProductName)|$product_name|; s|\$(var.Publisher)|$publisher|" \
    -e "s|\$(var.Downgrade)|$downgrade|; s|SourceFile=\"[^\"]*\"|SourceFile=\"../msi/chemref.ico\"|" \
    "$build/packaging/windows/chemref.wxs.in" >"$out/msi/chemref.wxs"
msi_file=$out/chemref-$version-x64.msi
package_code=$(guid "chemref package $version $(cd "$stage" && find . -type f | LC_ALL=C sort |
                                                   xargs sha256sum | sha256sum)")
moment=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
at_commit() { faketime -f "$moment" "$@"; }
rm -f "$msi_file"
# The sources of the files relative to the stage: wixl finds no file by an absolute path.
(cd "$stage" && at_commit wixl -a x64 -o "$msi_file" "$out/msi/chemref.wxs") \
  2>"$out/msi/wixl.log" || { cat "$out/msi/wixl.log" >&2; exit 1; }
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$out/msi/_ForceCodepage.idt"
quote() { printf '%s' "$1" | sed "s/'/''/g"; }
at_commit msibuild "$msi_file" -i "$out/msi/_ForceCodepage.idt"
for update in "Property:Value:Property:ProductName:$product_name" \
              "Property:Value:Property:Manufacturer:$publisher" \
              "Shortcut:Name:Shortcut:StartMenu:$menu_name"; do
  IFS=: read -r table column keycolumn keyvalue text <<EOF
$update
EOF
  at_commit msibuild "$msi_file" -q "UPDATE \`$table\` SET \`$column\` = '$(quote "$text")' WHERE \`$keycolumn\` = '$keyvalue'"
done
at_commit msibuild "$msi_file" -q "UPDATE \`LaunchCondition\` SET \`Description\` = '$(quote "$downgrade")'"
# The summary, which Explorer shows, in ASCII: libmsi writes it in UTF-8 whatever code page it
# names.
at_commit msibuild "$msi_file" -s "chemref $version" "chemref" "x64;1049" "{$package_code}"
# Nothing left empty: each text is where it belongs.
for check in "Property:$product_name" "Property:$publisher" "Shortcut:$menu_name" \
             "LaunchCondition:$downgrade"; do
  table=${check%%:*}
  msiinfo export "$msi_file" "$table" | grep -qF -- "${check#*:}" ||
    { say "the installer's $table lacks '${check#*:}'"; exit 1; }
done

# The checksums, as sha256sum writes and checks them; and the time the files were dated with,
# for a build that is to give the same bytes again.
(cd "$out" && sha256sum chemref.exe "$name.zip" "chemref-$version-x64.msi" >SHA256SUMS)
echo "$SOURCE_DATE_EPOCH" >"$out/source-date-epoch"

echo "chemref.exe: $exe"
echo "zip: $zip_file"
echo "msi: $msi_file"
echo "sums: $out/SHA256SUMS"
