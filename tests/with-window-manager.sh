#!/bin/sh
# Runs one test program on the X server of xvfb-run with openbox managing its windows, so that
# activation and stacking behave as on a desktop, inside a session bus of its own as every desktop
# session has (without one, the toolkit's accessibility bridge autolaunches a bus daemon that
# outlives the program).
#
# The session owns its settings: a home of its own (HOME and the XDG folders, empty), so that
# neither the bus, the services it starts (the accessibility bus), the window manager nor the
# program reads the user's own settings; and openbox reads the system's configuration, copied,
# never ~/.config/openbox/rc.xml, where a setting such as focusNew "no" would keep new windows
# from being activated.
if [ -z "${CHEMREF_SESSION_HOME:-}" ]; then
  session=$(mktemp -d "${TMPDIR:-/tmp}/chemref-session.XXXXXX") || exit 1
  mkdir -p "$session/home" "$session/config" "$session/data" "$session/cache" "$session/runtime"
  chmod 700 "$session/runtime"
  cp /etc/xdg/openbox/rc.xml "$session/openbox-rc.xml" || exit 1
  status=0
  env HOME="$session/home" XDG_CONFIG_HOME="$session/config" XDG_DATA_HOME="$session/data" \
      XDG_CACHE_HOME="$session/cache" XDG_RUNTIME_DIR="$session/runtime" \
      CHEMREF_SESSION_HOME="$session" DBUS_SESSION_BUS_ADDRESS= \
      "$0" "$@" || status=$?
  rm -rf "$session"
  exit $status
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null 2>&1; then
  exec dbus-run-session -- "$0" "$@"
fi
openbox --config-file "$CHEMREF_SESSION_HOME/openbox-rc.xml" >/dev/null 2>&1 &
wm=$!
# Wait until the window manager has taken the screen.
i=0
while [ $i -lt 100 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  sleep 0.05
  i=$((i + 1))
done
"$@"
status=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $status
