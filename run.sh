#!/usr/bin/env bash
# Builds the game (Release) and starts it. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

build_dir=build
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --parallel

echo "The battle rules and tables are built, but the game has no window yet: it cannot be started."
exit 1
