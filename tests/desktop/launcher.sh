#!/usr/bin/env bash
# The installed launcher under hard conditions: several launchers started at the same instant
# (a double click), the player's storage full, links and files of the player's own in the
# folder, and an odd record of the shipped packs. In each the game starts, every shipped pack in
# the player's folder is complete, and what the player made stays.
# The install is real (cmake --install); the program it execs is replaced by a small script that
# records in which folder it started, so that hundreds of starts take seconds.
# Usage: launcher.sh BUILD_DIR SCRATCH_DIR  (STACKWIT_LAUNCH_TRIALS: trials of simultaneous starts)
set -u
build=$1 scratch=$(realpath -m "$2")
trials=${STACKWIT_LAUNCH_TRIALS:-20}
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

mounted=''
clean_up() {
  if [ -n "$mounted" ]; then umount "$mounted"; fi
}
trap clean_up EXIT

rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$scratch/prefix
if ! cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install did not install the game"
  exit 1
fi
launcher=$(find "$prefix/bin" "$prefix/games" -name stackwit -type f 2>/dev/null | head -n 1)
data=$prefix/share/stackwit
[ -n "$launcher" ] || { echo "FAIL: no launcher installed under $prefix"; exit 1; }
packs=$(cd "$data/levelpacks" && ls)
[ -n "$packs" ] || { echo "FAIL: no shipped level packs in $data/levelpacks"; exit 1; }

# Each start leaves a file named after its process, holding the folder it started in; it stays
# up for STACKWIT_TEST_HOLD seconds, as a game being played.
cat > "$prefix/lib/stackwit/stackwit" <<'EOF'
#!/bin/sh
pwd > "$STACKWIT_TEST_STARTS/$$"
exec sleep "${STACKWIT_TEST_HOLD:-0}"
EOF
chmod +x "$prefix/lib/stackwit/stackwit"

# Runs the launcher with its own data folder; the rest of the arguments are more environment.
start() {
  local base=$1 log=$2
  shift 2
  env -u HOME XDG_DATA_HOME="$base" STACKWIT_TEST_STARTS="$base.starts" "$@" timeout 20 "$launcher" \
    > "$log" 2>&1
}
started() { find "$1.starts" -type f 2>/dev/null | wc -l; }
fresh() {
  rm -rf "$1" "$1.starts"
  mkdir -p "$1" "$1.starts"
}

# Every shipped pack sits in the folder exactly as installed (no file missing, no copy nested
# in it) with the mode of a folder the player makes, no temporary copy is left, and each pack
# is recorded (twice is harmless).
mkdir -p "$scratch/made"
folder_mode=$(stat -c %a "$scratch/made")
check_packs() {
  local home=$1/stackwit what=$2 pack
  for pack in $packs; do
    if ! diff -r "$data/levelpacks/$pack" "$home/levelpacks/$pack" > "$scratch/diff" 2>&1; then
      fail "$what: the pack $pack differs from the installed one: $(head -n 3 "$scratch/diff" | tr '\n' ' ')"
    fi
    local mode
    mode=$(stat -c %a "$home/levelpacks/$pack" 2>/dev/null)
    [ "$mode" = "$folder_mode" ] || fail "$what: the pack $pack has mode $mode, not $folder_mode"
  done
  local left
  left=$(cd "$home/levelpacks" && ls -A | grep '^\.')
  [ -z "$left" ] && left=$(cd "$home" && ls -A | grep -i 'incoming')
  [ -z "$left" ] || fail "$what: temporary copies were left: $left"
  local recorded
  recorded=$(sort -u "$home/.shipped-packs" 2>/dev/null | tr '\n' ' ')
  [ "$recorded" = "$(printf '%s\n' $packs | sort | tr '\n' ' ')" ] ||
    fail "$what: .shipped-packs lists '$recorded'"
}

# --- Several launchers at the same instant ---
# Each waits in a busy loop for the go file, so that all leave it within microseconds.
simultaneous() {
  local base=$1 count=$2 what=$3 i
  shift 3
  local pids=()
  rm -f "$scratch/go" "$base.starts"/*
  for i in $(seq "$count"); do
    (while [ ! -e "$scratch/go" ]; do :; done; start "$base" "$base.log$i" "$@") &
    pids+=($!)
  done
  sleep 0.3
  : > "$scratch/go"
  for i in $(seq "$count"); do
    wait "${pids[$((i - 1))]}" || fail "$what: launcher $i exited with $?: $(head -n 3 "$base.log$i" | tr '\n' ' ')"
  done
  [ "$(started "$base")" -eq "$count" ] || fail "$what: $(started "$base") of $count games started"
}
# Without flock the launchers must not trip over each other either: a PATH of every program
# but flock.
nolock=$scratch/no-flock
mkdir -p "$nolock"
for dir in /usr/local/bin /usr/bin /bin; do
  for tool in "$dir"/*; do
    [ "${tool##*/}" = flock ] || [ -e "$nolock/${tool##*/}" ] || ln -s "$tool" "$nolock/${tool##*/}"
  done
done
for lock in flock none; do
  path=$PATH
  [ $lock = none ] && path=$nolock
  failures_before=$status
  for trial in $(seq "$trials"); do
    what="$lock lock, trial $trial"
    base=$scratch/together
    fresh "$base"
    simultaneous "$base" 4 "first start, $what" PATH="$path"
    check_packs "$base" "first start, $what"
    # An upgrade brings a pack; two starts at once add it, complete.
    if [ "$trial" -le 5 ]; then
      cp -R "$data/levelpacks/$(printf '%s\n' $packs | head -n 1)" "$data/levelpacks/Upgrade_Pack"
      packs="$packs Upgrade_Pack"
      simultaneous "$base" 2 "start after an upgrade, $what" PATH="$path"
      check_packs "$base" "start after an upgrade, $what"
      rm -rf "$data/levelpacks/Upgrade_Pack"
      packs=${packs% Upgrade_Pack}
    fi
    [ $status -eq "$failures_before" ] || break
  done
  echo "simultaneous starts, $lock lock: $trial trials of 4 launchers"
done

# A game being played does not hold up the next start.
base=$scratch/playing
fresh "$base"
start "$base" "$base.log1" STACKWIT_TEST_HOLD=10 &
playing=$!
for _ in $(seq 100); do [ "$(started "$base")" -eq 1 ] && break; sleep 0.05; done
begun=$(date +%s%N)
start "$base" "$base.log2" || fail "while a game runs: the launcher exited with $?: $(cat "$base.log2")"
took=$((($(date +%s%N) - begun) / 1000000))
[ "$took" -lt 5000 ] || fail "while a game runs: the second start took $took ms"
[ "$(started "$base")" -eq 2 ] || fail "while a game runs: $(started "$base") of 2 games started"
kill "$(basename "$(find "$base.starts" -type f | head -n 1)")" 2>/dev/null
wait "$playing" 2>/dev/null

# --- The player's links and files ---
# Links the player made to their own music and skin stay; a dangling link, a link into the
# installed data, one into an earlier install's data under another prefix and the link of a
# skin the install dropped are the launcher's to renew.
base=$scratch/links
fresh "$base"
home=$base/stackwit
old=$scratch/old-prefix/share/stackwit
mkdir -p "$home/skins" "$scratch/my-music" "$scratch/my-night" "$old/graphics" "$old/skins/Dusk"
ln -s "$scratch/my-music" "$home/music"
ln -s "$scratch/my-night" "$home/skins/Night"
ln -s "$old/graphics" "$home/graphics"
ln -s "$old/skins/Dusk" "$home/skins/Dusk"
ln -s "$scratch/gone/font1.ttf" "$home/font1.ttf"
ln -s "$data/sound/" "$home/sound"
ln -s "$data/skins/Dropped" "$home/skins/Dropped"
ln -s "$scratch/my-lost-skin" "$home/skins/Lost"
start "$base" "$base.log" || fail "links: the launcher exited with $?: $(cat "$base.log")"
[ "$(cat "$base.starts"/* 2>/dev/null)" = "$home" ] || fail "links: the game did not start in $home"
[ "$(readlink "$home/music")" = "$scratch/my-music" ] || fail "links: the player's music link was replaced"
[ "$(readlink "$home/skins/Night")" = "$scratch/my-night" ] || fail "links: the player's skin link was replaced"
[ "$(readlink "$home/graphics")" = "$data/graphics" ] || fail "links: an earlier install's graphics link was not renewed"
[ "$(readlink "$home/sound")" = "$data/sound" ] || fail "links: a link into the installed sound was not renewed"
[ ! -L "$home/skins/Dropped" ] || fail "links: the link of a dropped skin stays"
[ "$(readlink "$home/skins/Lost")" = "$scratch/my-lost-skin" ] || fail "links: the player's own broken skin link went"
[ "$(readlink "$home/skins/Dusk")" = "$data/skins/Dusk" ] || fail "links: an earlier install's skin link was not renewed"
for name in font.ttf font1.ttf font2.ttf; do
  [ "$(readlink "$home/$name")" = "$data/$name" ] || fail "links: $name is not linked (or a dangling link not renewed)"
done
# A second start leaves the player's links as they are too.
start "$base" "$base.log" || fail "links, second start: the launcher exited with $?"
[ "$(readlink "$home/music")" = "$scratch/my-music" ] || fail "links, second start: the music link was replaced"

# --- Odd entries where the launcher keeps things ---
# The game still starts, with one clear line, when its record of packs or a folder of its own
# is not what it should be. A FIFO as the record or the lock would block its opener for ever.
for odd in record-folder record-fifo lock-fifo levelpacks-file skins-file; do
  base=$scratch/odd-$odd
  fresh "$base"
  home=$base/stackwit
  mkdir -p "$home"
  case $odd in
    record-folder) mkdir "$home/.shipped-packs" ;;
    record-fifo) mkfifo "$home/.shipped-packs" ;;
    lock-fifo) mkfifo "$home/.launcher-lock" ;;
    levelpacks-file) echo mine > "$home/levelpacks" ;;
    skins-file) echo mine > "$home/skins" ;;
  esac
  start "$base" "$base.log"
  code=$?
  [ $code -eq 0 ] || fail "$odd: the launcher exited with $code: $(cat "$base.log")"
  [ "$(started "$base")" -eq 1 ] || fail "$odd: the game did not start"
  [ "$(wc -l < "$base.log")" -eq 1 ] || fail "$odd: not one line on stderr: $(cat "$base.log")"
  case $odd in
    record-* | lock-*)
      for pack in $packs; do
        diff -r "$data/levelpacks/$pack" "$home/levelpacks/$pack" > /dev/null 2>&1 || fail "$odd: pack $pack not copied"
      done
      ;;
    *) [ "$(cat "$home/${odd%-file}")" = mine ] || fail "$odd: the player's file was changed" ;;
  esac
done

# The game cannot run at all: the launcher says why and fails.
base=$scratch/cannot
fresh "$base"
echo file > "$base/stackwit"
start "$base" "$base.log"
code=$?
[ $code -eq 1 ] || fail "a folder that cannot be made: status $code, not 1"
[ "$(started "$base")" -eq 0 ] || fail "a folder that cannot be made: the game started"
grep -q "$base/stackwit" "$base.log" || fail "a folder that cannot be made: the message does not name it: $(cat "$base.log")"

# --- Full storage ---
# The packs that do not fit are skipped and their partial copies removed, the game starts, and
# once there is room again a later start adds them.
if [ "$(id -u)" -ne 0 ]; then
  echo "full storage: skipped (mounting a tmpfs needs root)"
else
  base=$scratch/full
  fresh "$base"
  if mount -t tmpfs -o size=2m tmpfs "$base"; then
    mounted=$base
    dd if=/dev/zero of="$base/fill" bs=64k > /dev/null 2>&1
    start "$base" "$base.log"
    code=$?
    [ $code -eq 0 ] || fail "full storage: the launcher exited with $code: $(cat "$base.log")"
    [ "$(started "$base")" -eq 1 ] || fail "full storage: the game did not start"
    home=$base/stackwit
    left=$(cd "$home/levelpacks" 2>/dev/null && ls -A)
    [ -z "$left" ] || fail "full storage: partial copies were left: $left"
    [ ! -s "$home/.shipped-packs" ] || fail "full storage: packs were recorded: $(cat "$home/.shipped-packs")"
    grep -q "level pack" "$base.log" || fail "full storage: no word about the packs: $(cat "$base.log")"
    rm -f "$base/fill"
    start "$base" "$base.log" || fail "full storage, then room: the launcher exited with $?: $(cat "$base.log")"
    check_packs "$base" "full storage, then room"
    umount "$base" && mounted=''
  else
    echo "full storage: skipped (no tmpfs could be mounted here)"
  fi
fi

[ $status -eq 0 ] && echo "launcher passed"
exit $status
