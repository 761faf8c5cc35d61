#!/usr/bin/env bash
# F11 in a real window on a display with no window manager (a 2560x1440 screen, a 2560x1080 window): the switch to
# full screen is never carried out there, so the window stays 2560x1080, and the UI must be laid out for that, not
# for the screen's 1440 rows (which cut off the pause button and the panels' titles). After F11 and F11 again the
# game's layout size is the window's own, as the X server measures it, and settings.json keeps each switch.
set -euo pipefail

window_screen=2560x1440
window_size=2560x1080
source "$(dirname "$0")/../window_session.sh"
window_session "$@"
game_log=$work/game.log
start_game --level 1 --verbose
wait_for_line "Window: the game is on screen" >/dev/null
xdotool windowfocus --sync "$window"

# The window's size as the X server has it: "WIDTHxHEIGHT".
x_size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
settings_mode() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("windowMode"))' "$work/housebreak/settings.json"; }

# The size the UI was laid out for after the switch into $1 that came after line $2 of the log ("" while none).
laid_out_after() {
  tail -n +"$(($2 + 1))" "$game_log" | awk -v mode="Window: $1" 'index($0, mode) { seen = 1 }
    seen && match($0, /laid out for [0-9]+x[0-9]+/) { print substr($0, RSTART + 13, RLENGTH - 13); exit }'
}

for expected in "borderless full screen:1" "in a window:0"; do
  mode=${expected%:*}
  before=$(wc -l <"$game_log")
  xdotool key F11
  wait_for_line "Window: $mode" "$before" >/dev/null
  laid=""
  for _ in $(seq 600); do
    laid=$(laid_out_after "$mode" "$before")
    [ -n "$laid" ] && break
    sleep 0.1
  done
  real=$(x_size)
  if [ "$laid" != "$real" ]; then
    echo "after F11 into \"$mode\" the UI is laid out for ${laid:-nothing}, but the window is $real"
    exit 1
  fi
  [ "$(settings_mode)" = "${expected#*:}" ] || { echo "settings.json says windowMode $(settings_mode)"; exit 1; }
done
echo "F11 twice: the UI laid out for the window's own $real each time"
