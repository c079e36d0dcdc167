#!/usr/bin/env bash
# Builds the fuzz preset and runs the save-file decoder fuzzer for SECONDS (default 60),
# starting from the seed saves in fuzz/corpus/. A crash leaves its input in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target nrbf_fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work"/
build/fuzz/fuzz/nrbf_fuzz -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/ "$work"
