#!/usr/bin/env bash
# Builds the project and runs every test. Optional argument: the CMake preset
# (release by default; debug-asan builds with AddressSanitizer and UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
