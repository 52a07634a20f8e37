#!/usr/bin/env bash
# Builds the static wasm libraries the web build links (SDL2, freetype, SDL2_ttf, SDL2_image,
# SDL2_mixer) from Debian's own source packages, plus nlohmann-json's headers, into a cache
# folder outside the checkout. A finished cache is reused as it stands; a half-built one is
# rebuilt from the library that failed.
#
# Usage: web/build-deps.sh            prints the prefix folder on its last line
# The cache lies in $ORVANE_WEB_CACHE, or ~/.cache/orvane-web.
set -euo pipefail

cache="${ORVANE_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/orvane-web}"
prefix="$cache/prefix"
# Bump when the recipe below changes: every library is then built again.
recipe=3
stamp="$prefix/.orvane-deps-$recipe"

if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

# emcc needs Debian's node modules (acorn) whichever node is first on PATH.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$cache/src" "$cache/build" "$prefix"

# --- Sources: a private apt set-up with deb-src lines; the system's apt stays untouched ----
fetch_sources() {
  local apt_dir="$cache/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
  # The machine's archives, as deb-src: deb822 stanzas (*.sources) keep their URIs, Suites,
  # Components and Signed-By; one-line entries (sources.list, *.list) turn "deb" into "deb-src".
  rm -f "$apt_dir/sources.list.d/"*
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
         { out = "Types: deb-src"; deb = 0; enabled = 1
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^Types:([ \t]+[^ \t]+)*[ \t]+deb([ \t]|$)/) deb = 1
             if ($i ~ /^Enabled:[ \t]*no/) enabled = 0
             if ($i ~ /^(URIs|Suites|Components|Signed-By):/) out = out "\n" $i
           }
           if (deb && enabled) print out "\n" }' "$file" >>"$apt_dir/sources.list.d/orvane-src.sources"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$file" >>"$apt_dir/sources.list.d/orvane-src.list"
  done
  if [ ! -s "$apt_dir/sources.list.d/orvane-src.sources" ] && [ ! -s "$apt_dir/sources.list.d/orvane-src.list" ]; then
    echo "build-deps: no Debian archive found in /etc/apt; cannot fetch the library sources" >&2
    exit 1
  fi
  cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir";
Dir::Cache::archives "$apt_dir/archives";
CONF
  export APT_CONFIG="$apt_dir/apt.conf"
  if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
    echo "build-deps: reading Debian's source lists" >&2
    # One archive without sources (the security suite may have none) does not matter: the
    # main suite's sources serve. Only no source list at all is an error.
    apt-get update -q >"$cache/apt-update.log" 2>&1 || true
    if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
      cat "$cache/apt-update.log" >&2
      echo "build-deps: no source lists could be read" >&2
      exit 1
    fi
  fi
  local package
  for package in libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype; do
    if ! ls -d "$cache/src/$package"-[0-9]*/ >/dev/null 2>&1; then
      echo "build-deps: fetching and unpacking the source of $package" >&2
      (cd "$cache/src" && apt-get source -q "$package" >>"$cache/apt-source.log" 2>&1) ||
        { cat "$cache/apt-source.log" >&2; exit 1; }
    fi
  done
  unset APT_CONFIG
}

# The unpacked source folder of a package, by its upstream folder name's start.
source_dir() {
  local found
  found=$(ls -d "$cache/src/$1"-[0-9]*/ 2>/dev/null | head -n 1)
  if [ -z "$found" ]; then
    echo "build-deps: no source folder $cache/src/$1-*" >&2
    exit 1
  fi
  echo "${found%/}"
}

# Configures, builds and installs one library unless its own stamp is there.
build_one() {
  local name=$1 src=$2
  shift 2
  [ -f "$prefix/.built-$recipe-$name" ] && return 0
  echo "build-deps: building $name for wasm" >&2
  local build="$cache/build/$name"
  rm -rf "$build"
  emcmake cmake -G Ninja -S "$src" -B "$build" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$name.log" 2>&1 &&
    cmake --build "$build" --parallel >>"$cache/build/$name.log" 2>&1 &&
    cmake --install "$build" >>"$cache/build/$name.log" 2>&1 || {
      tail -n 60 "$cache/build/$name.log" >&2
      echo "build-deps: $name failed; its log: $cache/build/$name.log" >&2
      exit 1
    }
  touch "$prefix/.built-$recipe-$name"
}

fetch_sources

build_one sdl2 "$(source_dir libsdl2)" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build_one freetype "$(source_dir freetype)" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_one sdl2_ttf "$(source_dir libsdl2-ttf)" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build_one sdl2_image "$(source_dir libsdl2-image)" \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
# The installed config still asks for libjpeg and libpng with the stb back end.
image_config=$(find "$prefix" -name SDL2_imageConfig.cmake | head -n 1)
if [ -n "$image_config" ] && ! grep -q "AND NOT SDL2IMAGE_BACKEND_STB" "$image_config"; then
  sed -i -E 's/^if\(SDL2IMAGE_(JPG|PNG) AND /if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND /' "$image_config"
fi
build_one sdl2_mixer "$(source_dir libsdl2-mixer)" \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_CMD=OFF

# nlohmann-json is header-only: Debian's headers and CMake config serve as they are.
if [ ! -f "$prefix/.built-$recipe-json" ]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  touch "$prefix/.built-$recipe-json"
fi

touch "$stamp"
echo "$prefix"
