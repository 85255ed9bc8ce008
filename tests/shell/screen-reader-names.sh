#!/bin/sh
# Starts the program on an X display of its own with the desktop's
# accessibility bus, as a screen reader finds it, and has
# screen_reader_names.py ask it for the names of its controls.
# Usage: screen-reader-names.sh PROGRAM
set -e
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
home=$(mktemp -d)
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/share"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$home/Documents"
exec 3>"$home/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$home/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$home/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- sh -c '"$1" >"$3/program.log" 2>&1 & program=$!
  /usr/bin/python3 "$2/screen_reader_names.py"; status=$?
  kill $program; exit $status' names "$program" "$here" "$home" 2>/dev/null
