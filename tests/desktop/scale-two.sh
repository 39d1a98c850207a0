#!/usr/bin/env bash
# The desktop build: configures and builds the game and stackwit-shot with ScaleFactor 2 in a
# sub-build, starts the game there, and holds its title menu against the handheld build's:
# 640 x 480, the menu box at twice its place, and everywhere outside the box every 2 x 2 block
# of the picture the colour of the one pixel it doubles.
# Usage: scale-two.sh SOURCE_DIR SUB_BUILD_DIR GAME_DIR SHOT_TOOL BUILD_TYPE CXX
#   GAME_DIR and SHOT_TOOL are those of the handheld build (ScaleFactor 1).
set -u
source_dir=$1 build=$2 game1=$3 shot1=$4 build_type=$5 cxx=$6
convert=/usr/bin/convert
for tool in "$convert" compare identify; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --tests"; exit 77; }
done

work=$(mktemp -d /tmp/stackwit-scale-two-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

echo "== configuring and building $build"
if ! cmake -S "$source_dir" -B "$build" -DSTACKWIT_SCALE_FACTOR=2 -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_CXX_COMPILER="$cxx" > "$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "FAIL: the ScaleFactor 2 build does not configure"
  exit 1
fi
if ! cmake --build "$build" -j"$(nproc)" --target stackwit stackwit-shot > "$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log"
  echo "FAIL: the ScaleFactor 2 build does not build"
  exit 1
fi

# Fresh copies of both game directories, without files a run of the game there left.
for scale in 1 2; do
  if [ $scale = 1 ]; then cp -r "$game1" "$work/game1"; else cp -r "$build/game" "$work/game2"; fi
  rm -f "$work/game$scale"/settings.dat "$work/game$scale"/joystick.def "$work/game$scale"/*.dat
done

# The game starts in a 640 x 480 mode and shuts down on a quit request (SDL turns SIGTERM into one).
(cd "$work/game2" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./stackwit > game.log 2>&1) &
game=$!
for _ in $(seq 200); do
  grep -q "Succesfully Loaded fonts" "$work/game2/game.log" 2>/dev/null && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$game" 2>/dev/null
wait "$game"
grep -q "^Succesfully Set 640x480x16$" "$work/game2/game.log" || { fail "no 640x480 video mode:"; cat "$work/game2/game.log"; }
[ -f "$work/game2/settings.dat" ] || fail "the ScaleFactor 2 game did not shut down and write its settings"

(cd "$work/game1" && SDL_VIDEODRIVER=dummy "$shot1" --title "$work/title1.png") || fail "no title screenshot at 1"
(cd "$work/game2" && SDL_VIDEODRIVER=dummy "$build/tools/stackwit-shot" --title "$work/title2.png") \
  || fail "no title screenshot at 2"
[ $status -eq 0 ] || exit $status
size=$(identify -format '%wx%h' "$work/title2.png")
[ "$size" = 640x480 ] || fail "the title screenshot is $size, not 640x480"

# The menu box spans (60, 70) to (260, 165) at 1: its border pixels land at twice the place.
pixel() { "$convert" "$1" -format "%[pixel:p{$2,$3}]" info:; }
for spot in "60 120 120 240" "59 120 118 240" "150 70 300 140" "150 69 300 138" "260 150 520 300" "261 150 522 300"; do
  read -r x1 y1 x2 y2 <<< "$spot"
  [ "$(pixel "$work/title1.png" "$x1" "$y1")" = "$(pixel "$work/title2.png" "$x2" "$y2")" ] \
    || fail "pixel ($x2, $y2) at 2 is not pixel ($x1, $y1) at 1: the menu box is not at twice its place"
done

# Outside the box, where no text is drawn: every pixel doubled into a 2 x 2 block.
"$convert" "$work/title1.png" -filter point -resize 200% -fill black -draw "rectangle 120,140 521,331" "$work/doubled.png"
"$convert" "$work/title2.png" -fill black -draw "rectangle 120,140 521,331" "$work/outside.png"
differing=$(compare -metric AE "$work/doubled.png" "$work/outside.png" null: 2>&1)
[ "$differing" = 0 ] || fail "$differing pixels outside the menu box are not the doubled title picture"

[ $status -eq 0 ] && echo "ScaleFactor 2 build passed"
exit $status
