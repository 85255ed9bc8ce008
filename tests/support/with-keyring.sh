#!/bin/sh
# Runs a test program with a desktop keyring of its own: a private D-Bus
# session and an unlocked GNOME keyring in a throwaway home, so that no test
# touches the keyring of the user who runs it.
set -e
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QVN_TEST_KEYRING=1
dbus-run-session -- sh -c 'printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' \
  keyring "$@"
