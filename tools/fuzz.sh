#!/usr/bin/env bash
# Runs one fuzz target of tests/fuzz for a while, from its checked-in corpus.
#   tools/fuzz.sh TARGET [SECONDS]   TARGET: fuzz_save_file, fuzz_run_state or fuzz_sections
# Builds the fuzz build (build-fuzz, clang) first. New inputs go to build-fuzz/corpus/TARGET;
# a crash, a hang or a failed check is written to build-fuzz/artifacts/TARGET/ and ends the run
# with a non-zero status. Copy such a file into tests/fuzz/corpus/TARGET/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: tools/fuzz.sh TARGET [SECONDS]}
seconds=${2:-300}
case "$target" in
  fuzz_save_file | fuzz_run_state | fuzz_sections) ;;
  *) echo "fuzz.sh: unknown target $target" >&2; exit 2 ;;
esac

build_dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON >/dev/null
cmake --build "$build_dir" --parallel --target "$target"

mkdir -p "$build_dir/corpus/$target" "$build_dir/artifacts/$target"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -dict=tests/fuzz/save.dict -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$target/" \
  "$build_dir/corpus/$target" "tests/fuzz/corpus/$target"
