#!/usr/bin/env bash
# End to end in a real X window: the key legend names the keys as bound. A first run shows the
# legend a new player sees; a second, with the jump moved from Alt to J in joystick.def, opens it
# in play by its chord (pick up while look around is held) and by F1: the same picture but for
# the one line of the jump.
# Usage: legend-keys.sh GAMEDIR SHOTDIR
set -u
source "$(dirname "$0")/lib.sh"

game_dir=$1 shots=$(realpath -m "$2")
require_tools
prepare_game_dir "$game_dir"
mkdir -p "$shots"
start_display

to_level_one() {
  start_game
  press Control_L 0.8          # skip the intro
  press Control_L 1.0          # Play Selected LevelPack
  press Control_L 1.5          # play level 1
}
leave_game() {
  press Escape 1.0             # to the stage select
  press Escape 1.0             # to the title menu
  press Escape 1.0             # quit
  wait_for_exit
}

to_level_one                   # a new player: the legend shows by itself
shot legend-default
press Return 1.0
leave_game
status=0
if ! grep -q '^[0-9]* 308 ' "$work/joystick.def" 2>/dev/null; then
  echo "FAIL: joystick.def has no jump on Alt (308) to move"; status=1
fi
sed -i 's/^\([0-9]*\) 308 /\1 106 /' "$work/joystick.def"

to_level_one                   # seen once: play starts at once
shot level-rebound
# Space held for a few frames too: a press and release within one frame would go unseen.
xdotool keydown --window "$window" Shift_L sleep 0.2 keydown --window "$window" space sleep 0.15 \
  keyup --window "$window" space sleep 0.2 keyup --window "$window" Shift_L 2>/dev/null
sleep 1.0
shot legend-chord
press Return 1.0
press F1 1.0
shot legend-f1
press F1 1.0                   # its own key closes it
shot level-after
leave_game

echo "screenshots: $shots/legend-default.png $shots/legend-chord.png $shots/legend-f1.png"
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
# The box of the pixels that differ between two pictures, as WIDTHxHEIGHT+X+Y.
difference_box() {
  convert "$1" "$2" -compose difference -composite -threshold 0 -format '%@' info: 2>/dev/null
}
if [ "$(differing "$shots/level-rebound.png" "$shots/legend-chord.png")" = 0 ]; then
  echo "FAIL: the chord did not open the legend"; status=1
fi
if [ "$(differing "$shots/legend-chord.png" "$shots/legend-f1.png")" != 0 ]; then
  echo "FAIL: F1 and the chord show different legends"; status=1
fi
if [ "$(differing "$shots/level-rebound.png" "$shots/level-after.png")" != 0 ]; then
  echo "FAIL: the legend's keys acted in play (the level changed)"; status=1
fi
box=$(difference_box "$shots/legend-default.png" "$shots/legend-chord.png")
height=$(printf '%s' "$box" | sed -n 's/^[0-9]*x\([0-9]*\)+.*/\1/p')
if [ -z "$height" ] || [ "$(differing "$shots/legend-default.png" "$shots/legend-chord.png")" = 0 ]; then
  echo "FAIL: the legend looks the same with the jump moved to J"; status=1
elif [ "$height" -gt 14 ]; then
  echo "FAIL: moving the jump changed more of the legend than its line ($box)"; status=1
fi
[ $status -eq 0 ] && echo "end-to-end legend keys passed"
exit $status
