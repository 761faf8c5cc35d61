#!/usr/bin/env bash
# The coin video as a player meets it: the game in a real window under Xvfb, driven from outside with xdotool. The
# main menu's button plays the second network's video; Esc before its countdown ends grants nothing, Esc after it
# grants 50 coins, which land in the save file at once.
set -euo pipefail

if [ "${1:-}" != --inner ]; then
  exe=$1
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_DATA_HOME=$work XDG_STATE_HOME=$work XDG_CONFIG_HOME=$work
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" --inner "$exe" "$work/store.sqlite3"
fi
exe=$2
store=$3

"$exe" --size 1280x720 --store "$store" 2>/dev/null &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT
window=""
for _ in $(seq 200); do
  window=$(xdotool search --pid "$game" 2>/dev/null | tail -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no game window"; exit 1; }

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
