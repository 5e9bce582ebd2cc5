#!/usr/bin/env bash
# Runs one fuzz target (or "all" of them, one after the other) for a while:
#
#     scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#     scripts/fuzz.sh cardfile 600
#     scripts/fuzz.sh all 5
#
# TARGET is a name of fuzz/ without "fuzz_" (project, cardfile, unpack,
# magazine, resarchive, wav, pathfile, ini, bmpgif, imageimport, play). The
# targets are built with clang into build-fuzz/ (SITELARKS_FUZZ_BUILD_DIR)
# with AddressSanitizer and UndefinedBehaviorSanitizer. A run starts from the
# committed seeds in fuzz/corpus/TARGET, which it never changes; inputs that
# reach new code go to BUILD/corpus/TARGET, and an input that breaks the
# target is written to BUILD/crashes/TARGET/ and the script exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

if [[ $# -lt 2 ]]; then
  sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
TARGET=$1
SECONDS_EACH=$2
shift 2

BUILD=${SITELARKS_FUZZ_BUILD_DIR:-build-fuzz}
JOBS=${SITELARKS_JOBS:-$(nproc)}
if [[ ! -f "$BUILD/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSITELARKS_SANITIZE=ON -DSITELARKS_FUZZ=ON \
    -DSITELARKS_BUILD_UI=OFF -DSITELARKS_BUILD_BENCH=OFF -DSITELARKS_BUILD_TESTS=OFF >/dev/null
fi
mkdir -p "$BUILD"
if ! cmake --build "$BUILD" --parallel "$JOBS" >"$BUILD/fuzz-build.log" 2>&1; then
  grep -a -m 20 -E 'error|FAILED' "$BUILD/fuzz-build.log" >&2 || tail -20 "$BUILD/fuzz-build.log" >&2
  echo "fuzz.sh: the fuzz targets did not build (log $BUILD/fuzz-build.log)" >&2
  exit 1
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

if [[ "$TARGET" == all ]]; then
  TARGETS=$(cd fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')
else
  TARGETS=$TARGET
fi

status=0
for target in $TARGETS; do
  binary="$BUILD/fuzz/fuzz_$target"
  if [[ ! -x "$binary" ]]; then
    echo "fuzz.sh: no target '$target' (see fuzz/)" >&2
    exit 2
  fi
  found="$BUILD/corpus/$target"
  crashes="$BUILD/crashes/$target"
  mkdir -p "$found" "$crashes"
  log="$BUILD/fuzz-$target.log"
  # Inputs of up to 1 MB: the example cards are 100 KB.
  if "$binary" "$found" "fuzz/corpus/$target" -max_total_time="$SECONDS_EACH" -timeout=20 \
      -rss_limit_mb=2560 -max_len=1048576 -artifact_prefix="$crashes/" -print_final_stats=1 "$@" >"$log" 2>&1; then
    runs=$(grep -a -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $target: $runs runs in ${SECONDS_EACH}s, clean"
  else
    echo "fuzz $target: FAILED (log $log; input in $crashes/)" >&2
    grep -a -m 20 -E 'ERROR|fuzz: does not hold|runtime error|SUMMARY|Test unit written' "$log" >&2 || tail -20 "$log" >&2
    status=1
  fi
done
exit $status
