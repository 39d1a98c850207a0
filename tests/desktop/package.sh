#!/usr/bin/env bash
# The Debian package of a build: cpack makes it, lintian finds no error or warning in it (when
# lintian is installed), its control fields name the section, the maintainer and every library
# the program needs; unpacked, its files sit where the menu entry says, with icons of 32 to 128
# pixels and a valid AppStream metainfo (when appstreamcli is installed); and its launcher, run
# with a scratch home, makes the player's folder, runs the game there, keeps settings and
# bindings there alone, and on a later start adds new shipped packs without touching the
# player's.
# Usage: package.sh BUILD_DIR SCRATCH_DIR
set -u
build=$1 scratch=$(realpath -m "$2")
for tool in cpack dpkg-deb dpkg ldd readelf; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
done

status=0
fail() {
  echo "FAIL: $*"
  status=1
}

rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/home" "$scratch/cwd"
if ! (cd "$build" && cpack -G DEB -B "$scratch/out") > "$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack did not make the package"
  exit 1
fi
deb=$(find "$scratch/out" -maxdepth 1 -name 'stackwit_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no stackwit_*.deb in $scratch/out"; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- Debian's checks ---
if command -v lintian >/dev/null; then
  # Root is warned against but changes nothing in the checks.
  if ! lintian --fail-on error,warning "$deb" > "$scratch/lintian.log" 2>&1; then
    fail "lintian reports errors or warnings:"
    grep -v 'root privileges' "$scratch/lintian.log" | sed 's/^/  /'
  fi
else
  echo "lintian is not installed: its checks are left out"
fi

# --- Control fields ---
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
names=" $(printf '%s' "$depends" | sed 's/([^)]*)//g; s/,/ /g') "
for package in libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libsdl-ttf2.0-0 libsdl-gfx1.2-5 libx11-6 \
  fonts-dejavu-core fonts-dejavu-extra; do
  case $names in *" $package "*) ;; *) fail "Depends does not name $package: $depends" ;; esac
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/lib/stackwit/stackwit
data=$root/usr/share/stackwit
[ -x "$program" ] || fail "the program is not at usr/lib/stackwit/stackwit"

# Every library the program links to comes from a package that Depends names.
if [ -x "$program" ]; then
  needed=" $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ') "
  while read -r library path; do
    case $needed in *" $library "*) ;; *) continue ;; esac
    owner=''
    for candidate in "$path" "/usr$path" "${path#/usr}"; do
      owner=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1) && [ -n "$owner" ] && break
    done
    case $names in
      *" $owner "*) ;;
      *) fail "the program needs $library ($path, from '${owner:-no package}'), which Depends does not name" ;;
    esac
  done < <(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }')
fi

# --- Files where the menu entry says ---
desktop=$root/usr/share/applications/stackwit.desktop
entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
if [ ! -f "$desktop" ]; then
  fail "no menu entry usr/share/applications/stackwit.desktop"
else
  [ "$(entry Type)" = Application ] || fail "the menu entry's Type is '$(entry Type)'"
  grep -q '^Categories=.*Game;' "$desktop" || fail "the menu entry is not in the Game category"
  exec_name=$(entry Exec)
  [ "$exec_name" = /usr/games/stackwit ] || fail "Exec=$exec_name, not /usr/games/stackwit"
  [ -x "$root$exec_name" ] || fail "Exec=$exec_name is not a program of the package"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" > "$scratch/desktop.log" 2>&1 ||
      { fail "desktop-file-validate:"; sed 's/^/  /' "$scratch/desktop.log"; }
  fi
  icon=$(entry Icon)
  for place in 32:usr/share/icons/hicolor/32x32/apps 48:usr/share/icons/hicolor/48x48/apps \
    64:usr/share/icons/hicolor/64x64/apps 128:usr/share/icons/hicolor/128x128/apps 32:usr/share/pixmaps; do
    side=${place%%:*} place=${place#*:}
    picture=$root/$place/$icon.png
    # A PNG whose header says side x side.
    header=$(od -An -tx1 -j12 -N12 "$picture" 2>/dev/null | tr -d ' \n')
    [ "$header" = "$(printf '49484452%08x%08x' "$side" "$side")" ] ||
      fail "Icon=$icon: $place/$icon.png is not a $side x $side PNG"
  done
fi

# --- The software centres' entry ---
metainfo=$root/usr/share/metainfo/org.example.stackwit.metainfo.xml
if [ ! -f "$metainfo" ]; then
  fail "no usr/share/metainfo/org.example.stackwit.metainfo.xml"
else
  grep -q '<id>org.example.stackwit</id>' "$metainfo" || fail "the metainfo's id is not its file's name"
  grep -q '<launchable type="desktop-id">stackwit.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not name the menu entry stackwit.desktop"
  grep -q "<icon type=\"stock\">${icon:-stackwit}</icon>" "$metainfo" ||
    fail "the metainfo's icon is not the menu entry's Icon=${icon:-}"
  grep -q "<release version=\"$(field Version)\"" "$metainfo" ||
    fail "the metainfo has no release of the package's version $(field Version)"
  if command -v appstreamcli >/dev/null; then
    # The installed tree as a whole: the entry, the menu entry it names and the icons they share.
    appstreamcli validate --no-net --pedantic "$metainfo" > "$scratch/appstream.log" 2>&1 &&
      appstreamcli validate-tree --no-net "$root" >> "$scratch/appstream.log" 2>&1 ||
      { fail "appstreamcli:"; sed 's/^/  /' "$scratch/appstream.log"; }
  else
    echo "appstreamcli is not installed: the metainfo is not validated"
  fi
fi
for file in graphics/titlescreen.png graphics/player.png sound/menu.wav music/title.mod skins/Night/colors.txt; do
  [ -f "$data/$file" ] || fail "usr/share/stackwit/$file is missing"
done
# The fonts are relative links into fonts-dejavu, which the unpacked tree lacks: its faces are
# linked in where the package's links lead, as an installed fonts-dejavu would have them.
for font in font.ttf font1.ttf font2.ttf; do
  target=$(readlink "$data/$font")
  installed=$(realpath -m "/usr/share/stackwit/$target")
  case $target in
    /*) fail "usr/share/stackwit/$font is an absolute link" ;;
    *) [ -f "$installed" ] || fail "usr/share/stackwit/$font does not lead to a font once installed ($installed)" ;;
  esac
  mkdir -p "$root$(dirname "$installed")"
  ln -sf "$installed" "$root$installed"
done
for file in man/man6/stackwit.6.gz doc/stackwit/copyright doc/stackwit/changelog.gz; do
  [ -f "$root/usr/share/$file" ] || fail "usr/share/$file is missing"
done
ls "$data"/levelpacks/*/level1.lev >/dev/null 2>&1 || fail "no shipped level pack in usr/share/stackwit/levelpacks"

# --- The launcher ---
# A second shipped pack, so that the player can delete one and keep the other.
shipped=$(find "$data/levelpacks" -mindepth 1 -maxdepth 1 -type d | sort | head -n 1)
shipped=${shipped##*/}
cp -R "$data/levelpacks/$shipped" "$data/levelpacks/Second_Pack"
touch "$scratch/marker"

# Runs the installed launcher from an unrelated folder with the dummy drivers, waits for the
# game's start-up lines and ends it as a window close would (SDL turns SIGTERM into a quit).
run_launcher() {
  local log=$1
  shift
  (cd "$scratch/cwd" && exec env -u XDG_DATA_HOME HOME="$scratch/home" "$@" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy "$root/usr/games/stackwit" > "$log" 2>&1) &
  local game=$!
  for _ in $(seq 200); do
    grep -q "Succesfully Loaded fonts" "$log" 2>/dev/null && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$game" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && { kill -KILL "$game"; fail "the game did not end after SIGTERM"; }
  wait "$game" 2>/dev/null
  grep -q "Succesfully Loaded fonts" "$log" || { fail "the game did not start:"; sed 's/^/  /' "$log"; }
}

# First start: no XDG_DATA_HOME, so the folder is ~/.local/share/stackwit.
player=$scratch/home/.local/share/stackwit
run_launcher "$scratch/first.log"
grep -q "Succesfully Set 640x480x16\|Succesfully Set 320x240x16" "$scratch/first.log" || fail "no video mode line"
[ -d "$player" ] || fail "the launcher did not create $player"
written=$(cd "$scratch" && find . -name settings.dat -o -name joystick.def -o -name '*.dat' -path '*/cwd/*' | sort)
expected=$(printf '%s\n' ./home/.local/share/stackwit/joystick.def ./home/.local/share/stackwit/settings.dat)
[ "$written" = "$expected" ] || fail "settings.dat and joystick.def were written elsewhere or not at all: $written"
[ -z "$(ls -A "$scratch/cwd")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$scratch/cwd")"
newer=$(find "$root" -newer "$scratch/marker" | head -n 3)
[ -z "$newer" ] || fail "the game wrote into the installed files: $newer"
for name in font.ttf font1.ttf font2.ttf graphics sound music skins/Night skins/Dusk; do
  [ -e "$player/$name" ] || fail "$name is not reachable in the player's folder"
done
for pack in "$shipped" Second_Pack; do
  if [ -L "$player/levelpacks/$pack" ] || [ ! -d "$player/levelpacks/$pack" ]; then
    fail "the shipped pack $pack is not a folder of the player's own"
  fi
  for level in "$player/levelpacks/$pack"/level*.lev; do
    if [ -L "$level" ] || [ ! -f "$level" ] || [ ! -w "$level" ]; then
      fail "$level is not a writable file of the player's own"
    fi
  done
done

# The player edits a level of one shipped pack and deletes the other; an upgrade ships a
# third. The second start, through XDG_DATA_HOME, adds the new pack and leaves the rest.
printf 'edited' > "$player/levelpacks/$shipped/level1.lev"
rm -rf "$player/levelpacks/Second_Pack"
cp -R "$data/levelpacks/$shipped" "$data/levelpacks/Third_Pack"
run_launcher "$scratch/second.log" XDG_DATA_HOME="$scratch/home/.local/share"
[ "$(cat "$player/levelpacks/$shipped/level1.lev")" = edited ] || fail "the player's edited level was replaced"
[ ! -e "$player/levelpacks/Second_Pack" ] || fail "a shipped pack the player deleted came back"
[ -d "$player/levelpacks/Third_Pack" ] || fail "the newly shipped pack was not added"

# A relative XDG_DATA_HOME is ignored, as the desktop's rules say.
run_launcher "$scratch/third.log" XDG_DATA_HOME=relative/path
[ ! -e "$scratch/cwd/relative" ] || fail "a relative XDG_DATA_HOME was used"

[ $status -eq 0 ] && echo "package and launcher passed"
exit $status
