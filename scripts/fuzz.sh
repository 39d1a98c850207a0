#!/usr/bin/env bash
# Builds the fuzz targets of the game's file readers with clang and runs each for a while.
# Usage: scripts/fuzz.sh [SECONDS_PER_READER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
bash "$root/scripts/setup.sh"
command -v clang++ >/dev/null || {
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq clang; else sudo apt-get install -y -qq clang; fi
}
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DSTACKWIT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build-fuzz" -j"$(nproc)" --target stackwit-fuzz-level stackwit-fuzz-bindings \
  stackwit-fuzz-settings stackwit-fuzz-colors stackwit-fuzz-progress stackwit-fuzz-credits
export ASAN_OPTIONS=detect_leaks=0
for reader in level bindings settings colors progress credits; do
  echo "== fuzzing the $reader reader for $seconds s"
  corpus="$root/build-fuzz/corpus-$reader"
  mkdir -p "$corpus"
  "$root/build-fuzz/tools/stackwit-fuzz-$reader" -max_total_time="$seconds" -max_len=8192 "$corpus" 2>&1 | grep -E "DONE|ERROR|SUMMARY|crash" || true
done
