#!/usr/bin/env bash
# Builds the game for a web browser into build-web/: index.html with the game (index.js,
# index.wasm) and its data (index.data), nothing else. Installs what it needs on a Debian 12 PC:
# the PC's build packages (which make the data), emscripten, openmpt123 and vorbis-tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
out="$root/build-web"
work="$root/build/web"
bash "$root/scripts/setup.sh"

packages=(emscripten openmpt123 vorbis-tools)
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get=(apt-get)
  [ "$(id -u)" -eq 0 ] || apt_get=(sudo apt-get)
  "${apt_get[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

echo "== the game's data, made by the PC's build"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$jobs" --target game_data stackwit-glyphs
game="$root/build/game"
data="$work/data"
rm -rf "$data"
mkdir -p "$data/glyphs" "$data/music"
cp -r "$game/graphics" "$game/sound" "$game/skins" "$game/levelpacks" "$data/"
# The four faces at the game's sizes (app/Game.cpp), rendered by the PC's font library.
for font in font.ttf:9 font.ttf:16 font2.ttf:11 font1.ttf:14; do
  file=${font%%:*}
  size=${font##*:}
  "$root/build/tools/stackwit-glyphs" "$game/$file" "$size" "$data/glyphs/${file%.ttf}-$size.glyphs"
done
# The browser plays no module music: each track rendered once through, as the PC plays it
# before the game picks the next.
for module in "$game"/music/*.mod; do
  name=$(basename "$module" .mod)
  openmpt123 --quiet --render --force --samplerate 22050 --no-float --output-type wav "$module" >/dev/null
  # oggenc tells of every chunk of the file it passes over; only a failure is shown.
  oggenc --quiet -q 3 -o "$data/music/$name.ogg" "$module.wav" 2>"$work/oggenc.log" || { cat "$work/oggenc.log"; exit 1; }
  rm -f "$module.wav"
done

echo "== the game in WebAssembly"
# Debian's emscripten looks for its JavaScript packages where the machine's node does not.
export NODE_PATH=/usr/share/nodejs
export EMSCRIPTEN=/usr/share/emscripten
emcmake cmake -S "$root" -B "$work/cmake" -DSTACKWIT_WEB_DATA="$data" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake" -j"$jobs"
rm -rf "$out"
mkdir -p "$out"
cp "$work/cmake/index.html" "$work/cmake/index.js" "$work/cmake/index.wasm" "$work/cmake/index.data" "$out/"
ls -l "$out"
echo "Play: python3 -m http.server --bind 127.0.0.1 --directory build-web 8000, then open http://127.0.0.1:8000/"
