#!/usr/bin/env bash
# Makes the README's pictures, docs/screenshots/*.png, from the real game in a window under Xvfb: the main menu, the
# level selection, a drive, the inside of a house with the HUD, and a chase. The autopilot plays the levels; screenshot
# runs step a fixed 1/60 s per frame, so a frame number is a moment of the game. Run it again after the looks change.
# Needs a build (HB_BUILD, default build/), xvfb-run, and xdotool for the one click into the level selection.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${HB_BUILD:-$root/build}/housebreak
out=$root/docs/screenshots
size=960x540
[ -x "$game" ] || { echo "screenshots: no game at $game (build first)" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "screenshots: needs xdotool (apt-get install xdotool)" >&2; exit 1; }
mkdir -p "$out"
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT

# NAME, then the game's options: one window run on a fresh save, its last frame saved as NAME.png.
shot() {
    local name=$1
    shift
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --store "$saves/$name.sqlite3" --size "$size" \
        --screenshot "$out/$name.png" "$@" >/dev/null 2>&1
    echo "screenshots: $out/$name.png"
}

shot main_menu --frames 30
# The drive on the overcast fourth level's bend, the first level's house from inside.
shot drive --autoplay 4 --frames 300
shot house --autoplay 1 --frames 1100
# The campaign walks into the police man on purpose in the first level: he runs at the player.
shot chase --autoplay campaign --frames 920

# The level selection is one click on PLAY away from the main menu.
export game saves out size
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    "$game" --store "$saves/levels.sqlite3" --size "$size" --screenshot "$out/level_selection.png" --frames 120 \
        >/dev/null 2>&1 &
    window=$(xdotool search --sync --name "^Housebreak$" | head -1)
    sleep 1
    xdotool mousemove --window "$window" 270 250 click 1
    wait'
echo "screenshots: $out/level_selection.png"
