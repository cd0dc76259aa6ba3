#!/bin/sh
# Runs the module's main job on the sample file (or on the file given): reads it, converts it
# into a BIM model with its bodies and writes that back (to build/mirol-ifc-out.ifc or the
# second argument). On a fresh machine it first installs the packages (tools/packages.sh)
# and builds mirol-ifc in the optimised tree build/ (nothing else: tools/test.sh builds the
# tests and the other trees).
set -eu
cd "$(dirname "$0")/.."
if [ ! -x build/IFC/tools/mirol-ifc ]; then
  ./tools/packages.sh
  [ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$(nproc 2>/dev/null || echo 4)" --target mirol-ifc
fi
exec build/IFC/tools/mirol-ifc "${1:-samples/wall.ifc}" "${2:-build/mirol-ifc-out.ifc}"
