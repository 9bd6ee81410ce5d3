#!/usr/bin/env bash
# The test command: installs what is missing, builds, replays the fuzz corpora and runs every
# test headless. Tests that need the real credential store run in a private keyring session.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh

export CCACHE_BASEDIR="$root"
# Lets a second checkout reuse the compiler cache (debug info would otherwise pin the folder).
export CCACHE_NOHASHDIR=1
# Precompiled headers: the compiler cache may reuse results built against them.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"

# Fuzz targets: built with clang's libFuzzer and the address sanitizer; each replays its seed
# corpus and then fuzzes for a short, bounded time.
if compgen -G "fuzz/*/CMakeLists.txt" >/dev/null; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  scripts/fuzz.sh build/fuzz "${QUILLET_FUZZ_SECONDS:-20}"
fi

ctest --preset dev -j "$jobs"
