#!/usr/bin/env bash
# The browser test: builds the page (tools/web.sh --no-serve), installs the test's one npm
# package into build/web-node/ and plays the page in headless Chromium. The golden replay must
# give the hash the desktop build gives (build/release/vortelan, when it is built).
# Optional argument: a folder for the test's screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web.sh --no-serve
node_dir=build/web-node
if ! cmp -s web/test/package-lock.json "$node_dir/package-lock.json"; then
  mkdir -p "$node_dir"
  cp web/test/package.json web/test/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
replay=tests/data/golden_flight.replay
hash_args=()
if [[ -x build/release/vortelan ]]; then
  hash=$(build/release/vortelan --headless --replay "$replay" --json 2>/dev/null | sed -n 's/.*"trajectoryHash":"\([0-9a-f]*\)".*/\1/p')
  [[ -n $hash ]] && hash_args=(--desktop-hash "$hash")
fi
shots_args=()
if (($#)); then
  mkdir -p "$1"
  shots_args=(--shots "$1")
fi
NODE_PATH=$PWD/$node_dir/node_modules node web/test/browser_test.js --web build/web --replay "$replay" \
  "${hash_args[@]}" "${shots_args[@]}"
