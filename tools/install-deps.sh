#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent and quiet when all is
# there; uses apt-get as root, or through sudo otherwise.
#   --web   also what the browser build and its test need (web/build.sh, tests/web/)
set -euo pipefail

PACKAGES=(
  build-essential
  cmake
  ninja-build
  pkg-config
  nlohmann-json3-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libsdl2-dev
  libsdl2-image-dev
  libsdl2-ttf-dev
  libsdl2-mixer-dev
  libvorbis-dev
  fonts-unifont
  # The fuzz build (tests/fuzz): clang, and libFuzzer with the sanitizer runtimes.
  clang
  libclang-rt-dev
)

if [ "${1:-}" = "--web" ]; then
  # emcc and its clang; Debian's sources are unpacked with dpkg-source; the font subset;
  # a real browser for the page's test.
  PACKAGES+=(emscripten dpkg-dev python3-fonttools chromium)
  # The browser test's driver comes from npm; a machine without Node's npm gets Debian's.
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/tmp/orvane-apt.log 2>&1; then
  # A fresh machine may have no package lists yet.
  "${as_root[@]}" apt-get update -q >/tmp/orvane-apt.log 2>&1
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >>/tmp/orvane-apt.log 2>&1 || {
    cat /tmp/orvane-apt.log >&2
    exit 1
  }
fi
