#!/usr/bin/env bash
# Level 1 played by keyboard alone, as a player without a mouse meets it: the game in a real window under Xvfb, keys
# held and typed from outside with xdotool, never the mouse. From the main menu into level 1, drive to the zone and
# brake, wait for the walk, open the gate and the front door with E, walk in, turn with the arrow keys, open the
# fruit room's door and take the fruit with F. Each step waits on the game's own record (its save or its log).
# With HB_SHOT=FILE.png a failed wait also saves the screen there (ImageMagick's import), to see where the walk went.
set -euo pipefail

source "$(dirname "$0")/../window_session.sh"
window_session "$@"
log=$work/housebreak/housebreak.log
start_game
xdotool windowfocus --sync "$window"

saved() { "$exe" store --store "$store" | grep -qxF "$1"; }
logged() { grep -qxF -- "$1" "$log" "$log.1" 2>/dev/null; }
count() { cat "$log" "$log.1" 2>/dev/null | grep -cxF -- "$1" || true; }
# Generous: a loaded machine (a parallel test run) can take many seconds to load a level under llvmpipe.
wait_until() {
  local check=$1 what=$2 after=$3
  for _ in $(seq 600); do
    "$check" "$what" && return 0
    sleep 0.1
  done
  echo "after $after: expected $what, the save holds: $("$exe" store --store "$store" | tr '\n' ' ')"
  echo "the log ends: $(tail -n 6 "$log" | tr '\n' '|')"
  [ -n "${HB_SHOT:-}" ] && import -window root "$HB_SHOT"
  exit 1
}

sleep 4              # the first frames compile the shaders; keys before the menu shows are lost
xdotool key Return   # the main menu's focus starts on Play
sleep 2
xdotool key Return   # the level selection's focus starts on level 1
wait_until saved "StartTimer=0" "Return on the level selection"

# The zone is straight ahead: throttle, then the brake; the engine brakes and the brake hold the car on it. On a
# machine so loaded that the car stops short of it or beyond it, short pushes mend the stop, as a player would.
hold w 3.95
hold space 1.5
park_in_zone
wait_until logged "ParkedPlayerCar stands where Car was parked" "the drive to the zone"

# The gate is lit looking ahead; the closed front door stops the walk.
xdotool key e
hold w 3
wait_until saved "main_door=1" "the walk up to the front door"
xdotool key e
wait_until saved "StartTimer=1" "E at the front door"

# In, along the hall, left with the arrow key, along the corridor, left again to face the fruit room's door.
hold w 2
hold Left 0.9
hold w 1.2
hold Left 0.9
wait_until saved "door4=1" "turning to the fruit room's door"
xdotool key e
xdotool keydown w
wait_until saved "Our 1st Item=1" "the walk up to the fruit"
xdotool keyup w
xdotool key f
wait_until saved "Thumb1=1" "F at the fruit"
echo "keyboard: level 1 driven, parked, walked in and the fruit taken without a mouse"
