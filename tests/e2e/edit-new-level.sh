#!/usr/bin/env bash
# End to end in a real X window: create a pack in the pack manager, build a small level with
# the editor's keys, test-play it to its end, save it, and find the level file in the new pack.
# Usage: edit-new-level.sh GAMEDIR SHOTDIR
set -u
source "$(dirname "$0")/lib.sh"

game_dir=$1 shots=$(realpath -m "$2")
require_tools
prepare_game_dir "$game_dir"
mkdir -p "$shots"
start_display
start_game
press Control_L 0.8                  # skip the intro
press Down; press Control_L 1.0      # Level Editor: the pack manager
press Control_L 0.6                  # Create New Levelpack: the name entry starts with "a"
press Right; press Up                # "ab"
shot pack-name
press Control_L 0.6                  # OK; the creator entry
press Control_L 0.8                  # creator "a"
press Down; press Control_L 1.0      # Load Selected LevelPack: slot 0 of the new pack
press Control_L 1.0                  # Create New Level: the editor
press BackSpace; press Control_L     # the player at the cursor
press Down; press BackSpace; press BackSpace; press Control_L   # a floor below it
press Right; press Control_L                                    # and one beside
press Up; press BackSpace; press Control_L                      # the exit above that floor
shot editor
press Return 1.0                     # test play
press Right 1.0                      # walk into the exit
shot test-solved
press Control_L 1.0                  # back to the level editor
press Escape 0.6                     # leave: save it?
press Control_L 1.0                  # yes: saved as level 1 of the new pack
shot saved
press Escape 1.0                     # to the pack manager
press Escape 1.0                     # to the title menu
press Escape 1.0                     # quit
wait_for_exit

status=0
echo "screenshots: $shots/pack-name.png $shots/editor.png $shots/test-solved.png $shots/saved.png"
if [ "$(cat "$work/levelpacks/ab/credits.dat" 2>/dev/null)" != "$(printf "[Credits]\nCreator='a'")" ]; then
  echo "FAIL: the new pack ab with its creator was not made"; status=1
fi
level="$work/levelpacks/ab/level1.lev"
if [ "$(stat -c %s "$level" 2>/dev/null || echo 0)" != 12 ]; then
  echo "FAIL: the new level was not saved as level 1 of the pack (4 parts)"; status=1
else
  echo "saved level: $(od -An -tx1 "$level")"
fi
if [ -e "$work/temp.lev" ]; then
  echo "FAIL: the test play wrote a temp.lev: it plays the level from memory"; status=1
fi
[ $status -eq 0 ] && echo "end-to-end editing passed"
exit $status
