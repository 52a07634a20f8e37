#!/usr/bin/env bash
# Builds the game (Release) and starts it. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

build_dir=build
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel --target orvane_mini

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); the game needs a desktop to open its window." >&2
  exit 1
fi
exec "$build_dir/app/orvane_mini" "$@"
