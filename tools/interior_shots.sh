#!/usr/bin/env bash
# Pictures of the same camera places in every level, to judge a change of the looks by: each house's ground floor,
# two upstairs rooms, the dusk and fog streets, the car and the police man. Each shot is a scenario script that
# stands the walker (or leaves the car's camera) and aims, run in a window under Xvfb that saves its last frame.
#   tools/interior_shots.sh OUT_DIR        (HB_BUILD: the build, default build/; FRAMES: frames run after the aim, default 90;
#                                           ONLY: a pattern of the shots' names to take, e.g. 'car_*')
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${HB_BUILD:-$root/build}/housebreak
out=${1:?usage: tools/interior_shots.sh OUT_DIR}
frames=${FRAMES:-90}
[ -x "$game" ] || { echo "interior_shots: no game at $game (build first)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=("" "Scene 1st" "Scene 2nd" "Scene 3rd" "Scene 4th" "Scene 5th" "Scene 6th" "Scene 7th" "Scene 8th")

# NAME LEVEL, then the script's lines after the load: one picture, NAME.png.
shot() {
    local name=$1 level=$2
    shift 2
    [[ -z "${ONLY:-}" || "$name" == $ONLY ]] || return 0
    {
        echo "load \"${levels[$level]}\""
        # The pictures show the world: no HUD.
        printf '%s\n' 'enable "RCCCanvas" Canvas false' 'enable "MiniMapCanvas" Canvas false' 'enable "End Point/ParkingCanvas" Canvas false'
        printf '%s\n' "$@"
        echo "frames $frames"
        # A script must check something to pass; this one checks it is still in the level.
        echo "expect scene == \"${levels[$level]}\""
    } >"$work/$name.hbs"
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --script "$work/$name.hbs" --screenshot "$out/$name.png" \
        --size 960x540 >/dev/null 2>&1 || echo "interior_shots: $name failed" >&2
    echo "interior_shots: $out/$name.png"
}

# A level's light is baked on its first load while its first seconds play: bake each level once (kept in the
# cache folder) so every shot shows the light it will keep.
for level in 1 2 3 4 5 6 7 8; do
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --level "$level" --screenshot "$work/bake.png" --frames 300 \
        --size 320x180 >/dev/null 2>&1 || true
done

# On foot at X Y Z looking at AX AY AZ.
walker() { printf '%s\n' 'enable "Car/RCCCamera" Camera false' "place \"Player\" $1 $2 $3" "aim-at $4 $5 $6"; }

# The room west of the entrance hall on the ground floor (a cell is 3 m; the front wall at z = 14.5), seen from
# its front corner towards the back one.
for level in 1 2 3 4 5 6 7 8; do
    mapfile -t lines < <(walker -1.75 0.02 14.75 -4.3 0.6 17.3)
    shot "ground_$level" "$level" "${lines[@]}"
done
# The room east of the hall, from its front corner.
for level in 1 2 3 4 5 6 7 8; do
    mapfile -t lines < <(walker 1.75 0.02 14.75 4.3 0.6 17.3)
    shot "ground_east_$level" "$level" "${lines[@]}"
done
# Each room of the front and back rows beside the hall, from the middle of the wall its door is in (so nothing
# stands where the camera does), looking across it.
for level in 1 2 3 4 5 6 7 8; do
    for side in west:-3 east:3; do
        x=${side#*:}
        mapfile -t lines < <(walker "$x" 0.02 17.15 "$x" 0.5 14.5)
        shot "room_front_${side%%:*}_$level" "$level" "${lines[@]}"
        mapfile -t lines < <(walker "$x" 0.02 20.85 "$x" 0.5 23.5)
        shot "room_back_${side%%:*}_$level" "$level" "${lines[@]}"
    done
done
# Upstairs: levels 2 and 4 have a storey over their west rooms.
mapfile -t lines < <(walker -1.75 3.05 14.75 -4.3 3.6 17.3)
shot upstairs_2 2 "${lines[@]}"
mapfile -t lines < <(walker -4.75 3.05 14.75 -7.3 3.6 17.3)
shot upstairs_4 4 "${lines[@]}"
# The same rooms from the middle of their door's wall.
mapfile -t lines < <(walker -3 3.05 17.15 -3 3.5 14.5)
shot upstairs_room_2 2 "${lines[@]}"
mapfile -t lines < <(walker -6 3.05 17.15 -6 3.5 14.5)
shot upstairs_room_4 4 "${lines[@]}"
# The streets at dusk and in fog, from across the road.
mapfile -t lines < <(walker 4 0.02 -4 0 2.5 14)
shot street_dusk_3 3 "${lines[@]}"
mapfile -t lines < <(walker 4 0.02 -4 0 2.5 14)
shot street_fog_5 5 "${lines[@]}"
# The car from its own camera, the police man in front of it: sun (level 1) and the lamps of the snowy night (8).
shot car_police_1 1 'place-ahead "PoliceMan" "Car" 5'
shot car_police_8 8 'place-ahead "PoliceMan" "Car" 5'
# The car from beside it and the police man held still in the front garden, close: their shadows on the baked
# road and lawn (sun in level 1, snow in level 8).
still='enable "PoliceMan" NavMeshAgent false'
for level in 1 8; do
    shot "car_side_$level" "$level" 'enable "Car/RCCCamera" Camera false' 'place-at "Player" "Car" 3.5 0 -3.5' 'aim "Car"'
    mapfile -t lines < <(walker 0 0.02 9.2 3 0.5 12)
    shot "police_$level" "$level" 'place "PoliceMan" 3 0 12' "$still" "${lines[@]}"
done

