#!/bin/sh
# The Windows files are the same bytes when built again from the same source: in another folder,
# later, with another umask, by scripts/build-windows.sh with the commit's time. Compares the
# exe, the zip and the installer of the suite's build with those of a second build.
# Usage: check-windows-reproducible.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
first=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/chemref-again.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
fail() {
  printf 'FAIL: %s\n' "$*"
  exit 1
}

# The source as it stands, committed or not, in a folder of another name and depth.
mkdir -p "$work/another/place"
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
   xargs -0 tar -cf - --no-recursion) | (cd "$work/another/place" && tar -xf -) ||
  fail "could not copy the source"
# The time the first build dated its files with (the commit's, from git, when it was made); the
# copy has no history.
epoch=$(cat "$first/source-date-epoch" 2>/dev/null) || fail "the first build has no source-date-epoch"
[ "$epoch" = "$(git -C "$src" log -1 --format=%ct 2>/dev/null)" ] ||
  echo "note: the first build was made before the last commit (dated $epoch)"
# The toolkit the first build was made with, from its cache: the test's session has a home of
# its own, whose empty cache would have the second build make the toolkit again.
toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$first/CMakeCache.txt")
case $toolchain in
  */qt-windows/*) CHEMREF_CACHE=${toolchain%%/qt-windows/*}; export CHEMREF_CACHE ;;
esac
start=$(date +%s)
(cd "$work/another/place" && umask 077 &&
   SOURCE_DATE_EPOCH=$epoch scripts/build-windows.sh --build-dir "$work/build") \
  >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "the second build failed"; }
echo "second build: $(($(date +%s) - start)) s"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/CMakeCache.txt")
status=0
for file in chemref.exe "chemref-$version-windows-x64.zip" "chemref-$version-x64.msi" SHA256SUMS; do
  [ -f "$first/$file" ] || fail "the first build has no $file"
  if cmp -s "$first/$file" "$work/build/$file"; then
    echo "same: $file $(sha256sum <"$first/$file" | cut -c1-64)"
  else
    echo "DIFFERENT: $file ($(cmp -l "$first/$file" "$work/build/$file" 2>&1 | wc -l) bytes)"
    cmp -l "$first/$file" "$work/build/$file" 2>&1 | head -n 5
    status=1
  fi
done
[ "$status" -eq 0 ] || fail "a second build gave other bytes"
echo "ok: the same bytes from a second build"
