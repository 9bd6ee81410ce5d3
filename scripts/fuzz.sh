#!/usr/bin/env bash
# Replays each fuzz target's seed corpus, then fuzzes it for a bounded time.
#   scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/fuzz}
seconds=${2:-20}
for dir in fuzz/*/; do
  name=$(basename "$dir")
  bin="$build/fuzz/$name/fuzz_$name"
  [ -x "$bin" ] || continue
  corpus="$dir/corpus"
  work=$(mktemp -d)
  echo "fuzz $name: replaying $(ls "$corpus" 2>/dev/null | wc -l) seeds"
  "$bin" -runs=0 "$corpus" >/dev/null 2>"$work/replay.log" || { cat "$work/replay.log"; exit 1; }
  "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 \
    "$work" "$corpus" >/dev/null 2>"$work/fuzz.log" || { tail -50 "$work/fuzz.log"; exit 1; }
  grep -E 'stat::number_of_executed_units' "$work/fuzz.log" | sed "s/^/fuzz $name: /"
  rm -rf "$work"
done
