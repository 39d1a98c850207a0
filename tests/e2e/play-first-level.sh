#!/usr/bin/env bash
# End to end in a real X window: start the game in a fresh game directory, skip the intro,
# play the first level of the starter pack with key presses, go back to the title menu, quit,
# and check that the progress file and the settings were written.
# Usage: play-first-level.sh GAMEDIR SHOTDIR
set -euo pipefail
game_dir=$1
shot_dir=$2
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --tests"; exit 77; }
done

work=$(mktemp -d /tmp/stackwit-e2e-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work"/
rm -f "$work"/settings.dat "$work"/joystick.def "$work"/*.dat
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
# A press held for a few frames, then a pause for the game to act on it.
press() { xdotool keydown --window "$window" "$1" 2>/dev/null; sleep 0.1; xdotool keyup --window "$window" "$1" 2>/dev/null; sleep "${2:-0.4}"; }
shot() { import -window root "$shots/$1.png"; }
sleep 0.5
press Control_L 0.8            # skip the intro
press Control_L 1.0            # Play Selected LevelPack
shot stage-select
press Control_L 1.0            # play level 1
shot level
for _ in 1 2 3 4 5 6 7; do press Right 0.3; done
press Alt_L 0.7                # jump onto the step
for _ in 1 2 3; do press Right 0.3; done
sleep 0.8
shot congratulations
press Control_L 1.0            # continue: back to the stage select screen
press Escape 1.0               # to the title menu
press Escape 1.0               # quit
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
wait "$game"
DRIVE
chmod +x "$work/drive.sh"

(cd "$work" && xvfb-run -a -s "-screen 0 320x240x16" ./drive.sh "$shot_dir")
status=0
echo "screenshots: $shot_dir/stage-select.png $shot_dir/level.png $shot_dir/congratulations.png"
if [ "$(stat -c %s "$work/Green_Hills.dat" 2>/dev/null || echo 0)" != 68 ]; then
  echo "FAIL: the progress file Green_Hills.dat was not written"; status=1
fi
if ! grep -q '^Volume=128$' "$work/settings.dat" 2>/dev/null; then
  echo "FAIL: settings.dat was not written"; status=1
fi
if ! grep -q '^34 273 UP$' "$work/joystick.def" 2>/dev/null; then
  echo "FAIL: joystick.def was not written"; status=1
fi
[ $status -eq 0 ] && echo "end-to-end play passed"
exit $status
