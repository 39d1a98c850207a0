#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: once as the game is built, once more
# under AddressSanitizer and UndefinedBehaviorSanitizer, replays and briefly fuzzes every file
# reader's fuzz target, builds the web page and plays it in chromium, and builds the handheld's
# 32-bit ARM (armel) game and runs its unit tests under qemu-user. Any failure or finding fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
bash "$root/scripts/setup.sh" --tests

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The soak test's random play through every screen: five minutes of frames in each pass
# (STACKWIT_SOAK_FRAMES=144000 plays an hour).
export STACKWIT_SOAK_FRAMES=12000

echo "== build and test"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$jobs"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

echo "== the game's writers killed while writing, 40 times each (scripts/crashtest.sh alone: 300)"
STACKWIT_BUILD_DIR="$root/build" bash "$root/scripts/crashtest.sh" 40

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-sanitize" -DSTACKWIT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$root/build-sanitize" -j"$jobs"
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The real-window runs belong to the plain build; under the sanitizers the rest runs again.
(cd "$root/build-sanitize" && ctest --output-on-failure -j"$jobs" -E EndToEnd)

echo "== fuzz every file reader for 5 s (clang, AddressSanitizer, UndefinedBehaviorSanitizer)"
bash "$root/scripts/fuzz.sh" 5
echo "== the browser build, played in chromium (tests/web/run.sh)"
bash "$root/tests/web/run.sh"
echo "== the handheld build: armel, its unit tests under qemu-user, its tools' bytes against the PC's"
bash "$root/scripts/cross.sh" armel --test
echo "== all tests passed"
