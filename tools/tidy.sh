#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the top) over the C++ sources of the game, its tests and its
# benchmarks, with the compile commands of the "clang" preset, and fails on any warning.
# Optional arguments: path patterns (regular expressions) to check only some files, e.g.
#   tools/tidy.sh game/chicken
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset clang >/dev/null # writes build/clang/compile_commands.json
if (($# == 0)); then
  set -- '(app|engine|game|tests|bench)/'
fi
patterns=()
for p in "$@"; do
  patterns+=("$(pwd)/$p")
done
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p build/clang -j "$(nproc)" -quiet "${patterns[@]}" >"$log" 2>&1 || status=$?
# Each header's findings show once per file that includes it: list them once.
findings=$(sed -E 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error): ' | sort -u || true)
if [[ -n "$findings" || $status -ne 0 ]]; then
  if [[ -n "$findings" ]]; then
    echo "$findings" >&2
    echo "clang-tidy: $(wc -l <<<"$findings") findings." >&2
  else
    sed -E 's/\x1b\[[0-9;]*m//g' "$log" | tail -40 >&2
  fi
  exit 1
fi
echo "clang-tidy: no findings."
