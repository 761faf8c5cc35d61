#!/usr/bin/env bash
# From launch to level 1 by keyboard alone, as a new player on a desktop meets it: the game in a real window under
# Xvfb, keys typed from outside with xdotool. On a fresh save Return on the main menu plays and Return on the level
# selection starts level 1; the save then holds level 1's start marker and the level's own first write. F11 then
# takes the window to borderless full screen and the choice is kept in settings.json.
set -euo pipefail

source "$(dirname "$0")/../window_session.sh"
window_session "$@"
game_log=$work/game.log
settings=$work/housebreak/settings.json
start_game --verbose
xdotool windowfocus --sync "$window"

saved() { "$exe" store --store "$store" | grep -qx "$1"; }
# Generous: a loaded machine (a parallel test run) can take many seconds to load a level under llvmpipe.
wait_for() {
  for _ in $(seq 600); do
    saved "$1" && return 0
    sleep 0.1
  done
  echo "after $2: expected $1 in the save, found: $("$exe" store --store "$store" | tr '\n' ' ')"
  exit 1
}

# Keys before the window shows the game are lost: it says when it does.
seen=$(wait_for_line "Window: the game is on screen")
xdotool key Return   # the main menu's focus starts on Play
seen=$(wait_for_line "Scene 'Level Selection' loaded" "$seen")
# Keys wait for the new screen's first frames (the log counts each second's repeated lines): its focus is set there.
seen=$(wait_for_line " (x" "$seen")
saved "Level1=1" && { echo "the main menu's Return started a level by itself"; exit 1; }
xdotool key Return   # the level selection's focus starts on level 1
wait_for "Level1=1" "Return on the level selection"
wait_for "StartTimer=0" "the load of level 1"
xdotool key F11
for _ in $(seq 300); do
  grep -q "\"windowMode\": 1" "$settings" 2>/dev/null && break
  sleep 0.1
done
grep -q "\"windowMode\": 1" "$settings" || { echo "F11 was not kept in $settings"; exit 1; }
echo "keyboard: main menu -> level selection -> level 1; F11 kept"
