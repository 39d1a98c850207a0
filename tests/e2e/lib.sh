# Shared by the end-to-end tests: a fresh game directory, the real program in an X window,
# key presses held for a few frames, and screenshots.

require_tools() {
  for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --tests"; exit 77; }
  done
}

# Copies the game directory into $work, without any file a previous run wrote.
prepare_game_dir() {
  work=$(mktemp -d /tmp/stackwit-e2e-XXXXXX)
  trap 'rm -rf "$work"' EXIT
  cp -r "$1"/. "$work"/
  rm -f "$work"/settings.dat "$work"/joystick.def "$work"/*.dat "$work"/temp.lev
}

# Runs this test script again inside a virtual X screen, in its drive mode.
run_in_window() {
  xvfb-run -a -s "-screen 0 320x240x16" bash "$0" --drive "$work" "$shots"
}

start_game() {
  cd "$work" || exit 1
  # The game opens a real window here, whatever driver the tests around it use.
  env -u SDL_VIDEODRIVER ./stackwit > game.log 2>&1 &
  game=$!
  for _ in $(seq 100); do grep -q "Succesfully Loaded fonts" game.log 2>/dev/null && break; sleep 0.1; done
  window=$(timeout 20 xdotool search --sync --class stackwit | head -n 1)
  [ -n "$window" ] || { echo "no game window"; cat game.log; kill "$game"; exit 1; }
  xdotool mousemove --window "$window" 10 10 2>/dev/null
  sleep 0.5
}

# A press held for a few frames, then a pause for the game to act on it.
press() {
  xdotool keydown --window "$window" "$1" 2>/dev/null
  sleep 0.1
  xdotool keyup --window "$window" "$1" 2>/dev/null
  sleep "${2:-0.35}"
}

shot() {
  import -window root "$shots/$1.png"
}

wait_for_exit() {
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  wait "$game"
}
