#!/usr/bin/env bash
# Measures what the game's frames cost and prints one table: instructions per frame of the world
# and of the whole play frame (callgrind, figures that repeat exactly from run to run), the Google
# Benchmark times of the same frames, the CPU the title menu and the stage select take while idle
# in a real window, peak resident memory while playing and editing a full level, and the time from
# start to the first presented frame; for the desktop window, the cost of presenting a frame at
# 1, 3 and 4 times the picture and the title menu's idle CPU in a 960 x 720 window on a 24-bit
# screen, beside the ScaleFactor 2 build's 640 x 480 window there.
# Usage: bash scripts/bench.sh [BUILD_DIR] [FRAMES]      (defaults: build, 200)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The end-to-end tests' window helpers; the benchmark's own definitions below take precedence.
source "$root/tests/e2e/lib.sh"
build=$(realpath -m "${1:-$root/build}")
frames=${2:-200}
lead=20        # frames run before the measured ones: loading and the first settling stay out
idle_seconds=10
# Build parallelism: JOBS, or every core.
jobs=${JOBS:-$(nproc)}

# The game's packages, then the measuring tools, checked and installed the way setup.sh does.
bash "$root/scripts/setup.sh"
needed=(valgrind time xvfb xauth xdotool)
missing=()
for package in "${needed[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then apt_get=(apt-get); else apt_get=(sudo apt-get); fi
  "${apt_get[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$jobs" --target stackwit stackwit-frames stackwit-firstflip game_data >/dev/null
# stackwit-bench exists when Google Benchmark was found.
cmake --build "$build" -j"$jobs" --target stackwit-bench >/dev/null 2>&1 || true
tools=$build/tools

work=$(mktemp -d /tmp/stackwit-bench-XXXXXX)
game='' xserver=''
clean_up() {
  for pid in $game $xserver; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
  return 0
}
trap clean_up EXIT

# A fresh game directory; with a level file, its only pack holds that level.
make_game_dir() {
  local dir=$1 level=${2:-}
  cp -r "$build/game" "$dir"
  rm -f "$dir"/settings.dat "$dir"/joystick.def "$dir"/*.dat "$dir"/temp.lev
  # The key legend shows over a pack's first level once; measured frames are frames of play.
  printf 'seen\n' > "$dir/legend.txt"
  if [ -n "$level" ]; then
    rm -rf "$dir/levelpacks"
    mkdir -p "$dir/levelpacks/Bench"
    cp "$level" "$dir/levelpacks/Bench/level1.lev"
    printf "[Credits]\nCreator='bench'" > "$dir/levelpacks/Bench/credits.dat"
  fi
}

make_game_dir "$work/game"
mkdir -p "$work/levels"
"$tools/stackwit-frames" levels "$work/levels"
levels=("$work/levels/empty.lev")
for file in "$work"/game/levelpacks/*/level*.lev; do levels+=("$file"); done
for name in boxes-on-tiles walk-and-fall tiles; do levels+=("$work/levels/$name.lev"); done

label() {
  case $1 in
    "$work"/levels/*) basename "$1" .lev ;;
    *) echo "$(basename "$(dirname "$1")")/$(basename "$1" .lev)" ;;
  esac
}

# Instructions counted inside the measured function of one run of stackwit-frames (no sound:
# the mixer's thread would make the count vary).
collected() {
  local mode=$1 level=$2 count=$3 toggle
  case $mode in
    world) toggle='*RunWorldFrames*' ;;
    play) toggle='*RunScreens*' ;;
  esac
  (cd "$work/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=none valgrind --tool=callgrind \
    --callgrind-out-file="$work/callgrind.out" --toggle-collect="$toggle" \
    "$tools/stackwit-frames" "$mode" "$level" "$count" >"$work/run.log" 2>"$work/valgrind.log")
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/valgrind.log"
}

# Per frame: the difference of a short and a long run, so that start-up drops out. A level that
# holding Right solves before the end leaves the play screen: it has no figure ("solved").
per_frame() {
  local short long
  short=$(collected "$1" "$2" "$lead")
  long=$(collected "$1" "$2" $((lead + frames)))
  if grep -q '^left-screen 1' "$work/run.log"; then
    echo solved
  else
    echo $(((long - short) / frames))
  fi
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (a ~ /^[0-9]+$/ && b > 0) printf "%.2f", a / b; else printf "-" }'
}

# Google Benchmark: the time of one frame, in microseconds, by level (World/NAME, Play/NAME).
declare -A micros=()
if [ -x "$tools/stackwit-bench" ]; then
  echo "== Google Benchmark (stackwit-bench)"
  (cd "$work/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=none "$tools/stackwit-bench" \
    --benchmark_format=csv 2>/dev/null) | grep -E '^(name|")' > "$work/bench.csv" || true
  while read -r name value; do
    micros[$name]=$value
  done < <(awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "\"frame\"") column = i; next }
    column { name = $1; gsub(/"/, "", name); sub(/\/iterations:.*/, "", name); printf "%s %.3f\n", name, $column * 1e6 }' \
    "$work/bench.csv")
  for name in "${!micros[@]}"; do echo "$name ${micros[$name]} us"; done | sort
fi

echo "== callgrind: $frames frames holding Right, after $lead"
declare -A world=() play=() parts=()
for level in "${levels[@]}"; do
  name=$(label "$level")
  world[$name]=$(per_frame world "$level")
  parts[$name]=$(sed -n 's/^parts //p' "$work/run.log")
  play[$name]=$(per_frame play "$level")
  echo "$name: world ${world[$name]}, play ${play[$name]}"
done

# --- The hint's search: the play screen with the hint asked for and nothing held ---
# Per thinking frame, callgrind's count of a run whose frames all think less one that ends as the
# hint is asked; the worst frame's time and the peak memory of a run to the search's end. On the
# last level of each shipped pack, searched from its start as an unrecorded level of a pack of
# its own (the recording would answer at once).
echo "== the hint's search"
hint_levels=()
for pack in "$work"/game/levelpacks/*/; do
  last=$(ls "$pack" | sed -n 's/^level\([0-9]*\)\.lev$/\1/p' | sort -n | tail -n 1)
  [ -n "$last" ] && hint_levels+=("$pack/level$last.lev")
done
hint_collected() {
  (cd "$work/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=none valgrind --tool=callgrind \
    --callgrind-out-file="$work/callgrind.out" --toggle-collect='*RunScreens*' \
    "$tools/stackwit-frames" hint "$1" "$2" >"$work/run.log" 2>"$work/valgrind.log")
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/valgrind.log"
}
declare -A hint_ir=() hint_us=() hint_mb=() hint_frames=()
for level in "${hint_levels[@]}"; do
  name=$(label "$level")
  short=$(hint_collected "$level" 21)
  long=$(hint_collected "$level" $((21 + frames)))
  hint_ir[$name]=$(((long - short) / frames))
  (cd "$work/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=none "$tools/stackwit-frames" hint "$level" 12000 \
    >"$work/run.log" 2>/dev/null)
  hint_us[$name]=$(sed -n 's/^worst-thinking-frame-us //p' "$work/run.log")
  hint_frames[$name]=$(sed -n 's/^thinking-frames //p' "$work/run.log")
  hint_mb[$name]=$(awk '/^peak-kb/ { printf "%.1f", $2 / 1024 }' "$work/run.log")
  echo "$name: ${hint_ir[$name]} Ir a thinking frame, worst frame ${hint_us[$name]} us, ${hint_frames[$name]} frames, peak ${hint_mb[$name]} MB"
done
rm -rf "$work/game/levelpacks/Hint_Bench"

# --- A real window under Xvfb (start_display: the end-to-end tests' own X server) ---
# Starts the game in a directory and waits for its window.
start_game() {
  (cd "$1" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./stackwit > game.log 2>&1) &
  game=$!
  for _ in $(seq 100); do
    if grep -q "Succesfully Loaded fonts" "$1/game.log" 2>/dev/null; then
      window=$(xdotool search --class stackwit 2>/dev/null | head -n 1)
      [ -n "$window" ] && break
    fi
    sleep 0.1
  done
  xdotool mousemove --window "$window" 10 10 2>/dev/null || true
  sleep 1
}

stop_game() {
  kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  game=''
  return 0
}

press() {
  xdotool keydown --window "$window" "$1" sleep 0.1 keyup --window "$window" "$1" 2>/dev/null || true
  sleep "${2:-0.5}"
}

# The game's process ID: the subshell that started it has exec'd into it.
cpu_percent() {
  local ticks seconds=$1 before after
  ticks=$(getconf CLK_TCK)
  before=$(sed 's/^.*) //' "/proc/$game/stat" | awk '{ print $12 + $13 }')
  sleep "$seconds"
  after=$(sed 's/^.*) //' "/proc/$game/stat" | awk '{ print $12 + $13 }')
  awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}

# With STACKWIT_BENCH_SHOTS=DIR, a screenshot of each measured screen lands there.
shot() {
  [ -n "${STACKWIT_BENCH_SHOTS:-}" ] && command -v import >/dev/null || return 0
  mkdir -p "$STACKWIT_BENCH_SHOTS"
  import -window root "$STACKWIT_BENCH_SHOTS/$1.png" 2>/dev/null || true
}

peak_mb() {
  awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$game/status"
}

echo "== a real window (Xvfb, 320x240x16)"
start_display
make_game_dir "$work/shipped"
start_game "$work/shipped"
press Control_L 2                     # skip the intro; the title menu fades in
shot title-menu
title_cpu=$(cpu_percent "$idle_seconds")
press Control_L 2                     # Play Selected LevelPack: the stage select
shot stage-select
select_cpu=$(cpu_percent "$idle_seconds")
stop_game

full=$work/levels/walk-and-fall.lev
make_game_dir "$work/full" "$full"
start_game "$work/full"
press Control_L 2
press Control_L 2                     # the stage select, showing the full level
shot stage-select-full
select_full_cpu=$(cpu_percent "$idle_seconds")
press Control_L 2                     # play it
xdotool keydown --window "$window" Right 2>/dev/null || true
sleep 3
xdotool keyup --window "$window" Right 2>/dev/null || true
shot play-full
play_peak=$(peak_mb)
stop_game

rm -rf "$work/full"
make_game_dir "$work/full" "$full"
start_game "$work/full"
press Control_L 2
press Down; press Control_L 2         # Level Editor: the pack manager
press Down; press Control_L 2         # Load Selected LevelPack: the stage select, new level slot
press Right 2                         # level 1, the full level
press Control_L 2                     # edit it
xdotool keydown --window "$window" Right 2>/dev/null || true
sleep 2
xdotool keyup --window "$window" Right 2>/dev/null || true
shot editor-full
editor_peak=$(peak_mb)
stop_game

# The desktop window: the title menu idle in the 960 x 720 window a 1280 x 1024 x 24 screen gets,
# and in the 640 x 480 x 16 window of a ScaleFactor 2 build without the desktop window (the
# package of old), which SDL converts to the screen's depth.
title_idle_on() {
  local dir=$1
  stop "$xserver"
  start_display 1280x1024x24
  start_game "$dir"
  xdotool windowfocus "$window" 2>/dev/null || true
  press Control_L 2
  shot "title-menu-$2"
  idle_result=$(cpu_percent "$idle_seconds")
  stop_game
}
rm -f "$work/shipped/display.txt"
title_idle_on "$work/shipped" 960x720
window_cpu=$idle_result
cmake -S "$root" -B "$build/bench-scale-two" -DSTACKWIT_SCALE_FACTOR=2 -DSTACKWIT_DESKTOP_WINDOW=OFF >/dev/null
cmake --build "$build/bench-scale-two" -j"$jobs" --target stackwit >/dev/null
rm -rf "$work/scale-two"
cp -r "$build/bench-scale-two/game" "$work/scale-two"
rm -f "$work/scale-two"/settings.dat "$work/scale-two"/joystick.def "$work/scale-two"/*.dat
title_idle_on "$work/scale-two" 640x480
scale_two_cpu=$idle_result
stop "$xserver"
start_display

# Start-up: from starting the program to its first SDL_Flip, five times.
startups=()
for _ in 1 2 3 4 5; do
  rm -f "$work/flip"
  start=$(date +%s%N)
  (cd "$work/shipped" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy STACKWIT_FIRST_FLIP="$work/flip" \
    LD_PRELOAD="$tools/libstackwit-firstflip.so" ./stackwit > game.log 2>&1) &
  game=$!
  for _ in $(seq 500); do [ -s "$work/flip" ] && break; sleep 0.01; done
  startups+=($(( ($(cat "$work/flip" 2>/dev/null || echo "$start") - start) / 1000000 )))
  stop_game
done
startup=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n 3p)

# --- The table ---
empty=$(label "${levels[0]}")
worst_world=0 worst_play=0
echo
printf '%-20s %5s  %13s %7s  %13s %7s  %10s %10s\n' level parts "world Ir/fr" "x empty" "play Ir/fr" "x empty" \
  "world us" "play us"
for level in "${levels[@]}"; do
  name=$(label "$level")
  printf '%-20s %5s  %13s %7s  %13s %7s  %10s %10s\n' "$name" "${parts[$name]}" "${world[$name]}" \
    "$(ratio "${world[$name]}" "${world[$empty]}")" "${play[$name]}" "$(ratio "${play[$name]}" "${play[$empty]}")" \
    "${micros[World/$name]:--}" "${micros[Play/$name]:--}"
  [ "${world[$name]}" -gt "$worst_world" ] && worst_world=${world[$name]}
  [ "${play[$name]}" != solved ] && [ "${play[$name]}" -gt "$worst_play" ] && worst_play=${play[$name]}
done
echo
echo "world frame, worst: $worst_world Ir = $(ratio "$worst_world" "${world[$empty]}") x empty (goal: <= 2 x and <= 500000)"
echo "play frame, worst:  $worst_play Ir = $(ratio "$worst_play" "${play[$empty]}") x empty (goal: <= 2 x)"
echo "title menu idle:                 $title_cpu % of a core over $idle_seconds s (goal: <= 3 %)"
echo "stage select idle, shipped pack: $select_cpu % of a core over $idle_seconds s (goal: <= 3 %)"
echo "stage select idle, full level:   $select_full_cpu % of a core over $idle_seconds s (goal: <= 3 %)"
echo "title menu idle, 960 x 720 window on a 24-bit screen: $window_cpu % of a core (ScaleFactor 2's 640 x 480: $scale_two_cpu %)"
echo "present a frame, copy into the window: ${micros[Present/1]:--} us at 1 x (the picture itself), ${micros[Present/3]:--} us at 3 x, ${micros[Present/4]:--} us at 4 x"
echo "peak memory, playing the full level:    $play_peak MB (goal: <= 32 MB)"
echo "peak memory, editing the full level:    $editor_peak MB (goal: <= 32 MB)"
echo "start-up to the first presented frame:  $startup ms (median of 5: ${startups[*]})"
for level in "${hint_levels[@]}"; do
  name=$(label "$level")
  echo "hint searching, $name: ${hint_ir[$name]} Ir a frame, worst frame ${hint_us[$name]} us, ${hint_frames[$name]} frames, peak ${hint_mb[$name]} MB"
done
