#!/usr/bin/env bash
# Sets everything up, builds the game directory and starts the game from inside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target stackwit
cd "$root/build/game"
exec ./stackwit
