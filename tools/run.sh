#!/bin/sh
# Runs the module's main job on the sample file (or on the file given).
set -eu
cd "$(dirname "$0")/.."
[ -x build/IFC/tools/mirol-ifc ] || ./tools/setup.sh
exec build/IFC/tools/mirol-ifc "${1:-samples/wall.ifc}"
