# Shared by the end-to-end tests: a fresh game directory, a virtual X screen of its own, the
# real program in a window there, key presses held for a few frames, and screenshots.

require_tools() {
  for tool in Xvfb xdotool import xprop; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --tests"; exit 77; }
  done
}

# Copies the game directory into $work, without any file a previous run wrote. On exit the
# game and the X server are ended and the copy is removed.
prepare_game_dir() {
  work=$(mktemp -d /tmp/stackwit-e2e-XXXXXX)
  game='' xserver=''
  trap clean_up EXIT
  cp -r "$1"/. "$work"/
  rm -f "$work"/settings.dat "$work"/joystick.def "$work"/*.dat "$work"/temp.lev
}

clean_up() {
  stop "$game"
  stop "$xserver"
  rm -rf "$work"
}

stop() {
  [ -n "$1" ] && kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
  return 0
}

# Starts an X server with a screen of the given size and depth (320x240x16 when none is given)
# on a free display and waits until it answers. SDL opens and closes a probe connection before
# its real one; -noreset keeps the server from resetting in between, which would refuse the
# real connection now and then.
start_display() {
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${1:-320x240x16}" 3>"$work/display" 2>"$work/xvfb.log" &
  xserver=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && DISPLAY=:$(cat "$work/display") xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
  done
  export DISPLAY=:$(cat "$work/display")
  xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "FAIL: the X server did not start"; cat "$work/xvfb.log"; exit 1; }
}

# Starts the game and waits for its window, with a few tries in case a start-up fails.
start_game() {
  cd "$work" || exit 1
  for try in 1 2 3; do
    # The game opens a real window here, whatever driver the tests around it use.
    env -u SDL_VIDEODRIVER ./stackwit > game.log 2>&1 &
    game=$!
    wait_for_window && break
    echo "the game's window did not appear (try $try); its output:"
    sed 's/^/  /' game.log
    stop "$game"
    game=''
  done
  [ -n "$game" ] || { echo "FAIL: the game never opened its window in 3 tries (its output is above)"; exit 1; }
  xdotool mousemove --window "$window" 10 10 2>/dev/null
  wait_for_picture
}

# Succeeds once the game has loaded its fonts and its window exists; fails when it ends first.
wait_for_window() {
  for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || return 1
    if grep -q "Succesfully Loaded fonts" game.log; then
      window=$(xdotool search --class stackwit | head -n 1)
      [ -n "$window" ] && return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits until the screen is no longer black: the intro is running and reads the keys.
wait_for_picture() {
  for _ in $(seq 50); do
    [ "$(import -window root -format '%[fx:maxima>0]' info: 2>/dev/null)" = 1 ] && return
    sleep 0.1
  done
}

# A press held for four frames in one go (so a slow start of xdotool cannot stretch it), then
# a pause for the game to act on it. A key-up after the game quit fails: that is fine.
press() {
  xdotool keydown --window "$window" "$1" sleep 0.1 keyup --window "$window" "$1" 2>/dev/null
  sleep "${2:-0.35}"
}

shot() {
  import -window root "$shots/$1.png"
}

# Waits for the game to quit by itself; ends it when it does not.
wait_for_exit() {
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && echo "FAIL: the game did not quit"
  stop "$game"
  game=''
}
