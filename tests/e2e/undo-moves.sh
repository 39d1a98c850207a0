#!/usr/bin/env bash
# End to end in a real X window: on the first level of the starter pack, three walk steps, then
# three presses of Undo bring back the picture the level started with, move count and all.
# Usage: undo-moves.sh GAMEDIR SHOTDIR
set -u
source "$(dirname "$0")/lib.sh"

game_dir=$1 shots=$(realpath -m "$2")
require_tools
prepare_game_dir "$game_dir"
mkdir -p "$shots"
start_display
start_game
press Control_L 0.8            # skip the intro
press Control_L 1.0            # Play Selected LevelPack
press Control_L 1.5            # play level 1: the key legend shows first
press Return 1.0               # close the legend
shot undo-start
for _ in 1 2 3; do press Right 0.5; done
sleep 0.5
shot undo-moved
for _ in 1 2 3; do press u 0.6; done
sleep 0.5
shot undo-back
press Escape 1.0               # to the stage select
press Escape 1.0               # to the title menu
press Escape 1.0               # quit
wait_for_exit

status=0
echo "screenshots: $shots/undo-start.png $shots/undo-moved.png $shots/undo-back.png"
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
if [ "$(differing "$shots/undo-start.png" "$shots/undo-moved.png")" = 0 ]; then
  echo "FAIL: three steps to the right changed nothing on the screen"; status=1
fi
back=$(differing "$shots/undo-start.png" "$shots/undo-back.png")
if [ "$back" != 0 ]; then
  echo "FAIL: three undos did not bring back the level's start ($back pixels differ)"; status=1
fi
if [ -e "$work/Green_Hills.dat" ]; then
  echo "FAIL: walking and undoing wrote progress"; status=1
fi
[ $status -eq 0 ] && echo "end-to-end undo passed"
exit $status
