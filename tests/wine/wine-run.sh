#!/bin/sh
# Runs a Windows program under Wine, as on a Windows machine with nothing installed, and exits
# with the program's status. Also the emulator through which CTest runs the cross-built tests.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   WINEPREFIX  the Windows to run in: a folder made for it on first use (by this script or
#               make-prefix below). Unset: a new one for this run only, removed afterwards.
# Needs an X server (DISPLAY) for programs that open windows.
set -u
export WINEDEBUG=-all
# No .NET and no Internet Explorer: Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# Makes a new Windows in $WINEPREFIX: Wine's own faces in its font folder (Debian's Wine does
# not load them from where fonts-wine puts them) and no crash dialog waiting for a click.
make_prefix() {
  wine wineboot --init >/dev/null 2>&1 || { echo "wine-run.sh: wineboot failed" >&2; return 1; }
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1
  wineserver --wait
}

if [ "${1:-}" = --make-prefix ]; then
  : "${WINEPREFIX:?wine-run.sh --make-prefix needs WINEPREFIX}"
  rm -rf "$WINEPREFIX"
  make_prefix
  exit
fi

temporary=""
if [ -z "${WINEPREFIX:-}" ]; then
  temporary=$(mktemp -d "${TMPDIR:-/tmp}/chemref-wine.XXXXXX")
  export WINEPREFIX="$temporary/prefix"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  make_prefix || exit 1
fi

wine "$@"
status=$?
if [ -n "$temporary" ]; then
  wineserver --kill 2>/dev/null
  rm -rf "$temporary"
fi
exit $status
