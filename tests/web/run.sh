#!/usr/bin/env bash
# The browser test: builds the web page (scripts/web.sh), installs playwright-core from npm beside
# this script and Debian's chromium, and plays the page in it from a local server on 127.0.0.1.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bash "$root/scripts/web.sh" >/dev/null
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  apt_get=(apt-get)
  [ "$(id -u)" -eq 0 ] || apt_get=(sudo apt-get)
  "${apt_get[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends chromium
fi
# Debian's nodejs comes without npm, which is a package of its own there (a node from elsewhere
# may bring its own npm: then that one serves).
if ! command -v npm >/dev/null; then
  apt_get=(apt-get)
  [ "$(id -u)" -eq 0 ] || apt_get=(sudo apt-get)
  "${apt_get[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends npm
fi
(cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
cmake --build "$root/build" --target stackwit-shot >/dev/null
node "$root/tests/web/play-in-browser.mjs" "$root/build-web" "$root/build/tools/stackwit-shot" "$root/build/game" \
  "$root/build/web/shots"
