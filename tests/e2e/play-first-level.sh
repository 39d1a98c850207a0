#!/usr/bin/env bash
# End to end in a real X window: start the game in a fresh game directory, check the window's
# title and icons (the 32 in WM_HINTS, every size in _NET_WM_ICON), skip the intro, close the key
# legend, play the first level of the starter pack with key presses, go back to level 1 in the
# stage select (its best count and par), to the title menu, quit, and check that the progress
# file, the best counts, the settings, the legend's mark and the last pack were written.
# Usage: play-first-level.sh GAMEDIR SHOTDIR
set -u
source "$(dirname "$0")/lib.sh"

game_dir=$1 shots=$(realpath -m "$2")
require_tools
prepare_game_dir "$game_dir"
mkdir -p "$shots"
start_display
start_game
window_name=$(xprop -id "$window" WM_NAME 2>/dev/null)
window_hints=$(xprop -id "$window" WM_HINTS 2>/dev/null)
# xprop draws each picture of the desktop's icon list under a line "Icon (W x H):".
window_icons=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
press Control_L 0.8            # skip the intro
press Control_L 1.0            # Play Selected LevelPack
shot stage-select
press Control_L 1.5            # play level 1: a new player sees the key legend first
shot legend
press Return 1.0               # close the legend
shot level
# Each press walks one cell (8 frames); the pauses leave room for a slow machine.
for _ in 1 2 3 4 5 6 7; do press Right 0.5; done
press Alt_L 1.0                # jump onto the step
for _ in 1 2 3; do press Right 0.5; done
sleep 0.8
shot congratulations
press Control_L 1.0            # continue: back to the stage select screen
press Left 1.0                 # level 1 again: its best count and par
shot stage-best
press Escape 1.0               # to the title menu
press Escape 1.0               # quit
wait_for_exit

status=0
echo "screenshots: $shots/stage-select.png $shots/legend.png $shots/level.png $shots/congratulations.png $shots/stage-best.png"
if [ "$window_name" != 'WM_NAME(STRING) = "Stackwit"' ]; then
  echo "FAIL: the window is not titled Stackwit: $window_name"; status=1
fi
if ! printf '%s\n' "$window_hints" | grep -q "bitmap id # to use for icon"; then
  echo "FAIL: the window has no icon of its own: $window_hints"; status=1
fi
if [ "$window_icons" != 'Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) ' ]; then
  echo "FAIL: the window's _NET_WM_ICON does not list the icons of 32, 48, 64 and 128 pixels: '$window_icons'"
  status=1
fi
if [ "$(stat -c %s "$work/Green_Hills.dat" 2>/dev/null || echo 0)" != 68 ]; then
  echo "FAIL: the progress file Green_Hills.dat was not written"; status=1
fi
if ! grep -qx '1 [0-9]*' "$work/Green_Hills.best" 2>/dev/null; then
  echo "FAIL: the best count of level 1 was not kept in Green_Hills.best"; status=1
fi
if [ "$(cat "$work/legend.txt" 2>/dev/null)" != seen ]; then
  echo "FAIL: the key legend was not noted as seen"; status=1
fi
if [ "$(cat "$work/lastpack.txt" 2>/dev/null)" != Green_Hills ]; then
  echo "FAIL: the title menu did not open on the teaching pack, or lastpack.txt was not written"; status=1
fi
if ! grep -q '^Volume=128$' "$work/settings.dat" 2>/dev/null; then
  echo "FAIL: settings.dat was not written"; status=1
fi
if ! grep -q '^34 273 UP$' "$work/joystick.def" 2>/dev/null; then
  echo "FAIL: joystick.def was not written"; status=1
fi
[ $status -eq 0 ] && echo "end-to-end play passed"
exit $status
