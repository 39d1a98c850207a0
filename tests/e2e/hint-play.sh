#!/usr/bin/env bash
# End to end in a real X window: on the first level of the starter pack, ask for a hint (it shows
# over the figure), then follow the hints to the door, pressing H twice per action: once to see
# the next action, once to play it. The level is solved in its par, and the stage select marks it
# as solved after a hint.
# Usage: hint-play.sh GAMEDIR SHOTDIR
set -u
source "$(dirname "$0")/lib.sh"

game_dir=$1 shots=$(realpath -m "$2")
require_tools
prepare_game_dir "$game_dir"
mkdir -p "$shots"
# The number of actions the hints take: the level's par, the length of its recording.
par=$(awk '$1 == 1 { print $2 }' "$work/levelpacks/Green_Hills/par.dat")
[ -n "$par" ] || { echo "FAIL: the starter pack has no par for level 1"; exit 1; }
start_display
start_game
press Control_L 0.8            # skip the intro
press Control_L 1.0            # Play Selected LevelPack
press Control_L 1.5            # play level 1: the key legend shows first
press Return 1.0               # close the legend
shot hint-before
press h 0.6
shot hint-shown
press h 0.8                    # plays the shown action
for _ in $(seq 2 "$par"); do
  press h 0.5
  press h 0.9
done
sleep 0.8
shot hint-solved
press Control_L 1.0            # continue: back to the stage select screen
press Left 1.0                 # level 1 again: its best count, marked
shot hint-stage
press Escape 1.0               # to the title menu
press Escape 1.0               # quit
wait_for_exit

status=0
echo "screenshots: $shots/hint-before.png $shots/hint-shown.png $shots/hint-solved.png $shots/hint-stage.png"
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
if [ "$(differing "$shots/hint-before.png" "$shots/hint-shown.png")" = 0 ]; then
  echo "FAIL: asking for a hint showed nothing"; status=1
fi
if [ "$(stat -c %s "$work/Green_Hills.dat" 2>/dev/null || echo 0)" != 68 ]; then
  echo "FAIL: following the hints did not solve level 1 (no progress written)"; status=1
fi
if [ "$(cat "$work/Green_Hills.best" 2>/dev/null)" != "1 $par" ]; then
  echo "FAIL: the best count of level 1 is not its par $par: $(cat "$work/Green_Hills.best" 2>/dev/null)"; status=1
fi
if [ "$(cat "$work/Green_Hills.hints" 2>/dev/null)" != 1 ]; then
  echo "FAIL: level 1 is not marked as solved after a hint in Green_Hills.hints"; status=1
fi
[ $status -eq 0 ] && echo "end-to-end hints passed"
exit $status
