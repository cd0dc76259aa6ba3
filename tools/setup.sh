#!/bin/sh
# Installs the build dependencies (tools/packages.sh; Debian 12, as root) and builds every tree:
#   build/       optimised build with tests
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer build with tests
#   build-tsan/  ThreadSanitizer build (its tests labelled "parallel" are run)
#   build-fuzz/  libFuzzer targets (clang)
# MIROL_SKIP_ASAN=1, MIROL_SKIP_TSAN=1, MIROL_SKIP_FUZZ=1 leave a tree out.
# tools/run.sh builds only what it runs; tools/test.sh calls this script.
set -eu
cd "$(dirname "$0")/.."
./tools/packages.sh

JOBS=$(nproc 2>/dev/null || echo 4)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"

if [ "${MIROL_SKIP_ASAN:-0}" != "1" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIROL_SANITIZE=ON
  cmake --build build-asan -j "$JOBS"
fi

if [ "${MIROL_SKIP_TSAN:-0}" != "1" ]; then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIROL_SANITIZE_THREAD=ON
  cmake --build build-tsan -j "$JOBS"
fi

if [ "${MIROL_SKIP_FUZZ:-0}" != "1" ] && [ -f fuzz/CMakeLists.txt ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMIROL_FUZZ=ON -DMIROL_TESTS=OFF
  cmake --build build-fuzz -j "$JOBS" --target fuzz_targets
fi
