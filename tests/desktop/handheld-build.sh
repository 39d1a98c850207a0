#!/usr/bin/env bash
# Builds the handheld's game (no desktop window: the 320 x 240 x 16 display itself) in a
# sub-build, for the end-to-end test of the windows both builds open.
# Usage: handheld-build.sh SOURCE_DIR SUB_BUILD_DIR BUILD_TYPE CXX
set -u
source_dir=$1 build=$2 build_type=$3 cxx=$4
log=$(mktemp /tmp/stackwit-handheld-XXXXXX.log)
trap 'rm -f "$log"' EXIT
if ! cmake -S "$source_dir" -B "$build" -DSTACKWIT_DESKTOP_WINDOW=OFF -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_CXX_COMPILER="$cxx" > "$log" 2>&1; then
  cat "$log"
  echo "FAIL: the handheld build does not configure"
  exit 1
fi
if ! cmake --build "$build" -j"${JOBS:-$(nproc)}" --target stackwit > "$log" 2>&1; then
  tail -n 40 "$log"
  echo "FAIL: the handheld build does not build"
  exit 1
fi
echo "handheld build in $build"
