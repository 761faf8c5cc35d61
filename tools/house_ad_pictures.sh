#!/usr/bin/env bash
# Makes the house ads' views of the levels, assets/pictures/level2.png ... level8.png, from the real game: each level
# as its drive begins, the HUD and the banners put away, in a small window under Xvfb. Run it again after a level's
# looks change. Needs a build (HB_BUILD, default build/) and xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${HB_BUILD:-$root/build}/housebreak
out=$root/assets/pictures
[ -x "$game" ] || { echo "house_ad_pictures: no game at $game (build first)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scenes=("" "" "Scene 2nd" "Scene 3rd" "Scene 4th" "Scene 5th" "Scene 6th" "Scene 7th" "Scene 8th")
for level in 2 3 4 5 6 7 8; do
    cat >"$work/level$level.hbs" <<SCRIPT
load "${scenes[$level]}"
enable "RCCCanvas" Canvas false
enable "MiniMapCanvas" Canvas false
enable "ParkingCanvas" Canvas false
call "AdsManager" hideBanner
frames 30
expect scene == "${scenes[$level]}"
SCRIPT
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --script "$work/level$level.hbs" --size 256x144 \
        --screenshot "$out/level$level.png" >"$work/level$level.log" 2>&1 ||
        { echo "house_ad_pictures: level $level failed:" >&2; cat "$work/level$level.log" >&2; exit 1; }
    echo "house_ad_pictures: $out/level$level.png"
done
