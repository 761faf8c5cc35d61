#!/usr/bin/env bash
# Pictures of the game in the states its panels, HUD and ads are judged in, each reached by a script in
# tools/shots/ and taken in a window under Xvfb (a script with --screenshot saves the frame after its last line):
# the won panels, the sale panel, the loot bar, "Parked!", level 8's speed, the caught panel, the finale, a house ad,
# and the HUD with both banners at 800x600, 1280x720 and 2560x1080. Run it before and after a change of the looks
# and compare. Usage: tools/state_shots.sh OUT_FOLDER [SHOT...]; HB_BUILD names the build (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${HB_BUILD:-$root/build}/housebreak
out=${1:?usage: tools/state_shots.sh OUT_FOLDER [SHOT...]}
shift
[ -x "$game" ] || { echo "state_shots: no game at $game (build first)" >&2; exit 1; }
mkdir -p "$out"

# SCRIPT SIZE NAME: one window run of the script, its last frame saved as NAME.png.
shot() {
    xvfb-run -a -s "-screen 0 2600x1200x24" "$game" --script "$root/tools/shots/$1.hbs" --size "$2" \
        --screenshot "$out/$3.png" >"$out/$3.log" 2>&1 || echo "state_shots: $3 failed, see $out/$3.log" >&2
    echo "state_shots: $out/$3.png"
}

names=("$@")
[ ${#names[@]} -gt 0 ] || names=(won_level1 won_level3 sale_one_sold loot_bar_start loot_bar_empty parked speed_level8
                                   caught finale_after_catch house_ad hud_banners)
for name in "${names[@]}"; do
    if [ "$name" = hud_banners ]; then
        for size in 800x600 1280x720 2560x1080; do shot hud_banners "$size" "hud_banners_$size"; done
    else
        shot "$name" 1280x720 "$name"
    fi
done
