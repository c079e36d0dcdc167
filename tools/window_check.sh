#!/usr/bin/env bash
# Runs the widgets test scene in a real window on a virtual display (Xvfb) for a number of
# frames and prints the window's own report: frames per second and frame time.
# Usage: tools/window_check.sh [build dir] [frames] [WIDTHxHEIGHT]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
frames=${2:-600}
size=${3:-1280x720}
exe="$build/vortelan"
[[ -x "$exe" ]] || { echo "No $exe: build first (tools/test.sh)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)" >&2; exit 1; }
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 ${size}x24" \
  "$exe" --scene widgets --frames "$frames" --size "$size" 2>&1 | grep -E "frames in|renderer"
