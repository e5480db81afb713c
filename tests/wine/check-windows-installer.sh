#!/bin/sh
# The installer as an administrator uses it, in a Windows of its own: a silent install for all
# users puts the program into Program Files\chemref, the shortcut «Справочник по химии» into the
# Start menu and the entry into "Apps and features" (name, version, publisher, icon); the
# installed program runs the pupil's tour; a silent removal leaves nothing of it in Program
# Files, the Start menu or the uninstall keys, and nothing else that the install added.
# Usage: check-windows-installer.sh CHEMREF.MSI VERSION   (inside xvfb-run and with-window-manager.sh)
set -u
msi=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/chemref-installer.XXXXXX")
export WINEPREFIX="$work/prefix"
cleanup() {
  wineserver --kill 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() {
  printf 'FAIL: %s\n' "$*"
  exit 1
}
[ -f "$msi" ] || fail "no installer at $msi"

"$here/wine-run.sh" --make-prefix || fail "no Wine prefix"
drive=$WINEPREFIX/drive_c
program=$drive/Program\ Files/chemref
menu_all="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
# Works around Wine 8: its msi resolves ProgramMenuFolder to the user's Start menu even for a
# per-machine install (ALLUSERS=1), where Windows takes the all-users one. When the shortcut
# shows up in the all-users menu under Wine, the second place can go.
menu_user=$(echo "$drive"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs)
shortcut_name="Справочник по химии.lnk"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# What a removal must give back: the files of the parts of Windows that programs install into,
# the installer's cache, and the uninstall keys.
state() {
  wineserver --wait
  # Windows Installer's own cache folder stays; what it holds of the program must go.
  (cd "$drive" && { find "Program Files" "Program Files (x86)" ProgramData users \
                         -path 'users/*/Temp' -prune -o -print
                    find windows/Installer -mindepth 1; } 2>/dev/null | LC_ALL=C sort)
  "$here/wine-run.sh" reg query "$uninstall" 2>/dev/null | tr -d '\r' | LC_ALL=C sort
}
# A value of a registry key, from its export (UTF-16, so that Cyrillic survives).
value() {
  rm -f "$work/key.reg"
  "$here/wine-run.sh" reg export "$1" 'Z:'"$(echo "$work/key.reg" | tr / '\\')" /y \
    >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' |
    sed -n "s/^\"$2\"=\"\\(.*\\)\"\$/\\1/p"
}
msi_windows=$(winepath -w "$msi" 2>/dev/null)
state >"$work/before"

"$here/wine-run.sh" msiexec /i "$msi_windows" /qn
status=$?
[ "$status" -eq 0 ] || fail "the silent install ended with status $status"
for file in chemref.exe README-ru.txt LICENSE.txt licenses/Qt/LGPL-3.0-only.txt \
            licenses/MinGW-w64/copyright.txt licenses/GCC/copyright.txt; do
  [ -f "$program/$file" ] || fail "not installed: Program Files\\chemref\\$file"
done
grep -q winpthreads "$program/licenses/MinGW-w64/copyright.txt" ||
  fail "the MinGW-w64 notice does not name winpthreads"
printf '%s\n' 'ok: the files in Program Files\chemref'
shortcut=""
for menu in "$menu_all" "$menu_user"; do
  [ -f "$menu/$shortcut_name" ] && shortcut="$menu/$shortcut_name" && break
done
[ -n "$shortcut" ] || fail "no shortcut 'Справочник по химии' in the Start menu: $(
  ls "$menu_all" "$menu_user" 2>&1)"
echo "ok: the Start menu's shortcut «Справочник по химии»"

key=$("$here/wine-run.sh" reg query "$uninstall" 2>/dev/null | tr -d '\r' |
      while read -r entry; do
        [ -n "$entry" ] || continue
        [ "$(value "$entry" DisplayName)" = "Справочник по химии" ] && echo "$entry"
      done | head -n 1)
[ -n "$key" ] || fail "no uninstall entry named 'Справочник по химии'"
[ "$(value "$key" DisplayVersion)" = "$version" ] || fail "uninstall entry: version '$(value "$key" DisplayVersion)'"
[ "$(value "$key" Publisher)" = "Разработчики chemref" ] || fail "uninstall entry: publisher '$(value "$key" Publisher)'"
# "Apps and features" shows a Windows Installer product with the icon of its registration
# (ProductIcon), under the product code packed as Windows Installer packs it.
packed=$(echo "${key##*\\}" | tr -d '{}-' | awk '{
  r = ""
  for (i = 8; i >= 1; i--) r = r substr($0, i, 1)
  for (i = 12; i >= 9; i--) r = r substr($0, i, 1)
  for (i = 16; i >= 13; i--) r = r substr($0, i, 1)
  for (i = 17; i <= 31; i += 2) r = r substr($0, i + 1, 1) substr($0, i, 1)
  print r }')
icon=$(value "HKLM\\Software\\Classes\\Installer\\Products\\$packed" ProductIcon | sed 's/\\\\/\\/g')
[ -n "$icon" ] || fail "uninstall entry: no icon registered for product $packed"
icon_file=$(winepath -u "$icon" 2>/dev/null)
[ "$(head -c 4 "$icon_file" 2>/dev/null | od -An -tx1 | tr -d ' ')" = 00000100 ] ||
  fail "uninstall entry: the icon $icon is not an icon file"
echo "ok: the uninstall entry (name, version $version, publisher, icon)"

CHEMREF_WINEPREFIX=$WINEPREFIX "$here/check-windows-tour.sh" "$program/chemref.exe" ||
  fail "the installed program's tour"
echo "ok: the installed program runs the tour"

"$here/wine-run.sh" msiexec /x "$msi_windows" /qn
status=$?
[ "$status" -eq 0 ] || fail "the silent removal ended with status $status"
state >"$work/after"
[ ! -e "$program" ] || fail "Program Files\\chemref is still there"
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
if ! diff "$work/before" "$work/after" >"$work/left"; then
  fail "the removal left something behind: $(cat "$work/left")"
fi
echo "ok: the silent removal left nothing behind"
