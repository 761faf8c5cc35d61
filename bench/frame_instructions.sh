#!/usr/bin/env bash
# Instructions per headless frame under callgrind: a figure that a loaded, shared machine does not shake, where the
# frame's median time moves by a tenth from one minute to the next. Each benchmark runs twice, for two lengths of
# time; the frames the longer run added, and the instructions they took, give the cost of one frame in play (the
# level's load and first frames, the same in both runs, fall out).
#   bench/frame_instructions.sh [BENCH_BINARY] [BENCHMARK...]
#     (default build-release/bench/housebreak_bench, BM_LevelFrameAimOnDoor BM_LevelFrameDriving; needs valgrind)
set -euo pipefail
HB_ROOT=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$HB_ROOT/build-release/bench/housebreak_bench}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(BM_LevelFrameAimOnDoor BM_LevelFrameDriving)
command -v valgrind >/dev/null || { echo "frame_instructions.sh: needs valgrind (Debian: valgrind)" >&2; exit 1; }
[ -x "$bench" ] || { echo "frame_instructions.sh: no benchmark binary at $bench" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both runs of a benchmark on one cache folder of their own: the same navmesh read in each.
export HB_BENCH_CACHE=$work/cache

# "INSTRUCTIONS FRAMES" of one run, counting only inside Engine::frame.
measure() {
    local name=$1 seconds=$2 out=$work/callgrind.out
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='hb::Engine::frame(float)' \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time="$seconds" >/dev/null 2>&1
    # Functions are named once, "fn=(ID) NAME" or "cfn=(ID) NAME", then by "(ID)" alone; "calls=N" follows the
    # "cfn=" of the function called.
    awk '
        /^summary:/ { total = $2 }
        /^c?fn=/ && index($0, "hb::Engine::frame(float)") { frameId = $1; sub(/^c?fn=/, "", frameId) }
        /^cfn=/ { callee = $1; sub(/^cfn=/, "", callee); next }
        /^calls=/ && callee == frameId && frameId != "" { split($1, c, "="); frames += c[2] }
        END { print total, frames }' "$out"
}

for name in "${names[@]}"; do
    read -r shortIr shortFrames < <(measure "$name" 0.2)
    read -r longIr longFrames < <(measure "$name" 1.0)
    awk -v n="$name" -v a="$shortIr" -v f="$shortFrames" -v b="$longIr" -v g="$longFrames" 'BEGIN {
        if (g <= f) { printf "%s: the longer run added no frames\n", n; exit 1 }
        printf "%-28s %8.0f instructions a frame (runs of %d and %d frames)\n", n, (b - a) / (g - f), f, g
    }'
done
