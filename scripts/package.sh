#!/usr/bin/env bash
# Builds the desktop game's Debian package: a release build with ScaleFactor 1 and the desktop
# window (the 320 x 240 picture scaled to fit the screen as it is shown) in build-package/,
# packed by cpack into build-package/stackwit_<version>_<arch>.deb. Install it with
#   sudo apt install ./build-package/stackwit_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-package
# Build parallelism: JOBS, or every core.
jobs=${JOBS:-$(nproc)}
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTACKWIT_SCALE_FACTOR=1 -DSTACKWIT_DESKTOP_WINDOW=ON >/dev/null
# Only what the package holds: the program and its game directory.
cmake --build "$build" -j"$jobs" --target stackwit game_data
(cd "$build" && cpack -G DEB -B "$build")
rm -rf "$build/_CPack_Packages"
ls -l "$build"/stackwit_*.deb
