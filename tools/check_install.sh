#!/bin/sh
# Installs a built tree into a temporary prefix and builds and runs a library user's program
# (tools/consumer: reads a file, transfers it, counts the elements) against the installed
# package only. Fails when the package file or a public header is missing: the consumer's
# find_package, its compilation, or the check that every project header an installed
# header includes is installed too.
#   tools/check_install.sh [BUILD_DIR]          install BUILD_DIR (default build) and check it
#   tools/check_install.sh --installed PREFIX   check what is installed in PREFIX already
set -eu
cd "$(dirname "$0")/.."
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mirol-install.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
if [ "${1:-}" = "--installed" ]; then
  BUILD=build
  PREFIX=$2
else
  BUILD=${1:-build}
  PREFIX=$WORK/prefix
  cmake --install "$BUILD" --prefix "$PREFIX" > "$WORK/install.log"
fi
[ -n "$(find "$PREFIX" -name MirolIFCConfig.cmake)" ] || {
  echo "check_install: no MirolIFCConfig.cmake under $PREFIX" >&2; exit 1; }
[ -x "$PREFIX/bin/mirol-ifc" ] || { echo "check_install: mirol-ifc not installed" >&2; exit 1; }

# Every header that an installed header includes and that is one of the project's (it is in
# the source tree or among the generated ones) must be installed.
missing=$(python3 - "$PREFIX/include" "$BUILD/IFC/generated" MirolCore IFC/src <<'PY'
import os, re, sys
inc, generated, *sources = sys.argv[1:]
installed = set()
for root, _, files in os.walk(inc):
    installed.update(files)
project = set()
for top in [generated] + sources:
    for root, dirs, files in os.walk(top):
        dirs[:] = [d for d in dirs if d != 'tests']
        project.update(f for f in files if f.endswith('.hxx'))
pattern = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
missing = set()
for root, _, files in os.walk(inc):
    for f in files:
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as h:
            for name in pattern.findall(h.read()):
                if name in project and name not in installed:
                    missing.add('%s (included by %s)' % (name, f))
print('\n'.join(sorted(missing)))
PY
)
if [ -n "$missing" ]; then
  echo "check_install: public headers missing from the installed tree:" >&2
  echo "$missing" >&2
  exit 1
fi

# The consumer sees the installed prefix and nothing of the source or build tree.
cmake -S tools/consumer -B "$WORK/consumer" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$PREFIX" > "$WORK/consumer.log" 2>&1 || { cat "$WORK/consumer.log" >&2; exit 1; }
cmake --build "$WORK/consumer" >> "$WORK/consumer.log" 2>&1 || { cat "$WORK/consumer.log" >&2; exit 1; }
# a corpus file of the shared test material (the build's link to it), else the sample
FILE=$BUILD/shared/corpus/duplex.ifc
[ -f "$FILE" ] || FILE=samples/wall.ifc
"$WORK/consumer/mirol-consumer" "$FILE"
"$PREFIX/bin/mirol-ifc" --version
echo "check_install: the installed package builds and runs a consumer"
