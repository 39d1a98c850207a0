#!/usr/bin/env bash
# Builds the fuzz targets of the game's file readers with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer), replays each target's seeds from tests/fuzz-corpus and fuzzes it.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]   (default 60 s, every target)
# Prints per target the inputs run, inputs per second and findings; fails when any is found.
# The grown corpora stay in build-fuzz/fuzz-corpus, findings land in build-fuzz/fuzz-findings.
# "level" fuzzes level files of up to 1 KiB; "level-full" runs the same target on files past the
# first 3072-byte chunk and the list's 2500 parts, which cost a millisecond each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level level-full settings bindings colors credits progress counts leveltext packs skins
  music keptlevel remembered display glyphs)
build="$root/build-fuzz"
# Build parallelism: JOBS, or every core.
jobs=${JOBS:-$(nproc)}

bash "$root/scripts/setup.sh" --tests
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DSTACKWIT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target stackwit-fuzz stackwit-levels >/dev/null
# The shipped levels, compiled from their text maps, seed the level targets beside the
# hand-made inputs of tests/fuzz-corpus.
shipped="$build/fuzz-seeds/shipped-levels"
rm -rf "$shipped"
"$build/tools/stackwit-levels" "$root/data/levelpacks" "$shipped"

# Inputs up to these sizes: a level past its list's 2500 parts, settings past the 8 KiB read,
# credits past the 4 KiB read, directory listings past the scans' caps of 200 packs, 100 skins
# and 25 tracks.
declare -A max_len=([level]=1024 [level-full]=12000 [settings]=9000 [bindings]=4096 [colors]=1024 [credits]=4200
  [progress]=256 [counts]=4096 [leveltext]=4096 [packs]=4096 [skins]=4096 [music]=4096 [keptlevel]=1024
  [remembered]=128 [display]=128 [glyphs]=40000)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

count_findings() {
  find "$1" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l
}

failed=0
report=()
for target in "${targets[@]}"; do
  binary="$build/tools/stackwit-fuzz-${target%-full}"
  seeds="$root/tests/fuzz-corpus/$target"
  extra_seeds=()
  [ "${target%-full}" = level ] && extra_seeds=("$shipped")
  corpus="$build/fuzz-corpus/$target"
  findings="$build/fuzz-findings/$target"
  log="$build/fuzz-findings/$target.log"
  [ -x "$binary" ] && [ -d "$seeds" ] || { echo "no fuzz target or seeds for '$target'" >&2; exit 2; }
  mkdir -p "$corpus" "$findings"
  before=$(count_findings "$findings")
  status=0
  # Every seed once, then fuzzing; new inputs go to the build's corpus, never to the seeds.
  "$binary" -runs=0 -max_len="${max_len[$target]}" -artifact_prefix="$findings/" "$seeds" "${extra_seeds[@]}" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    "$binary" -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=25 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$seeds" "${extra_seeds[@]}" >>"$log" 2>&1 || status=$?
  fi
  inputs=$(awk '/stat::number_of_executed_units/ {n = $2} END {print n + 0}' "$log")
  rate=$(awk '/stat::average_exec_per_sec/ {n = $2} END {print n + 0}' "$log")
  found=$(( $(count_findings "$findings") - before ))
  if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then
    found=1  # a failure that left no input behind still counts
  fi
  if [ "$found" -gt 0 ]; then
    failed=1
    echo "== $target: $found finding(s), see $log and $findings" >&2
    grep -m3 -E "ERROR|broken promise|SUMMARY" "$log" >&2 || true
  fi
  report+=("$(printf '%-10s %12s %10s %9s' "$target" "$inputs" "$rate" "$found")")
done

printf '%-10s %12s %10s %9s\n' target inputs inputs/s findings
printf '%s\n' "${report[@]}"
exit "$failed"
