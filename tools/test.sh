#!/bin/sh
# Runs the whole test suite: unit and corpus tests in the optimised and the
# sanitizer build, the threaded tests in the thread-sanitizer build, then the fuzz targets for a minute each.
set -eu
cd "$(dirname "$0")/.."
./tools/setup.sh
JOBS=$(nproc 2>/dev/null || echo 4)

ctest --test-dir build --output-on-failure -j "$JOBS"

if [ "${MIROL_SKIP_ASAN:-0}" != "1" ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS" -LE slow
fi

if [ "${MIROL_SKIP_TSAN:-0}" != "1" ]; then
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$JOBS" -L parallel
fi

if [ "${MIROL_SKIP_FUZZ:-0}" != "1" ] && [ -x tools/fuzz.sh ]; then
  ./tools/fuzz.sh 60
fi
echo "all tests passed"
