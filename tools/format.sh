#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format (.clang-format at the top).
# --check changes nothing and fails, listing the files, when any file differs.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--check" ]]; then
  bad=()
  for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if ((${#bad[@]} > 0)); then
    echo "These files differ from clang-format (run tools/format.sh):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "Formatting: all ${#files[@]} files match clang-format."
else
  clang-format -i "${files[@]}"
fi
