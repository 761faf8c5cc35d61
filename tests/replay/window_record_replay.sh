#!/usr/bin/env bash
# A run in a real window is played again headless to the same end: level 1 under Xvfb with --record, driven from
# outside with xdotool (the car driven off with W and steered, the mouse moved, R asking to restart and Esc saying no,
# the pause menu opened and closed), the window closed as a window manager closes it; then --headless --replay of the
# file says "replay: matched". The window's clock, its frame lengths and the devices' timing all vary from run to run:
# only what the recording kept may decide the replayed run.
set -euo pipefail

source "$(dirname "$0")/../window_session.sh"
window_session "$@"
replay=$work/window.hbr
start_game --level 1 --record "$replay"
wait_for_store StartTimer 0
xdotool windowfocus --sync "$window" || true
sleep 1
xdotool keydown w
sleep 1.5
hold d 0.7
sleep 0.5
xdotool keyup w
xdotool mousemove --window "$window" 500 300 mousemove --window "$window" 700 360
xdotool key r
sleep 0.4
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.4
xdotool key Escape
sleep 0.5
python3 "$(dirname "$0")/../close_window.py" "$window"
for _ in $(seq 300); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
wait "$game" || { echo "the recorded game did not exit cleanly"; exit 1; }
[ -s "$replay" ] || { echo "no replay was written"; exit 1; }
out=$("$exe" --headless --replay "$replay") || { echo "the headless replay of the window's run: $out"; exit 1; }
echo "$out"
case "$out" in "replay: matched"*) ;; *) echo "expected replay: matched"; exit 1 ;; esac
