#!/usr/bin/env bash
# The settings screen in a real window under Xvfb, by keys alone (xdotool): from the main menu open Settings, turn the
# Controls page to the door's row, bind the door to R, back out, start level 1, drive into the parking zone with W and
# Space, walk to the gate, look down at it with the look key and open it with R; then open the pause menu's settings
# and raise the field of view in the running level. Each step waits for the game's log (--verbose, on stderr) or for
# settings.json, never for a fixed time; only how long a key is held is timed, as a player's hand would.
set -euo pipefail

source "$(dirname "$0")/../window_session.sh"
window_session "$@"
settings=$work/housebreak/settings.json
game_log=$work/game.log
start_game --verbose
xdotool windowfocus --sync "$window"

logged() { grep -qF -- "$1" "$game_log"; }
count() { grep -cF -- "$1" "$game_log" || true; }
# wait_log LINE WHAT [TENTHS]: waits for LINE in the log; generous, a loaded machine runs llvmpipe slowly.
wait_log() {
  for _ in $(seq "${3:-600}"); do
    logged "$1" && return 0
    sleep 0.1
  done
  echo "after $2: expected the log line '$1'; the log ends: $(tail -5 "$game_log" | tr '\n' '|')"
  exit 1
}
wait_settings() {
  for _ in $(seq 300); do
    grep -q "$1" "$settings" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "after $2: expected $1 in settings.json"
  exit 1
}
saved() { "$exe" store --store "$store" | grep -qx "$1"; }
wait_saved() {
  for _ in $(seq 600); do
    saved "$1" && return 0
    sleep 0.1
  done
  echo "after $2: expected $1 in the save"
  exit 1
}
# wait_frames WHAT: two more seconds of frames have run (each second the log counts the lines a frame repeats).
wait_frames() {
  local seconds
  seconds=$(count " (x")
  for _ in $(seq 600); do
    [ "$(count " (x")" -gt $((seconds + 1)) ] && return 0
    sleep 0.1
  done
  echo "after $1: the frames stopped"
  exit 1
}
keys() { for k in "$@"; do xdotool key "$k"; done; }

# Frames run: the menu shows and takes keys.
wait_log "60 (x" "the start"

# Main menu: Tab five times reaches Settings. The screen opens on Controls with its tab focused; Tab runs in reading
# order, so Shift+Tab three times goes back round past Close and Reset all to the next-sheet button, twice pressed it
# shows the third sheet, where the door's row is the fourth of eight.
keys Tab Tab Tab Tab Tab Return
wait_log "Settings: page Controls 1 / 4" "Return on the main menu's Settings"
keys shift+Tab shift+Tab shift+Tab Return
wait_log "Settings: page Controls 2 / 4" "the next-sheet button"
keys Return
wait_log "Settings: page Controls 3 / 4" "the next-sheet button again"
# Up from the next-sheet button (bottom left) lands on the last row's key; up four times more is the door's.
keys Up Up Up Up Up Return
wait_log "Settings: waiting for the Key of door" "Return on the door's key"
keys r
wait_settings '"door": "R"' "R for the door"
keys Escape
wait_log "Settings: closed" "Esc on the settings screen"

# Back on the main menu the focus is on Settings again: Shift+Tab five times is Play; Return on the level selection
# starts level 1.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
wait_log "Scene 'Level Selection' loaded" "Return on Play"
keys Return
wait_log "Scene 'Scene 1st' loaded" "Return on the level selection"
wait_saved "StartTimer=0" "the load of level 1"
wait_frames "the load of level 1"

# The zone lies 45 m straight ahead: four seconds of throttle and three of brake stop the car in it; short pushes
# mend a stop before it or beyond it.
hold w 4
hold space 3
park_in_zone
wait_log "Parking: the player is out of the car" "parking in the zone"

# On foot at the gate: walk into it, look down at its leaf with the look key and open it with the door's new key.
hold w 1.5
hold Down 0.4
keys r
wait_log "Door MainGate opens" "R at the gate"

# Pause (a video may cover the pause menu: Esc closes it), open its settings, page to View and raise the field of view.
paused=$(count "Paused")
keys Escape
for _ in $(seq 300); do [ "$(count "Paused")" -gt "$paused" ] && break; sleep 0.1; done
if logged "PrismAD shown" && ! logged "PrismAD closed"; then
  keys Escape
  wait_log "PrismAD closed" "Esc on the pause menu's video"
fi
# The pause menu's Settings sits below its row of buttons.
keys Down Return
wait_log "Settings: page Controls 1 / 4" "the pause menu's Settings"
keys Right Return
wait_log "Settings: page View 1 / 1" "the View tab"
keys Down Right Right Return
wait_log "Settings: fieldOfView is 70 deg" "+ on the field of view"
wait_settings '"fieldOfView": 70' "the field of view in the level"
echo "settings by keys: door bound to R, level 1 parked, gate opened with R, field of view 70 in the level"
