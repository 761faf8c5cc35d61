#!/usr/bin/env bash
# The coin video as a player meets it: the game in a real window under Xvfb, driven from outside with xdotool. The
# main menu's button plays the second network's video; Esc before its countdown ends grants nothing, Esc after it
# grants 50 coins, which land in the save file at once. Every step waits for the game to say it is there (its log
# on stderr), never for a guessed time: a loaded machine stretches the frames the countdown runs on.
set -euo pipefail

source "$(dirname "$0")/../window_session.sh"
window_session "$@"
game_log=$work/game.log
start_game --verbose

coins() { "$exe" store --store "$store" | sed -n 's/^coins=//p'; }
# The button "Watch a video: +50 coins", right of the menu panel.
watch() { xdotool mousemove --window "$window" 1060 313; xdotool click 1; }

seen=$(wait_for_line "Ads: the second network has a video ready")
watch
seen=$(wait_for_line "Ads: a video is up" "$seen")
xdotool key Escape
seen=$(wait_for_line "Ads: the full-screen ad is closed" "$seen")
# The result reaches the game within a frame or two of the close; the next video is asked for with it.
seen=$(wait_for_line "Ads: the second network has a video ready" "$seen")
[ -z "$(coins)" ] || { echo "a skipped video granted coins: $(coins)"; exit 1; }

watch
seen=$(wait_for_line "Ads: a video is up" "$seen")
seen=$(wait_for_line "Ads: the video has played out" "$seen")
xdotool key Escape
wait_for_store coins 50
echo "coin video: skipped grants nothing, played out grants 50"
