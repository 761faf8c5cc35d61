#!/usr/bin/env bash
# Figures of the real game in a window under Xvfb/llvmpipe at 1280x720: launch to the first main-menu frame, and the
# frame rate of level 1 (in the benchmark, and of the whole program from `--level 1 --frames N` wall times).
set -euo pipefail
HB_BUILD=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
FRAMES=${FRAMES:-300}
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
# A cache folder of its own, shared by the runs below, never the player's.
export HB_BENCH_CACHE=$store/cache XDG_CACHE_HOME=$store/cache
xvfb-run -a -s "-screen 0 1280x720x24" "$HB_BUILD/bench/housebreak_bench" --benchmark_filter='Window'

# Wall seconds of one command under a fresh Xvfb.
wall() {
    local start end
    start=$(date +%s.%N)
    xvfb-run -a -s "-screen 0 1280x720x24" "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
game() { wall "$HB_BUILD/housebreak" --store "$store/store.sqlite3" "$@"; }
# The level run for one frame and for FRAMES frames: the difference is FRAMES-1 frames of play and drawing.
xvfb=$(wall true)
one=$(game --level 1 --screenshot "$store/one.png" --frames 1)
many=$(game --level 1 --screenshot "$store/many.png" --frames "$FRAMES")
menu=$(game --screenshot "$store/menu.png" --frames 1)
printf 'housebreak --level 1: %d frames %.2f s, 1 frame %.2f s: %.1f fps\n' "$FRAMES" "$many" "$one" \
    "$(echo "($FRAMES - 1) / ($many - $one)" | bc -l)"
printf 'housebreak --screenshot --frames 1 at the main menu, start to exit: %.0f ms (Xvfb start, %.0f ms, taken off)\n' \
    "$(echo "($menu - $xvfb) * 1000" | bc -l)" "$(echo "$xvfb * 1000" | bc -l)"
