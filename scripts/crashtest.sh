#!/usr/bin/env bash
# Kills the game while it writes its files and checks what each kill leaves behind.
#
#   scripts/crashtest.sh [TRIALS]    TRIALS kills per kind of file (300 unless given)
#
# For each file the game writes (settings and bindings at quit, progress, best counts and hint marks at a solve,
# the last pack played when a pack is started, a pack's
# credits.dat and level files, and the renumbering of a pack's levels when one is deleted), tools/crash runs the game's own writer in a child process and kills it
# with SIGKILL a random number of microseconds into its writing, TRIALS times. After every kill
# the file must hold exactly its old or its new bytes, no other file may have changed, and a
# deletion cut short must be finished by the next count with every level there, in order.
# As root the same runs on a small memory file system filled to the brim, where every save
# must fail and leave the old file. STACKWIT_BUILD_DIR names the build directory (build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
trials=${1:-300}
build=${STACKWIT_BUILD_DIR:-$root/build}
kinds="settings bindings progress best hints credits level lastpack display delete"
# Build parallelism: JOBS, or every core.
jobs=${JOBS:-$(nproc)}

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target stackwit-crash -j"$jobs" >/dev/null
tool=$build/tools/stackwit-crash

scratch=$(mktemp -d /tmp/stackwit-crash-XXXXXX)
mounted=''
clean_up() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  rm -rf "$scratch"
}
trap clean_up EXIT

failed=0
printf '%-10s %-8s %7s %7s %7s %8s %5s\n' kind storage trials old new damaged cut
# One line of the table per kind; the tool's complaints, if any, follow it.
run() {
  local kind=$1 storage=$2 dir=$3
  local line status=0
  line=$("$tool" "$kind" "$trials" "$dir" ${4:-} 2>"$scratch/errors") || status=$?
  if [ -n "$line" ]; then
    set -- $line
    printf '%-10s %-8s %7s %7s %7s %8s %5s\n' "$1" "$storage" "$2" "$3" "$4" "$5" "$6"
  fi
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $kind on the $storage storage (status $status)"
    sed 's/^/  /' "$scratch/errors"
    failed=1
  fi
}

for kind in $kinds; do
  mkdir "$scratch/$kind"
  run "$kind" disk "$scratch/$kind"
  rm -rf "${scratch:?}/$kind"
done

if [ "$(id -u)" -ne 0 ]; then
  echo "full storage: skipped, mounting a memory file system needs root"
else
  for kind in $kinds; do
    dir=$scratch/full-$kind
    mkdir "$dir"
    if ! mount -t tmpfs -o size=1m tmpfs "$dir" 2>/dev/null; then
      echo "full storage: skipped, a memory file system cannot be mounted here"
      rmdir "$dir"
      break
    fi
    mounted=$dir
    run "$kind" full "$dir" full
    umount "$dir"
    mounted=''
    rmdir "$dir"
  done
fi

[ "$failed" -eq 0 ] && echo "== every kill left each file whole" || exit 1
