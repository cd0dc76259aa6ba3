#!/bin/sh
# Runs the module's main job on the sample file (or on the file given): reads it, converts it
# into a BIM model with its bodies and writes that back (to build/mirol-ifc-out.ifc or the
# second argument).
set -eu
cd "$(dirname "$0")/.."
[ -x build/IFC/tools/mirol-ifc ] || ./tools/setup.sh
exec build/IFC/tools/mirol-ifc "${1:-samples/wall.ifc}" "${2:-build/mirol-ifc-out.ifc}"
