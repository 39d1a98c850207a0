#!/usr/bin/env bash
# What a cross build's own tools make, run under qemu-user, against what the PC's make: the
# pictures, sounds and music, the compiled level packs, and screenshots of the title menu and
# of levels. Char signedness, alignment and byte order would show here first.
# Usage: same-as-pc.sh CROSS_BUILD_DIR SYSROOT (the PC's tools in CROSS_BUILD_DIR/host-tools/tools)
set -u
build=$(realpath "$1") sysroot=$(realpath "$2")
pc=$build/host-tools/tools
arm() {
  qemu-arm -L "$sysroot" "$@"
}
work=$(mktemp -d /tmp/stackwit-cross-XXXXXX)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
same() {
  if diff -r -q "$2" "$3" >"$work/diff.txt" 2>&1; then
    echo "same: $1 ($(find "$2" -type f | wc -l) files)"
  else
    echo "FAIL: $1 differs:"
    sed 's/^/  /' "$work/diff.txt" | head -20
    failures=$((failures + 1))
  fi
}

arm "$build/tools/stackwit-assets" "$work/arm-data" && "$pc/stackwit-assets" "$work/pc-data" \
  || { echo "FAIL: an asset generator failed"; exit 1; }
same "the generated pictures, sounds and music" "$work/pc-data" "$work/arm-data"

source_packs=$(cd "$(dirname "$0")/../.." && pwd)/data/levelpacks
arm "$build/tools/stackwit-levels" "$source_packs" "$work/arm-levels" && "$pc/stackwit-levels" "$source_packs" "$work/pc-levels" \
  || { echo "FAIL: a level compiler failed"; exit 1; }
same "the compiled level packs" "$work/pc-levels" "$work/arm-levels"

# Screenshots in one game directory (the cross build's, its data made by the PC's tools).
mkdir -p "$work/arm-shots" "$work/pc-shots"
cp -r "$build/game" "$work/game"
cd "$work/game" || exit 1
shots=(title:--title)
for level in levelpacks/*/level1.lev levelpacks/Stone_Towers/level20.lev; do
  [ -f "$level" ] && shots+=("$(echo "$level" | tr / _):--level:$level")
done
for shot in "${shots[@]}"; do
  IFS=: read -r name option level <<<"$shot"
  arm "$build/tools/stackwit-shot" "$option" ${level:+"$level"} "$work/arm-shots/$name.png" >/dev/null \
    && "$pc/stackwit-shot" "$option" ${level:+"$level"} "$work/pc-shots/$name.png" >/dev/null \
    || { echo "FAIL: a screenshot of $name failed"; failures=$((failures + 1)); }
done
same "the screenshots of the title menu and of levels" "$work/pc-shots" "$work/arm-shots"

[ "$failures" -eq 0 ] || exit 1
echo "the $build tools make the PC's bytes"
