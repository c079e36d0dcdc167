#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, .js, .wasm, .data) and serves it
# on a local port. Options: --no-serve only builds; --port N serves on N (8080 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
while (($#)); do
  case $1 in
  --no-serve) serve=0 ;;
  --port) port=$2; shift ;;
  *) echo "usage: tools/web.sh [--no-serve] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
tools/setup.sh
tools/setup.sh tools/web-deps.txt
command -v npm >/dev/null || tools/setup.sh <(echo npm)
web/sources.sh
prefix=$(web/libs.sh | tail -1)

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
# Emscripten's JavaScript tools use Debian's node modules (node-acorn), wherever node.js came from.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build/web-obj -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= >/dev/null
cmake --build build/web-obj -j"$(nproc)"
mkdir -p build/web
cp build/web-obj/index.html build/web-obj/index.js build/web-obj/index.wasm build/web-obj/index.data build/web/
echo "Built build/web/ ($(du -cb build/web/index.* | tail -1 | cut -f1) bytes)."
if ((serve)); then
  echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)."
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
