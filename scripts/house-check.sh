#!/usr/bin/env bash
# The house check: shows that the working tree plays, draws and writes exactly what a base commit
# does. It builds both, then compares byte for byte: per-frame traces of stackwit-sim on random
# levels and scripts and on every shipped level's recording, stackwit-solve's answers,
# stackwit-shot's pictures, every displayed frame and the files left by scripted sessions of the
# real game (tools/house/screens.script), and the generated game data.
# Usage: bash scripts/house-check.sh [--bench] [BASE]       (BASE defaults to 6a6d0f1)
# JOBS=N parallel jobs (every core by default); HOUSE_CASES random levels (3000); HOUSE_SEED (1).
# Everything lands in build-house/; exit status 0 when all is identical, 1 on a difference, 2 when
# a build or the harness itself fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
base_ref=6a6d0f1
bench=0
for arg in "$@"; do
  case $arg in
    --bench) bench=1 ;;
    -*) echo "usage: bash scripts/house-check.sh [--bench] [BASE]" >&2; exit 2 ;;
    *) base_ref=$arg ;;
  esac
done
jobs=${JOBS:-$(nproc)}
case_count=${HOUSE_CASES:-3000}
seed=${HOUSE_SEED:-1}
out=$root/build-house
house=$root/tools/house
script=$house/screens.script
started=$SECONDS
failed=0

fail_setup() {
  echo "house check: $1" >&2
  exit 2
}

base_commit=$(git -C "$root" rev-parse --verify --quiet "$base_ref^{commit}") || fail_setup "no commit $base_ref"
mkdir -p "$out"

# --- 1. The two builds ---
# BASE is checked out in a detached worktree of its own, kept from run to run.
base_src=$out/base/source
if ! { [ -e "$base_src/.git" ] && git -C "$base_src" checkout -q --force --detach "$base_commit" 2>/dev/null; }; then
  rm -rf "$base_src"
  git -C "$root" worktree prune
  git -C "$root" worktree add -q --force --detach "$base_src" "$base_commit" || fail_setup "cannot make a worktree of $base_ref"
fi

# The screens driver joins each build through CMAKE_PROJECT_INCLUDE, its CMakeLists untouched.
build_tree() {
  local source=$1 build=$2
  cmake -S "$source" -B "$build" -DCMAKE_PROJECT_INCLUDE="$house/Driver.cmake" > "$build.log" 2>&1 \
    && cmake --build "$build" -j"$jobs" --target stackwit stackwit-sim stackwit-solve stackwit-shot stackwit-levels \
      stackwit-house-screens >> "$build.log" 2>&1
}
echo "== building $base_ref ($(git -C "$root" rev-parse --short "$base_commit")) in build-house/base and the working tree in build-house/new"
build_tree "$base_src" "$out/base" || { tail -n 30 "$out/base.log"; fail_setup "the build of $base_ref failed (build-house/base.log)"; }
build_tree "$root" "$out/new" || { tail -n 30 "$out/new.log"; fail_setup "the build of the working tree failed (build-house/new.log)"; }
echo "   built in $((SECONDS - started)) s"

# --- Shared by the comparisons ---
# Generated files that a base before them lacks: the larger icon sizes. Only on the new side,
# they are an expected difference; changed, they differ like any other file.
new_by_design=(./graphics/icon48.png ./graphics/icon64.png ./graphics/icon128.png)
only_new_by_design() {
  local file
  [ ! -e "$out/base/game/$1" ] && [ ! -e "$2/$1" ] || return 1
  for file in "${new_by_design[@]}"; do [ "$1" = "$file" ] && return 0; done
  return 1
}
work=$out/work
rm -rf "$work" "$out/diff"
mkdir -p "$work"

# Runs compare-cases.sh over the cases listed in a file, JOBS at a time; the results go to a file.
compare_all() {
  local mode=$1 list=$2 results=$3
  xargs -a "$list" -P "$jobs" -n 40 bash "$house/compare-cases.sh" "$mode" "$out/base" "$out/new" "$work" > "$results"
}

# Keeps the first differing case of a results file in build-house/diff/ with both sides' output
# and prints the start of their difference.
keep_first_difference() {
  local mode=$1 results=$2 first name
  first=$(grep '^diff ' "$results" | sort | head -n 1 | cut -d' ' -f2-)
  [ -n "$first" ] || return 0
  name=$(basename "$first")
  mkdir -p "$out/diff/$mode"
  cp "$first".* "$out/diff/$mode/" 2>/dev/null
  for side in base new; do
    case $mode in
      sim) (cd "$work" && "$out/$side/tools/stackwit-sim" --trace "$first.lev" < "$first.script" \
        > "$out/diff/$mode/$name.$side.out" 2> "$out/diff/$mode/$name.$side.err"
        echo "exit status $?" >> "$out/diff/$mode/$name.$side.err") ;;
      solve) (cd "$work" && "$out/$side/tools/stackwit-solve" "$first.lev" 2>&1 | grep -v '^seconds ' \
        > "$out/diff/$mode/$name.$side.out") ;;
      shot) read -r -a args < "$first.args"
        (cd "$work/shot-game-$side" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/$side/tools/stackwit-shot" \
          "${args[@]}" "$out/diff/$mode/$name.$side.png" > "$out/diff/$mode/$name.$side.out" 2>&1
          echo "exit status $?" >> "$out/diff/$mode/$name.$side.out") ;;
    esac
  done
  echo "   first difference: $first (kept in build-house/diff/$mode/)"
  if [ "$mode" = sim ]; then
    local line
    line=$(cmp "$out/diff/$mode/$name.base.out" "$out/diff/$mode/$name.new.out" 2>&1 | sed -n 's/.* line \([0-9]*\).*/\1/p')
    [ -n "$line" ] && echo "   the traces part at line $line, in $(head -n "$line" "$out/diff/$mode/$name.base.out" | grep '^frame ' | tail -n 1)"
  fi
  for kind in out err; do
    [ -f "$out/diff/$mode/$name.base.$kind" ] || continue
    diff "$out/diff/$mode/$name.base.$kind" "$out/diff/$mode/$name.new.$kind" | head -n 16 | sed 's/^/   | /'
  done
  if [ "$mode" = shot ]; then
    cmp "$out/diff/$mode/$name.base.png" "$out/diff/$mode/$name.new.png" 2>&1 | sed 's/^/   | /'
  fi
}

# "same"/"diff" counts of a results file, for the cases whose path holds a folder name.
count() {
  grep "^$1 " "$3" | grep -cF " $work/cases/$2/"
}

# --- 2. Traces of play and the solver's answers ---
echo "== traces"
g++ -std=c++17 -O2 -o "$work/house-cases" "$house/RandomCases.cpp" || fail_setup "cannot compile tools/house/RandomCases.cpp"
cases=$work/cases
mkdir -p "$cases/random" "$cases/shipped" "$cases/shipped-random" "$cases/refusals" "$cases/solver" "$cases/solved"
"$work/house-cases" levels "$seed" "$case_count" "$cases/random" || fail_setup "cannot write the random cases"
# The shipped maps and the must-fail recordings, compiled by BASE's level compiler, so that both
# sides play the same level files (the compiled packs themselves are compared further down).
"$out/base/tools/stackwit-levels" "$root/data/levelpacks" "$work/shipped-packs" || fail_setup "cannot compile the shipped levels"
mkdir -p "$work/refusal-maps/refusals"
for map in "$root"/tests/fixtures/refusals/*.txt; do
  grep -v '^#' "$map" > "$work/refusal-maps/refusals/$(basename "$map")"
done
"$out/base/tools/stackwit-levels" "$work/refusal-maps" "$work/refusal-packs" || fail_setup "cannot compile the must-fail recordings"
n=0
for map in "$root"/data/levelpacks/*/level*.txt "$work"/refusal-maps/refusals/*.txt; do
  pack=$(basename "$(dirname "$map")") level=$(basename "$map" .txt)
  if [ "$pack" = refusals ]; then kind=refusals level_file=$work/refusal-packs/refusals/$level.lev
  else kind=shipped level_file=$work/shipped-packs/$pack/$level.lev; fi
  # One idle frame, then the recording: as the tests replay it.
  cp "$level_file" "$cases/$kind/$pack-$level.lev"
  printf 'hold - 1\nact %s\ndump\n' "$(sed -n 's/^solution: *//p' "$map")" > "$cases/$kind/$pack-$level.script"
  if [ "$kind" = shipped ]; then
    cp "$level_file" "$cases/shipped-random/$pack-$level.lev"
    "$work/house-cases" script $((seed * 7919 + n)) > "$cases/shipped-random/$pack-$level.script"
    n=$((n + 1))
  fi
done
# Narrow levels of few boxes for the solver; each solution BASE finds is replayed as a trace too.
"$work/house-cases" solver "$seed" 300 "$cases/solver" || fail_setup "cannot write the solver's cases"
ls "$cases"/solver/*.lev | sed 's/\.lev$//' > "$work/solver.list"
compare_all solve "$work/solver.list" "$work/solver.results"
for level in "$cases"/solver/*.lev; do
  name=$(basename "$level" .lev)
  solution=$(cd "$work" && timeout 60 "$out/base/tools/stackwit-solve" "$level" 2>/dev/null | head -n 1)
  case $solution in ""|"no solution") continue ;; esac
  cp "$level" "$cases/solved/$name.lev"
  printf 'hold - 1\nact %s\ndump\n' "$solution" > "$cases/solved/$name.script"
done &
solved_pid=$!
for kind in random shipped shipped-random refusals; do
  ls "$cases/$kind"/*.lev | sed 's/\.lev$//'
done > "$work/sim.list"
compare_all sim "$work/sim.list" "$work/sim.results"
wait "$solved_pid"
ls "$cases"/solved/*.lev 2>/dev/null | sed 's/\.lev$//' > "$work/solved.list"
compare_all sim "$work/solved.list" "$work/solved.results"
cat "$work/solved.results" >> "$work/sim.results"
total=$(wc -l < "$work/sim.list") total=$((total + $(wc -l < "$work/solved.list")))
same=$(grep -c '^same ' "$work/sim.results")
if [ "$same" -eq "$total" ] && [ "$(wc -l < "$work/sim.results")" -eq "$total" ]; then
  echo "traces: $(count same random "$work/sim.results") random + $(count same shipped "$work/sim.results") shipped" \
    "+ $(count same refusals "$work/sim.results") must-fail + $(count same shipped-random "$work/sim.results")" \
    "shipped with random scripts + $(count same solved "$work/sim.results") solver solutions identical"
else
  echo "traces: DIFFERENT in $((total - same)) of $total (random $(count diff random "$work/sim.results")," \
    "shipped $(count diff shipped "$work/sim.results"), must-fail $(count diff refusals "$work/sim.results")," \
    "shipped with random scripts $(count diff shipped-random "$work/sim.results"), solver solutions $(count diff solved "$work/sim.results"))"
  keep_first_difference sim "$work/sim.results"
  failed=1
fi
solver_total=$(wc -l < "$work/solver.list")
solver_same=$(grep -c '^same ' "$work/solver.results")
if [ "$solver_same" -eq "$solver_total" ]; then
  echo "solver: $solver_same random levels answered identically ($(wc -l < "$work/solved.list") solved)"
else
  echo "solver: DIFFERENT answers on $((solver_total - solver_same)) of $solver_total random levels"
  keep_first_difference solve "$work/solver.results"
  failed=1
fi
echo "   traces done at $((SECONDS - started)) s"

# --- 3. Screens: stackwit-shot's pictures, then the real game's sessions ---
echo "== screens"
for side in base new; do
  cp -r "$out/$side/game" "$work/shot-game-$side"
done
mkdir -p "$cases/shots"
skins=("")
for skin in "$out"/base/game/skins/*/; do skins+=("$(basename "$skin")"); done
for skin in "${skins[@]}"; do
  option=${skin:+--skin $skin}
  echo "$option --title" > "$cases/shots/title${skin:+-$skin}.args"
  for level in "$cases"/shipped/*.lev $(ls "$cases"/random/*.lev | head -n 40); do
    echo "$option --level $level" > "$cases/shots/$(basename "$(dirname "$level")")-$(basename "$level" .lev)${skin:+-$skin}.args"
  done
done
ls "$cases"/shots/*.args | sed 's/\.args$//' > "$work/shots.list"
compare_all shot "$work/shots.list" "$work/shots.results"
shots_total=$(wc -l < "$work/shots.list")
shots_same=$(grep -c '^same ' "$work/shots.results")
if [ "$shots_same" -eq "$shots_total" ]; then
  echo "stackwit-shot: $shots_same pictures identical (title and levels, ${#skins[@]} skins)"
else
  echo "stackwit-shot: DIFFERENT in $((shots_total - shots_same)) of $shots_total pictures"
  keep_first_difference shot "$work/shots.results"
  failed=1
fi

# A session runs in a fresh copy of its side's game directory (only the packs it names), or in
# a copy of the directory an earlier session left.
run_sessions() {
  local side=$1 name rest from packs dir pack
  while read -r name rest; do
    from='' packs=$rest
    if [ "${rest%% *}" = continues ]; then
      rest=${rest#continues }
      from=${rest%% *}
      packs=${rest#"$from"}
    fi
    dir=$work/screens/$side/$name
    mkdir -p "$dir/shots"
    if [ -n "$from" ]; then
      cp -r "$work/screens/$side/$from/game" "$dir/game"
    else
      cp -r "$out/$side/game" "$dir/game"
    fi
    if [ -n "${packs// /}" ]; then
      for pack in "$dir"/game/levelpacks/*; do
        [[ " $packs " == *" $(basename "$pack") "* ]] || rm -rf "$pack"
      done
    fi
    (cd "$dir/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 \
      "$out/$side/tools/stackwit-house-screens" "$script" "$name" "$dir/shots" > "$dir/game.log" 2>&1)
    echo "exit status $?" >> "$dir/game.log"
  done < <(awk '$1 == "session" { $1 = ""; sub(/^ /, ""); print }' "$script")
}
run_sessions base &
base_sessions=$!
run_sessions new
wait "$base_sessions"

frames=0 pictures=0 screens_failed=0 expected=()
while read -r name _; do
  b=$work/screens/base/$name n=$work/screens/new/$name
  frames=$((frames + $(grep -c '^[0-9]* [0-9a-f]*$' "$b/shots/frames.log" 2>/dev/null || echo 0)))
  if ! cmp -s "$b/shots/frames.log" "$n/shots/frames.log"; then
    # The first differing frame and how many lines differ, the longer log's extra lines among them.
    read -r first differing lines < <(awk 'NR == FNR { base[FNR] = $0; count = FNR; next }
      { if (base[FNR] != $0) { if (!first) first = FNR; ++differ } seen = FNR }
      END { differ += count > seen ? count - seen : 0; if (!first) first = seen + 1; print first, differ, count }' \
      "$b/shots/frames.log" "$n/shots/frames.log")
    echo "   session $name: the displayed frames differ from frame $first on ($differing of $lines log lines):"
    diff "$b/shots/frames.log" "$n/shots/frames.log" | head -n 4 | sed 's/^/   | /'
    screens_failed=1
  fi
  # A session the game did not end by itself has run out of step with its script.
  if grep -q 'limit reached' "$b/shots/frames.log" 2>/dev/null; then
    echo "   note: session $name reached its frame limit on the base side: its script needs new frames"
  fi
  if ! cmp -s "$b/game.log" "$n/game.log"; then
    echo "   session $name: the game's output differs:"
    diff "$b/game.log" "$n/game.log" | head -n 6 | sed 's/^/   | /'
    screens_failed=1
  fi
  differing=()
  for picture in $( (cd "$b/shots" && ls ./*.bmp; cd "$n/shots" && ls ./*.bmp) 2>/dev/null | sort -u); do
    if cmp -s "$b/shots/$picture" "$n/shots/$picture"; then
      pictures=$((pictures + 1))
    else
      differing+=("$(basename "$picture" .bmp)")
    fi
  done
  if [ ${#differing[@]} -gt 0 ]; then
    echo "   session $name: ${#differing[@]} pictures differ: ${differing[*]:0:5}$([ ${#differing[@]} -gt 5 ] && echo ' ...')"
    screens_failed=1
  fi
  # The files the session left: everything in its game directory but the program.
  for file in $( (cd "$b/game" && find . ! -type d; cd "$n/game" && find . ! -type d) | grep -v '^\./stackwit$' | sort -u); do
    if [ ! -e "$n/game/$file" ] && [ ! -L "$n/game/$file" ] && [ "$file" = ./temp.lev ]; then
      expected+=("$name: ./temp.lev only on the base side (the editor may hand its test level in memory)")
    elif only_new_by_design "$file" "$b/game"; then
      expected+=("$name: ${file#./} only on the new side (an icon size the base did not draw)")
    elif ! cmp -s "$b/game/$file" "$n/game/$file"; then
      echo "   session $name: stored file ${file#./} differs$([ -e "$n/game/$file" ] || echo ' (missing on the new side)')$([ -e "$b/game/$file" ] || echo ' (only on the new side)')"
      screens_failed=1
    fi
  done
done < <(awk '$1 == "session" { print $2 }' "$script")
sessions=$(grep -c '^session ' "$script")
if [ "$screens_failed" -eq 0 ]; then
  echo "screens: $frames frames, $pictures pictures identical in $sessions sessions; their stored files identical"
else
  echo "screens: DIFFERENT (above; both sides' logs, pictures and game directories in build-house/work/screens/)"
  mkdir -p "$out/diff"
  cp -r "$work/screens" "$out/diff/screens"
  failed=1
fi
for note in "${expected[@]}"; do echo "   expected difference: $note"; done
echo "   screens done at $((SECONDS - started)) s"

# --- 4. The generated game data: assets and compiled level packs ---
echo "== game data"
data_diff=$(diff -rq --no-dereference -x stackwit "$out/base/game" "$out/new/game" 2>&1 |
  while IFS= read -r line; do
    for file in "${new_by_design[@]}"; do
      if [ "$line" = "Only in $out/new/game/$(dirname "${file#./}"): $(basename "$file")" ] &&
        only_new_by_design "$file" "$out/base/game"; then
        echo "   expected difference: game data: ${file#./} only on the new side" >&2
        continue 2
      fi
    done
    printf '%s\n' "$line"
  done)
if [ -z "$data_diff" ]; then
  echo "game data: $(cd "$out/base/game" && find . -type f ! -name stackwit | wc -l) files identical"
else
  echo "game data: DIFFERENT"
  echo "$data_diff" | head -n 20 | sed 's/^/   | /'
  failed=1
fi

# --- 5. Optionally the benchmarks of both builds, side by side ---
if [ "$bench" -eq 1 ]; then
  echo "== benchmarks (scripts/bench.sh of each tree)"
  bash "$base_src/scripts/bench.sh" "$out/base" > "$out/bench-base.txt" 2>&1 || echo "   the base's benchmark failed (build-house/bench-base.txt)"
  bash "$root/scripts/bench.sh" "$out/new" > "$out/bench-new.txt" 2>&1 || echo "   the new benchmark failed (build-house/bench-new.txt)"
  # The table is what follows the first empty line: one row a level, then the summary lines.
  for side in base new; do
    sed -n '/^$/,$p' "$out/bench-$side.txt" | sed '1d' > "$out/bench-$side.table"
  done
  # Instruction counts repeat exactly from run to run, so any rise in them is marked.
  awk 'NR == FNR { if (NF == 8 && FNR > 1) { w[$1] = $3; p[$1] = $5; u[$1] = $8 } next }
    FNR == 1 { printf "%-22s %10s %10s %11s %11s %9s %9s\n", "level", "world base", "world new", "play base", "play new",
      "play us b", "play us n"; next }
    NF == 8 { worse = ($3 > w[$1] + 0 || ($5 ~ /^[0-9]+$/ && $5 > p[$1] + 0)) ? "  more instructions" : ""
      printf "%-22s %10s %10s %11s %11s %9s %9s%s\n", $1, w[$1], $3, p[$1], $5, u[$1], $8, worse }' \
    "$out/bench-base.table" "$out/bench-new.table"
  paste -d'\n' <(grep ':' "$out/bench-base.table" | sed 's/^/base  /') <(grep ':' "$out/bench-new.table" | sed 's/^/new   /')
fi

echo "== house check: $([ "$failed" -eq 0 ] && echo "everything identical to $base_ref" || echo "DIFFERENCES from $base_ref") in $((SECONDS - started)) s"
exit "$failed"
