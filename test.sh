#!/usr/bin/env bash
# Builds everything in Debug with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# tests; then builds the web version and tests it in headless Chromium. Installs what is missing
# first.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

build_dir=build-test
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON >/dev/null
cmake --build "$build_dir" --parallel
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"

# The fuzz targets (tests/fuzz), built with clang and libFuzzer in a folder of their own, each
# run 30 s from its corpus.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel --target fuzz_targets
ctest --test-dir build-fuzz --output-on-failure -j 3

# The browser build and its test in a real browser (tests/web/browser_test.mjs).
web/build.sh
tests/web/install.sh
node tests/web/browser_test.mjs build-web/site
# The site's server serves nothing outside its folder (the ctest skips this while Node is absent).
node tests/web/serve_test.mjs
