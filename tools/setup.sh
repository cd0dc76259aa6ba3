#!/bin/sh
# Installs the build dependencies (Debian 12, as root) and builds the project:
#   build/       optimised build with tests
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer build with tests
#   build-tsan/  ThreadSanitizer build (its tests labelled "parallel" are run)
#   build-fuzz/  libFuzzer targets (clang)
set -eu
cd "$(dirname "$0")/.."

PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev python3 libgtest-dev \
libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev \
libocct-visualization-dev libboost-dev libboost-serialization-dev libtbb-dev"
# the C# and Java bindings: javac, java and jni.h; mcs and mono for their tests
PACKAGES="$PACKAGES default-jdk-headless mono-mcs mono-runtime"
# a decimal-comma locale for the property-text tests (localedef)
PACKAGES="$PACKAGES locales"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages:$missing (run this script as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && [ "$(id -u)" -eq 0 ]; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
fi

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
