#!/usr/bin/env bash
# Builds the game, its tools and its tests for a 32-bit ARM handheld from a Debian 12 PC:
#   bash scripts/cross.sh armhf|armel [--test]
# Installs Debian's cross compiler and qemu-user, gathers the target's SDL family into a private
# folder (build-<arch>/sysroot: the packages are downloaded and unpacked there, nothing is
# installed for the target), builds the two tools that make the game's data as PC programs, then
# builds everything for the target in build-<arch>/ and packs its game directory as
# build-<arch>/stackwit-<arch>.tar.gz. With --test it runs the target's unit tests under
# qemu-user and compares what the target's tools make (the data, the title and a level's
# screenshots) with the PC's, byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

arch=${1:-}
testing=no
[ "${2:-}" = "--test" ] && testing=yes
case $arch in
  armhf) triplet=arm-linux-gnueabihf ;;
  armel) triplet=arm-linux-gnueabi ;;
  *) echo "usage: bash scripts/cross.sh armhf|armel [--test]" >&2; exit 2 ;;
esac
out=$root/build-$arch
sysroot=$out/sysroot

# --- The PC's side: the cross compiler, the emulator, and the PC build's own packages.
bash "$root/scripts/setup.sh"
missing=()
for package in crossbuild-essential-$arch qemu-user; do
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

# --- The target's libraries: an apt of our own (its own lists, cache and an empty status, the
# system's sources) resolves the -dev packages and everything they depend on for the target,
# downloads them and unpacks them into the sysroot. The system's dpkg and apt stay untouched.
target_packages=(libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
  libpng-dev libgtest-dev libstdc++6 libgcc-s1)
stamp=$sysroot/.complete
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "${target_packages[*]}" ]; then
  echo "== gathering the $arch libraries into $sysroot"
  apt_dir=$out/apt
  rm -rf "$apt_dir" "$sysroot"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/debs" "$sysroot"
  : > "$apt_dir/status"
  apt_options=(-o "Dir::State=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::State::status=$apt_dir/status"
    -o "Dir::Cache=$apt_dir/cache" -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
  apt-get "${apt_options[@]}" update -qq
  # Depends and Pre-Depends, followed all the way down; virtual names (<...>) are provided by
  # real packages that the list holds as well.
  mapfile -t closure < <(apt-cache "${apt_options[@]}" depends --recurse --no-recommends --no-suggests \
      --no-conflicts --no-breaks --no-replaces --no-enhances "${target_packages[@]/%/:$arch}" \
    | sed -n 's/^\([a-z0-9][^ :<>]*\)\(:'"$arch"'\)\{0,1\}$/\1/p' | sort -u)
  echo "downloading ${#closure[@]} packages"
  (cd "$apt_dir/debs" && apt-get "${apt_options[@]}" download -qq "${closure[@]/%/:$arch}")
  for deb in "$apt_dir"/debs/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  # Absolute links inside the packages (libfoo.so -> /lib/...) must lead into the sysroot.
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    ln -sfn "$sysroot$(readlink "$link")" "$link"
  done
  printf '%s' "${target_packages[*]}" > "$stamp"
fi

# --- The data-making tools as PC programs (their output is the game's data, the same on any
# target), and the screenshot tool that the comparison with the PC runs.
echo "== the PC's data tools"
cmake -S "$root" -B "$out/host-tools" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/host-tools" -j"$jobs" --target stackwit-assets stackwit-levels stackwit-shot stackwit-glyphs

echo "== build for $arch"
cmake -S "$root" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
  -DSTACKWIT_SYSROOT="$sysroot" -DSTACKWIT_HOST_TOOLS_DIR="$out/host-tools/tools" >/dev/null
cmake --build "$out" -j"$jobs"
tar -C "$out" --exclude=assets.stamp -czf "$out/stackwit-$arch.tar.gz" game
echo "packed $out/stackwit-$arch.tar.gz"

if [ "$testing" = yes ]; then
  echo "== unit tests of the $arch build under qemu-user"
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  (cd "$out" && ctest --output-on-failure -j"$jobs" -E '^(EndToEnd|Desktop)')
  echo "== the $arch tools' data and screenshots against the PC's"
  bash "$root/tests/cross/same-as-pc.sh" "$out" "$sysroot"
fi
