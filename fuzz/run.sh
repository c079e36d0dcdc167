#!/usr/bin/env bash
# Builds the fuzz preset and runs each reader of outside files under libFuzzer, SECONDS in all
# (default 60), shared evenly between the targets, each from its seed folders (seedDirs below).
# A crash leaves its input in build/fuzz/<target>-crash-*.
# Usage: fuzz/run.sh [SECONDS] [TARGET...]     (targets: all of them by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))

# The longest input of each: a save is read up to the reader's own cap of 1 MiB; the text
# files' seeds are a few kilobytes (a world's stretch file some 25 KB).
declare -A maxLen=(
  [nrbf_fuzz]=1048576
  [replay_fuzz]=16384
  [world_fuzz]=65536
  [settings_fuzz]=4096
  [recipe_fuzz]=8192
  [profile_fuzz]=8192
)
# The folders each starts from (the files directly in them).
declare -A seedDirs=(
  [nrbf_fuzz]="fuzz/corpus fuzz/corpus/nrbf"
  [replay_fuzz]="fuzz/corpus/replay"
  [world_fuzz]="fuzz/corpus/world"
  [settings_fuzz]="fuzz/corpus/settings"
  [recipe_fuzz]="fuzz/corpus/recipe"
  [profile_fuzz]="fuzz/corpus/profile"
)
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(nrbf_fuzz replay_fuzz world_fuzz settings_fuzz recipe_fuzz profile_fuzz)
fi
each=$((seconds / ${#targets[@]}))
each=$((each > 0 ? each : 1))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  [[ -n "${maxLen[$t]:-}" ]] || { echo "fuzz/run.sh: no target called $t" >&2; exit 2; }
  corpus="$work/$t"
  mkdir -p "$corpus"
  for seeds in ${seedDirs[$t]}; do
    if [[ -d "$seeds" ]]; then
      find "$seeds" -maxdepth 1 -type f -exec cp {} "$corpus"/ \;
    fi
  done
  echo "== $t: $each s, inputs up to ${maxLen[$t]} bytes"
  "build/fuzz/fuzz/$t" -max_total_time="$each" -max_len="${maxLen[$t]}" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/$t-" "$corpus"
done
