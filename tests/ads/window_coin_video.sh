#!/usr/bin/env bash
# The coin video as a player meets it: the game in a real window under Xvfb, driven from outside with xdotool. The
# main menu's button plays the second network's video; Esc before its countdown ends grants nothing, Esc after it
# grants 50 coins, which land in the save file at once.
set -euo pipefail

source "$(dirname "$0")/../window_session.sh"
window_session "$@"
start_game

coins() { "$exe" store --store "$store" | sed -n 's/^coins=//p'; }
# The button "Watch a video: +50 coins", right of the menu panel.
watch() { xdotool mousemove --window "$window" 1060 313; sleep 0.2; xdotool click 1; }

sleep 3   # the network loads its first video
watch
sleep 1
xdotool key Escape
sleep 1
[ -z "$(coins)" ] || { echo "a skipped video granted coins: $(coins)"; exit 1; }

sleep 2   # the next video loads
watch
sleep 8   # the 5 s countdown plays out
xdotool key Escape
sleep 1
[ "$(coins)" = 50 ] || { echo "expected coins=50 after a video played out, found '$(coins)'"; exit 1; }
echo "coin video: skipped grants nothing, played out grants 50"
