#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-test/ (benchmarks too, so they keep building; they are run by hand)
# and runs all tests, then builds the fuzz targets with clang into
# build-fuzz/ and runs each for a few seconds from its seed corpus
# (SITELARKS_FUZZ_SECONDS, 4 by default; 0 leaves them out). Exits non-zero
# on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

bash scripts/install-deps.sh

BUILD=${SITELARKS_TEST_BUILD_DIR:-build-test}
cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSITELARKS_SANITIZE=ON \
  -DSITELARKS_BUILD_BENCH=ON
JOBS=${SITELARKS_JOBS:-$(nproc)}
cmake --build "$BUILD" --parallel "$JOBS"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

ctest --test-dir "$BUILD" --output-on-failure --parallel "$JOBS"

# Every parser under the fuzzer for a moment, from its committed seeds and the
# regression inputs of earlier faults; a fixed seed keeps the runs alike.
FUZZ_SECONDS=${SITELARKS_FUZZ_SECONDS:-4}
if [[ "$FUZZ_SECONDS" != 0 ]]; then
  SITELARKS_JOBS=$JOBS bash scripts/fuzz.sh all "$FUZZ_SECONDS" -seed=1
fi
