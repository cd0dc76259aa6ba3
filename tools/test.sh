#!/bin/sh
# Runs the whole test suite: builds the trees it needs (tools/setup.sh), then the unit and
# corpus tests in the optimised and the sanitizer build, the install-and-consume check of
# the optimised build (tools/check_install.sh), the threaded tests in the thread-sanitizer
# build, then the fuzz targets for a minute each. MIROL_SKIP_ASAN=1, MIROL_SKIP_TSAN=1 and
# MIROL_SKIP_FUZZ=1 leave a tree and its tests out. Tests that need the shared test material
# (../shared: corpus, schema checker, EXPRESS files) are reported as skipped without it.
set -eu
cd "$(dirname "$0")/.."
./tools/setup.sh
JOBS=$(nproc 2>/dev/null || echo 4)

ctest --test-dir build --output-on-failure -j "$JOBS"
./tools/check_install.sh build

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
