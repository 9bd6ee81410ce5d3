#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with a freshly unlocked gnome-keyring, so that
# tests use the real credential store without touching the user's own keyring.
#   scripts/with-keyring.sh COMMAND [ARGS...]
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

if [ -z "${QUILLET_IN_KEYRING:-}" ]; then
  home=$(mktemp -d "${TMPDIR:-/tmp}/quillet-keyring-XXXXXX")
  trap 'rm -rf "$home"' EXIT
  export QUILLET_IN_KEYRING=1
  # Keyring files and runtime sockets stay in the private folder.
  export XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config"
  mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  dbus-run-session -- "$0" "$@"
  exit $?
fi

# Inside the private session: create and unlock the login keyring with a throwaway password.
eval "$(printf 'quillet-test-keyring' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)" || true
eval "$(gnome-keyring-daemon --start --components=secrets 2>/dev/null)" || true
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
exec "$@"
