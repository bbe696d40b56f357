#!/bin/sh
# Runs a command inside a private D-Bus session with its own unlocked GNOME keyring (empty
# password), whose files live in a temporary folder: the user's own keyring is never touched.
# The keyring daemon ends with the session's bus.
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch"
dbus-run-session -- sh -c '
  echo | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"' sh "$@"
