#!/usr/bin/env bash
# The run command: installs what is missing, builds the client and starts it against a seeded
# demo backend in the same process (throw-away data; your Documents folder and your stored
# credentials are never touched). Extra arguments go to quillet.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target quillet

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run-demo: no display found. Run this from a desktop session, or under a virtual display:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x900x24' scripts/run-demo.sh" >&2
  exit 1
fi

echo "run-demo: the demo accounts and the verification codes appear below."
exec build/dev/src/quillet --demo "$@"
