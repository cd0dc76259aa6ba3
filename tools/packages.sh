#!/bin/sh
# Installs the Debian packages the build needs (Debian 12; as root when some are missing):
# the compiler and CMake, Open CASCADE, Boost, oneTBB, GoogleTest, clang for the fuzz
# targets, a JDK and mono for the binding tests, a decimal-comma locale for the
# property-text tests. Does nothing when they are all there.
set -eu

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
