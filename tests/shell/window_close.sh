#!/usr/bin/env bash
# The window's close button ends the game: in level 1, where the world is drawn on the renderer's own thread, a
# close request from the window manager makes the game exit by itself, with success, and leave the save readable.
set -euo pipefail

source "$(dirname "$0")/../window_session.sh"
window_session "$@"
game_log=$work/game.log
start_game --level 1 --verbose
# The level's world drawn on the renderer's thread, and its first write in the save.
wait_for_line "Window: the game is on screen" >/dev/null
wait_for_store StartTimer 0
python3 "$(dirname "$0")/../close_window.py" "$window"
for _ in $(seq 300); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  echo "the game was still running 30 s after its window was asked to close"
  exit 1
fi
rc=0
wait "$game" || rc=$?
[ "$rc" = 0 ] || { echo "the game exited with $rc after its window was closed"; exit 1; }
"$exe" store --store "$store" >/dev/null || { echo "the save could not be read after the window closed"; exit 1; }
echo "close button: the game in level 1 exited with 0"
