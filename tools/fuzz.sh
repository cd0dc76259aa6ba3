#!/bin/sh
# Runs every fuzz target of build-fuzz/fuzz/ (fuzz_*) for SECONDS seconds each.
# Seeds: the real files of ../shared/corpus and the fixtures of fuzz/seeds/, copied
# into a temporary corpus for the run. A target fuzz_x uses the dictionary
# fuzz/fuzz_x.dict when there is one. Inputs that make a target fail are kept in
# build-fuzz/fuzz/artifacts/<target>/.
#   MIROL_FUZZ_BUILD    build directory (default build-fuzz)
#   MIROL_FUZZ_MAX_LEN  largest input the fuzzer makes (default 65536)
set -eu
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
BUILD=${MIROL_FUZZ_BUILD:-build-fuzz}
MAX_LEN=${MIROL_FUZZ_MAX_LEN:-65536}
CORPUS=../shared/corpus

targets=""
for exe in "$BUILD"/fuzz/fuzz_*; do
  if [ -f "$exe" ] && [ -x "$exe" ]; then
    targets="$targets $exe"
  fi
done
if [ -z "$targets" ]; then
  echo "fuzz.sh: no fuzz targets in $BUILD/fuzz (build them with: cmake --build $BUILD --target fuzz_targets)" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/mirol-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

status=0
for exe in $targets; do
  name=$(basename "$exe")
  corpus="$work/$name/corpus"
  mkdir -p "$corpus" "$work/$name/artifacts"
  if [ -d "$CORPUS" ]; then
    find "$CORPUS" -maxdepth 1 -type f -name '*.ifc' -exec cp {} "$corpus/" \;
  fi
  if [ -d fuzz/seeds ]; then
    find fuzz/seeds -maxdepth 1 -type f -exec cp {} "$corpus/" \;
  fi
  set -- -max_total_time="$SECONDS_EACH" -max_len="$MAX_LEN" -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$work/$name/artifacts/"
  if [ -f "fuzz/$name.dict" ]; then
    set -- "$@" -dict="fuzz/$name.dict"
  fi
  echo "fuzz.sh: $name for ${SECONDS_EACH}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1 \
       UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
       "$exe" "$@" "$corpus" > "$work/$name/log" 2>&1; then
    keep="$BUILD/fuzz/artifacts/$name"
    mkdir -p "$keep"
    cp "$work/$name/artifacts/"* "$keep/" 2>/dev/null || true
    tail -n 60 "$work/$name/log" >&2
    echo "fuzz.sh: $name failed; inputs kept in $keep" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$work/$name/log" || true
  fi
done
exit $status
