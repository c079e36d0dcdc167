#!/usr/bin/env bash
# Builds the C libraries the game links (SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer,
# Box2D) for WebAssembly from their Debian source packages, once, into build/web-libs/.
# Emscripten's own ports download at build time; these come from the Debian archive instead.
# Usage: web/libs.sh   (prints the install prefix on its last line)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=$root/build/web-libs
prefix=$cache/prefix
stamp=$prefix/.built
# A changed recipe (this file) builds the libraries again.
recipe=$(sha256sum "$0" | cut -c1-16)
if [[ -f $stamp && $(cat "$stamp") == "$recipe" ]]; then
  echo "$prefix"
  exit 0
fi
jobs=$(nproc)
src=$cache/src
rm -rf "$cache"
mkdir -p "$src" "$prefix"

# The source packages, unpacked with Debian's patches applied.
(
  cd "$src"
  apt-get source -qq libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d >/dev/null 2>&1 || {
    echo "web/libs.sh: apt-get source failed: the archive's deb-src lines are needed (tools/web.sh adds them as root)" >&2
    exit 1
  }
)

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=

build() { # name dir cmake-args...
  local name=$1 dir=$2
  shift 2
  echo "Building $name for the browser..." >&2
  emcmake cmake -S "$dir" -B "$cache/obj/$name" "${common[@]}" "$@" >"$cache/$name.log" 2>&1 &&
    cmake --build "$cache/obj/$name" -j"$jobs" >>"$cache/$name.log" 2>&1 &&
    cmake --install "$cache/obj/$name" >>"$cache/$name.log" 2>&1 || {
    tail -30 "$cache/$name.log" >&2
    echo "web/libs.sh: building $name failed (log: $cache/$name.log)" >&2
    exit 1
  }
}

build SDL2 "$src"/libsdl2-2.* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build freetype "$src"/freetype-2.* -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build SDL2_image "$src"/libsdl2-image-2.* -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
build SDL2_ttf "$src"/libsdl2-ttf-2.* -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF
# The game hands the mixer raw samples it synthesized: no decoders are needed.
build SDL2_mixer "$src"/libsdl2-mixer-2.* -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
build box2d "$src"/box2d-2.* -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# nlohmann-json is headers only: the host's copy (nlohmann-json3-dev) serves the browser build too.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
# The game's build asks pkg-config for the SDL libraries; their CMake builds write no .pc file.
for lib in SDL2_image SDL2_ttf SDL2_mixer; do
  requires=sdl2
  [[ $lib == SDL2_ttf ]] && requires="sdl2 freetype2"
  cat >"$prefix/lib/pkgconfig/$lib.pc" <<PC
prefix=$prefix
Name: $lib
Description: $lib for the browser
Version: 2
Requires: $requires
Libs: -L\${prefix}/lib -l$lib
Cflags: -I\${prefix}/include/SDL2
PC
done
echo "$recipe" >"$stamp"
echo "$prefix"
