#!/usr/bin/env bash
# One worker of the house check (scripts/house-check.sh): runs a tool of both builds on each case
# and prints "same CASE" or "diff CASE". A case is a path without its extension:
#   sim   CASE.lev played by stackwit-sim --trace from CASE.script; standard output, standard
#         error and exit status must match
#   solve CASE.lev searched by stackwit-solve; the same, but for the line of seconds it took
#   shot  CASE.args, the arguments of stackwit-shot run in each build's game directory copy
#         (the picture's name stands for OUT.png); the picture, output and status must match
# A run that hangs is ended by a time limit, and its status (124) tells.
# Usage: compare-cases.sh MODE BASE_BUILD NEW_BUILD WORK CASE...
set -u
mode=$1 base=$2 new=$3 work=$4
shift 4
scratch=$(mktemp -d "$work/worker-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Runs one side; its output lands in $scratch/SIDE.{out,err,status}.
run_side() {
  local side=$1 build=$2 case=$3
  case $mode in
    sim)
      (cd "$scratch" && timeout 60 "$build/tools/stackwit-sim" --trace "$case.lev" < "$case.script" > "$side.out" 2> "$side.err")
      echo $? > "$scratch/$side.status" ;;
    solve)
      (cd "$scratch" && timeout 120 "$build/tools/stackwit-solve" "$case.lev" > "$side.raw" 2> "$side.err")
      echo $? > "$scratch/$side.status"
      grep -v '^seconds ' "$scratch/$side.raw" > "$scratch/$side.out" ;;
    shot)
      local args
      read -r -a args < "$case.args"
      # One path for both sides, so that a message naming it reads the same.
      rm -f "$scratch/shot.png"
      (cd "$work/shot-game-$side" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 \
        "$build/tools/stackwit-shot" "${args[@]}" "$scratch/shot.png" > "$scratch/$side.out" 2> "$scratch/$side.err")
      echo $? > "$scratch/$side.status"
      # The picture's bytes join the output, so that one comparison covers both.
      [ -f "$scratch/shot.png" ] && cat "$scratch/shot.png" >> "$scratch/$side.out" ;;
  esac
}

for case in "$@"; do
  run_side base "$base" "$case"
  run_side new "$new" "$case"
  if cmp -s "$scratch/base.status" "$scratch/new.status" && cmp -s "$scratch/base.out" "$scratch/new.out" \
    && cmp -s "$scratch/base.err" "$scratch/new.err"; then
    echo "same $case"
  else
    echo "diff $case"
  fi
done
