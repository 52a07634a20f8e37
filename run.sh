#!/usr/bin/env bash
# Builds the game (Release) and starts it. Installs what is missing first.
#   ./run.sh --web   builds the browser version instead and serves it on 127.0.0.1
#                    (port 8080, or $ORVANE_WEB_PORT); open the address it prints.
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "--web" ]; then
  web/build.sh
  exec node web/serve.mjs build-web/site "${ORVANE_WEB_PORT:-8080}"
fi

tools/install-deps.sh

build_dir=build
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel --target orvane_mini

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); the game needs a desktop to open its window." >&2
  exit 1
fi
exec "$build_dir/app/orvane_mini" "$@"
