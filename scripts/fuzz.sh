#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build for a bounded time each.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shopt -s nullglob
targets=(build-sanitize/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets built"; exit 0
fi
for t in "${targets[@]}"; do
  name=$(basename "$t")
  corpus=build-sanitize/fuzz-corpus/$name
  mkdir -p "$corpus"
  seeds=tests/fuzz/seeds/${name#fuzz_}
  # The tables the build writes join the hand-written seeds of their reader.
  case $name in
    fuzz_character_table) built=build-sanitize/data/stage/data/game/file/character.txt ;;
    *) built= ;;
  esac
  [ -n "$built" ] && [ -f "$built" ] && cp "$built" "$corpus/built-$(basename "$built")"
  echo "== $name (${seconds}s)"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="build-sanitize/fuzz-corpus/$name-" "${args[@]}" 2>&1 | tail -n 3
done
