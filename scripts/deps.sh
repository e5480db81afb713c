#!/bin/sh
# Installs the Debian packages that a step needs and that are missing.
# Usage: scripts/deps.sh build|run|test|bench|shots|windows|wine ...
set -eu

# The toolkit's Russian catalogue is built into the program; fontconfig's headers, the X11
# protocol's (a window destroyed by another program) and D-Bus's (the accessibility bus asked
# before the toolkit's bridge joins it); the toolkit's SVG module, with which the build tool
# draws the large sizes of the Windows icon.
build="g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
       libfontconfig-dev libxcb1-dev libdbus-1-dev qt6-svg-dev"
# The program draws its captions in faces that show Latin and Cyrillic.
run="fonts-liberation2 fonts-dejavu-core"
# A real X server with a window manager and its command-line client, the reference data the
# descriptions are checked against, the model-based test library, the system-call trace, the
# memory checker, the locale sources that a KOI8-R locale is made from and fontconfig's tools
# (the start in other locales, a face of the user's own), the package checks, the screen
# reader's bus and binding, the screen reader itself with the voice and the PulseAudio client
# library that every desktop with sound has (speech-dispatcher chooses its output by it, and
# without a voice it speaks nothing at all, which would hide a stalled output), and the further
# faces that the fit of every text is tested in (tst_fontsets).
test="xvfb xauth openbox x11-utils xdotool wmctrl dbus bodr librapidcheck-dev strace valgrind binutils
      locales fontconfig
      file desktop-file-utils appstream lintian dpkg-dev at-spi2-core python3-pyatspi orca libpulse0
      speech-dispatcher-espeak-ng
      fonts-noto-core fonts-freefont-ttf"
# The benchmarks: the X server and window manager, the X11 watcher's extensions (damage for
# "first painted", XTest for the click), the session bus that every desktop has, the instruction
# counter, and the periodic table program that the start-up to the table is compared with.
bench="xvfb xauth openbox x11-utils xdotool libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev
       dbus valgrind gperiodic"
# The screenshots of docs/: the X server and window manager, the pointer driver, the picture tools.
shots="xvfb xauth openbox x11-utils xdotool imagemagick"
# The Windows program: the MinGW-w64 cross compiler, the host's Qt tools and CMake files that a
# cross-built Qt runs at build time (with the SVG module for the icon), dpkg-dev for `apt-get
# source` of Qt, the zip of the portable folder, and for the installer wixl, msitools' msibuild
# and msiinfo, and faketime, which gives the installer's summary the commit's date.
windows="g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools
         qt6-translations-l10n qt6-svg-dev dpkg-dev zip wixl msitools faketime"
# Its tests: Wine with its own faces, an X server with a window manager and a session bus, the
# pointer driver and the window manager's client, the picture tools for the screenshot, and the
# reader of the exe's headers and resources.
wine="wine wine64 fonts-wine xvfb xauth openbox x11-utils xdotool wmctrl dbus imagemagick
      python3-pefile"

wanted=""
for step in "$@"; do
  case "$step" in
    build) wanted="$wanted $build" ;;
    run) wanted="$wanted $run" ;;
    test) wanted="$wanted $test" ;;
    bench) wanted="$wanted $bench" ;;
    shots) wanted="$wanted $shots" ;;
    windows) wanted="$wanted $windows" ;;
    wine) wanted="$wanted $wine" ;;
    *) echo "deps.sh: unknown step $step" >&2; exit 2 ;;
  esac
done

missing=""
for package in $wanted; do
  if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
    missing="$missing $package"
  fi
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
