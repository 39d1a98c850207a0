#!/usr/bin/env bash
# End to end in a real X window: create a pack in the pack manager, build a small level with
# the editor's keys, test-play it to its end, save it, and find the level file in the new pack.
# Usage: edit-new-level.sh GAMEDIR SHOTDIR
set -euo pipefail
game_dir=$1
shot_dir=$2
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --tests"; exit 77; }
done

work=$(mktemp -d /tmp/stackwit-e2e-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work"/
rm -f "$work"/settings.dat "$work"/joystick.def "$work"/*.dat "$work"/temp.lev
mkdir -p "$shot_dir"

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -u
shots=$1
# The game opens a real window here, whatever driver the tests around it use.
env -u SDL_VIDEODRIVER ./stackwit > game.log 2>&1 &
game=$!
for _ in $(seq 100); do grep -q "Succesfully Loaded fonts" game.log 2>/dev/null && break; sleep 0.1; done
window=$(timeout 20 xdotool search --sync --class stackwit | head -n 1)
[ -n "$window" ] || { echo "no game window"; cat game.log; kill "$game"; exit 1; }
xdotool mousemove --window "$window" 10 10 2>/dev/null
press() { xdotool keydown --window "$window" "$1" 2>/dev/null; sleep 0.1; xdotool keyup --window "$window" "$1" 2>/dev/null; sleep "${2:-0.35}"; }
shot() { import -window root "$shots/$1.png"; }
sleep 0.5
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
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
wait "$game"
DRIVE
chmod +x "$work/drive.sh"

(cd "$work" && xvfb-run -a -s "-screen 0 320x240x16" ./drive.sh "$shot_dir")
status=0
echo "screenshots: $shot_dir/pack-name.png $shot_dir/editor.png $shot_dir/test-solved.png $shot_dir/saved.png"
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
  echo "FAIL: temp.lev was left behind after the test play"; status=1
fi
[ $status -eq 0 ] && echo "end-to-end editing passed"
exit $status
