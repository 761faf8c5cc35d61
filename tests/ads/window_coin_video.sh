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

sleep 5   # the first frames compile the shaders and the network loads its first video
watch
sleep 1
xdotool key Escape
sleep 1
[ -z "$(coins)" ] || { echo "a skipped video granted coins: $(coins)"; exit 1; }

# The countdown runs on the game's own frame time, which a loaded machine (a parallel test run) stretches: a video
# closed before it ends grants nothing and the next one loads, so a later try waits longer.
for wait in 8 16 30; do
  sleep 2   # the next video loads
  watch
  sleep "$wait"
  xdotool key Escape
  sleep 1
  [ "$(coins)" = 50 ] && break
  [ -z "$(coins)" ] || { echo "expected coins=50 after a video played out, found '$(coins)'"; exit 1; }
done
[ "$(coins)" = 50 ] || { echo "expected coins=50 after a video played out, found '$(coins)'"; exit 1; }
echo "coin video: skipped grants nothing, played out grants 50"
