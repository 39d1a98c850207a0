#!/usr/bin/env bash
# Installs the Debian packages the game needs (and, with --tests, what the tests need).
# Does nothing when everything is present.
set -euo pipefail

packages=(cmake make g++ pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
  libsdl-ttf2.0-dev libsdl-gfx1.2-dev libpng-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libbenchmark-dev)
if [ "${1:-}" = "--tests" ]; then
  # clang and its runtime libraries build the fuzz targets of the file readers; lintian,
  # desktop-file-utils and appstream check the Debian package, its menu entry and its metainfo;
  # chromium plays the browser build (tests/web).
  packages+=(libgtest-dev xvfb xauth xdotool imagemagick x11-apps x11-utils clang libclang-rt-14-dev lintian chromium
    desktop-file-utils appstream)
else
  # The game's build also builds the test program.
  packages+=(libgtest-dev)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
else
  apt_get=(sudo apt-get)
fi
"${apt_get[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
