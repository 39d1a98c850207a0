#!/usr/bin/env bash
# End to end: the desktop window on a 1920 x 1080 x 24 screen is 1280 x 960 and shows the
# game's own 320 x 240 frame four times over, pixel for pixel; F11 goes full screen (the
# picture at 1280 x 960 centred on black) and back; a resize, as a maximise makes, centres the
# largest factor that fits; the title and icon are the window's as before. On 1280 x 1024 the
# window is 960 x 720, and the handheld build's window is 320 x 240 on any screen.
# Usage: desktop-window.sh GAMEDIR SHOTDIR SHOT_TOOL HANDHELD_GAMEDIR
set -u
source "$(dirname "$0")/lib.sh"

game_dir=$1 shots=$(realpath -m "$2") shot_tool=$3 handheld_dir=$4
require_tools
command -v compare >/dev/null || { echo "missing compare: run scripts/setup.sh --tests"; exit 77; }
prepare_game_dir "$game_dir"
mkdir -p "$shots"
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
# The brightest channel of the screenshot once the picture's place is painted black: 0 when
# everything around the picture is black.
around() {
  /usr/bin/convert "$1" -fill black -draw "rectangle $2" -format '%[fx:maxima]' info:
}
# Ends the game with the window's close, then the X server.
close_game() {
  stop "$game"
  game=''
  stop "$xserver"
  xserver=''
}

# --- 1920 x 1080 ---
start_display 1920x1080x24
start_game
xdotool windowfocus "$window" 2>/dev/null
[ "$(geometry)" = 1280x960 ] || fail "the window on 1920x1080 is $(geometry), not 1280x960"
grep -q "^Succesfully Set 1280x960x32, the picture 4 times over$" game.log || fail "no 1280x960 window line: $(head -n 3 game.log)"
[ "$(xprop -id "$window" WM_NAME 2>/dev/null)" = 'WM_NAME(STRING) = "Stackwit"' ] || fail "the window's title is not Stackwit"
icon=$(xprop -id "$window" WM_HINTS _NET_WM_ICON 2>/dev/null)
case $icon in
  *"bitmap id # to use for icon"* | *"_NET_WM_ICON(CARDINAL) ="*) ;;
  *) fail "the window has no icon: $icon" ;;
esac
press Control_L 2.0            # skip the intro: the title menu, faded in
import -window "$window" "$shots/desktop-window.png"
import -window root "$shots/desktop-screen.png"
press F11 1.5
import -window root "$shots/desktop-full.png"
[ "$(geometry)" = 1920x1080 ] || fail "full screen is $(geometry), not 1920x1080"
grep -q "^FullScreen=1$" display.txt || fail "display.txt does not say full screen: $(cat display.txt)"
press F11 1.5
[ "$(geometry)" = 1280x960 ] || fail "back from full screen, the window is $(geometry), not 1280x960"
import -window root "$shots/desktop-back.png"
# What a window manager's maximise does to the window.
xdotool windowsize "$window" 1920 1080
sleep 1.5
import -window root "$shots/desktop-maximised.png"
[ "$(geometry)" = 1920x1080 ] || fail "the resized window is $(geometry), not 1920x1080"
xdotool windowsize "$window" 1280 960
sleep 1
press Escape 1.0               # quit from the title menu
wait_for_exit
close_game

# The window's picture, taken down by four, is the game's own frame of the title menu.
(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$shot_tool" --title "$shots/desktop-frame.png") > /dev/null ||
  fail "no title screenshot from the shot tool"
/usr/bin/convert "$shots/desktop-window.png" -sample 25% "$shots/desktop-window-quarter.png"
[ "$(differing "$shots/desktop-window-quarter.png" "$shots/desktop-frame.png")" = 0 ] ||
  fail "the window taken down by four is not the game's own frame"
picture=320,60,1599,1019
/usr/bin/convert "$shots/desktop-screen.png" -crop 1280x960+0+0 +repage "$work/window-place.png"
for name in full maximised; do
  /usr/bin/convert "$shots/desktop-$name.png" -crop 1280x960+320+60 +repage "$work/$name-picture.png"
  [ "$(differing "$work/$name-picture.png" "$work/window-place.png")" = 0 ] ||
    fail "$name: the centred picture is not the window's"
  [ "$(around "$shots/desktop-$name.png" "$picture")" = 0 ] || fail "$name: not black around the picture"
done
[ "$(differing "$shots/desktop-back.png" "$shots/desktop-screen.png")" = 0 ] ||
  fail "back from full screen, the screen is not what it was before"

# --- 1280 x 1024: a fresh start without the choice file ---
rm -f display.txt
start_display 1280x1024x24
start_game
[ "$(geometry)" = 960x720 ] || fail "the window on 1280x1024 is $(geometry), not 960x720"
close_game

# --- The handheld build: its own 320 x 240 x 16 display, whatever the screen ---
rm -rf "$work"/*
cp -r "$handheld_dir"/. "$work"/
rm -f "$work"/settings.dat "$work"/joystick.def "$work"/*.dat "$work"/display.txt
start_display 1920x1080x24
start_game
[ "$(geometry)" = 320x240 ] || fail "the handheld build's window is $(geometry), not 320x240"
grep -q "^Succesfully Set 320x240x16$" game.log || fail "the handheld build set no 320x240x16 mode: $(head -n 3 game.log)"
close_game

echo "screenshots: $shots/desktop-*.png"
[ $status -eq 0 ] && echo "end-to-end desktop window passed"
exit $status
