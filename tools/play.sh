#!/usr/bin/env bash
# Builds the game and starts it: in a window where there is a display,
# otherwise as one headless demo flight.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/release/vortelan "$@"
fi
echo "No display found: running one headless demo flight."
echo "(Start build/release/vortelan from a desktop session to play in a window.)"
exec build/release/vortelan --headless --demo --skill perfect "$@"
