#!/usr/bin/env bash
# run.sh BUILD_DIR SECONDS: runs every fuzz target of BUILD_DIR for SECONDS
# on its corpus (fuzz/corpus/<target>, read only: new finds go to a scratch
# directory). Fails on the first crash, leak, sanitizer report or hang.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1"
seconds="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in datafile index sources keys; do
  mkdir -p "$scratch/$target"
  echo "fuzz_$target: ${seconds}s"
  (cd "$scratch" && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$build/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$scratch/$target" "$here/corpus/$target" 2>"$scratch/$target.log") || {
    tail -50 "$scratch/$target.log" >&2
    exit 1
  }
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::new_units_added)' "$scratch/$target.log" || true
done
