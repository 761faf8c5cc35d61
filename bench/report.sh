#!/usr/bin/env bash
# Builds Release, runs the benchmarks and the window timings, and prints one table of every figure beside its budget
# (DESIGN.md, section 11). The frame rates are taken on all cores and pinned to two (taskset -c 0,1, LP_NUM_THREADS=2).
# Figures are only worth comparing from a quiet machine: the load average is printed with them.
#   bench/report.sh [BUILD_DIR]      (default build-release; HB_JOBS=N build jobs; REPS=N repetitions, default 5;
#                                     WINDOW_REPS=N runs of each window timing, default 3, the median shown;
#                                     HB_WERROR=OFF to measure a tree that does not build warning-free)
set -euo pipefail
HB_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$HB_ROOT/tools/setup.sh"
HB_BUILD=${1:-$HB_ROOT/build-release}
REPS=${REPS:-5}
# A window's frame rate swings by a fifth from one run to the next on a shared machine: the median of a few.
WINDOW_REPS=${WINDOW_REPS:-3}
for tool in xvfb-run taskset awk pgrep; do
    command -v "$tool" >/dev/null || { echo "report.sh: needs $tool (Debian: xvfb, util-linux, gawk, procps)" >&2; exit 1; }
done

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Warnings as errors: a packager's Release build must compile clean.
cmake -S "$HB_ROOT" -B "$HB_BUILD" -DCMAKE_BUILD_TYPE=Release -DHB_WERROR="${HB_WERROR:-ON}" "${launcher[@]}" >/dev/null
cmake --build "$HB_BUILD" -j "${HB_JOBS:-$(hb_jobs)}" --target housebreak housebreak_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A cache folder of the report's own, shared by its runs (warm after the first, as a player's is), never the player's.
export HB_BENCH_CACHE=$work/cache XDG_CACHE_HOME=$work/cache
bench=$HB_BUILD/bench/housebreak_bench
game=$HB_BUILD/housebreak
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
pinned=(taskset -c 0,1 env LP_NUM_THREADS=2)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# Google Benchmark CSV -> "NAME VALUE" lines: the median real time in the benchmark's unit, or a counter when
# asked for (column named after it).
figures() {
    local counter=$1
    awk -F, -v counter="$counter" '
        /^name,/ { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); col[h] = i }; next }
        col["name"] && NF > 3 {
            name = $col["name"]; gsub(/"/, "", name)
            if (counter == "") {
                if (name !~ /_median$/) next
                sub(/_median$/, "", name)
                print name, $col["real_time"]
            } else if (counter in col && $col[counter] != "") {
                sub(/_(mean|median|stddev|cv)$/, "", name)
                if ($0 ~ /_(mean|stddev|cv)"?,/) next
                print name, $col[counter]
            }
        }'
}

run_headless() {
    "$bench" --benchmark_filter='^BM_(LevelFrameAimOnDoor|LevelFrameDriving|SetIntUnchanged|SetIntChanged|LoadScene1st|BuildNavMeshScene1st|LoadLevelWithBakedLight/1)$' \
        --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        figures ""
}
# One window benchmark under a fresh Xvfb, optionally pinned, WINDOW_REPS times; prints "NAME VALUE" of one counter
# (its median).
run_window() {
    local filter=$1 counter=$2; shift 2
    run_window_csv "$filter" "$@" | figures "$counter"
}
# The same, every counter: the CSV itself.
run_window_csv() {
    local filter=$1; shift
    "$@" "${xvfb[@]}" "$bench" --benchmark_filter="$filter" --benchmark_repetitions="$WINDOW_REPS" \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null
}
# Resident memory (MB) of the game in level 1: "LAST PEAK", the last reading before it quit (in the level, after
# loading) and the high-water mark (loading included). PREFIX... -- GAME ARGUMENTS...
resident_mb() {
    local prefix=() store=$work/rss-$RANDOM pid="" last="" peak=""
    while [ "$1" != -- ]; do prefix+=("$1"); shift; done
    shift
    "${prefix[@]}" "$game" --store "$store.sqlite3" "$@" >/dev/null 2>&1 &
    local runner=$!
    while kill -0 "$runner" 2>/dev/null; do
        [ -z "$pid" ] && pid=$(pgrep -n -f -- "^$game --store $store.sqlite3" || true)
        if [ -n "$pid" ] && [ -r "/proc/$pid/status" ]; then
            local now high
            now=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
            high=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
            [ -n "$now" ] && last=$now
            [ -n "$high" ] && peak=$high
        fi
        sleep 0.1
    done
    wait "$runner" || true
    [ -n "$last" ] && awk -v a="$last" -v b="$peak" 'BEGIN { printf "%.1f %.1f", a / 1024, b / 1024 }'
}

echo "housebreak: measuring (Release build in $HB_BUILD) ..." >&2
headless=$(run_headless)
# The bake of level 1's light on two cores, as at its first load in a window: "MILLISECONDS CACHE_MB".
bake=$("${pinned[@]}" "$bench" --benchmark_filter='^BM_BakeLight/1/' --benchmark_format=csv 2>/dev/null |
    awk -F, '/^name,/ { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); col[h] = i }; next }
             col["name"] && NF > 3 { print $col["real_time"], $col["cache_mb"] }')
# A player's launch finds the painted materials kept: one launch paints them into the report's cache first.
"${xvfb[@]}" "$game" --store "$work/warm.sqlite3" --screenshot "$work/warm.png" --frames 1 >/dev/null 2>&1 || true
launch=$(run_window '^BM_WindowLaunchToMainMenuFrame/' launch_to_first_frame_ms)
fps_all=$(run_window '^BM_WindowLevel1280x720/' fps)
fps_two=$(run_window '^BM_WindowLevel1280x720/' fps "${pinned[@]}")
# Fixed scales: the frame rate and, steadier on a shared machine, the CPU each frame took (every thread's).
fixed_csv=$(run_window_csv '^BM_WindowLevelFixedScale/' "${pinned[@]}")
fps_fixed=$(figures fps <<<"$fixed_csv")
cpu_fixed=$(figures cpu_ms_per_frame <<<"$fixed_csv")
rss_window=$(resident_mb "${xvfb[@]}" -- --level 1 --size 1280x720 --screenshot "$work/level.png" --frames 300)
rss_window_two=$(resident_mb "${pinned[@]}" "${xvfb[@]}" -- --level 1 --size 1280x720 --screenshot "$work/level.png" --frames 300)
rss_headless=$(resident_mb env -- --headless --level 1 --frames 60000)
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

pick() { awk -v n="$2" '$1 == n { print $2; exit }' <<<"$1"; }
# row WHAT VALUE UNIT SCALE BUDGET-TEXT LIMIT le|ge
row() {
    local what=$1 value=$2 unit=$3 scale=$4 budget=$5 limit=$6 sense=$7
    awk -v what="$what" -v v="$value" -v unit="$unit" -v scale="$scale" -v budget="$budget" -v limit="$limit" \
        -v sense="$sense" 'BEGIN {
            if (v == "") { printf "| %-58s | %12s | %-10s | %-4s |\n", what, "-", budget, "n/a"; exit }
            x = v * scale
            verdict = (limit == "") ? "" : ((sense == "le" ? x <= limit : x >= limit) ? "ok" : "over")
            fmt = (x >= 100) ? "%.0f %s" : ((x >= 10) ? "%.1f %s" : "%.2f %s")
            printf "| %-58s | %12s | %-10s | %-4s |\n", what, sprintf(fmt, x, unit), budget, verdict
        }'
}

echo
echo "Load average $load_before before, $load_after after; $(nproc) cores; $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
printf '| %-58s | %12s | %-10s | %-4s |\n' "What" "Measured" "Budget" ""
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..60})" "$(printf -- '-%.0s' {1..14})" \
    "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..6})"
row "headless frame, level 1 on foot, aim on a door (median)" "$(pick "$headless" BM_LevelFrameAimOnDoor)" us 0.001 "<= 15 us" 15 le
row "headless frame, level 1 driving (median)" "$(pick "$headless" BM_LevelFrameDriving)" us 0.001 "" "" le
row "store write of an unchanged value (median)" "$(pick "$headless" BM_SetIntUnchanged)" ns 1 "<= 50 ns" 50 le
row "store write of a changed value (median)" "$(pick "$headless" BM_SetIntChanged)" us 1 "<= 100 us" 100 le
row "load of level 1, navmesh included (median)" "$(pick "$headless" BM_LoadScene1st)" ms 1 "<= 100 ms" 100 le
row "  (its navmesh built, as on the first load: median)" "$(pick "$headless" BM_BuildNavMeshScene1st)" ms 1 "" "" le
row "load of level 1 with its baked light read from the cache (median)" "$(pick "$headless" BM_LoadLevelWithBakedLight/1)" ms 1 "<= 100 ms" 100 le
row "bake of level 1's light, two cores (first load in a window)" "${bake% *}" ms 1 "" "" le
row "  (its cache file)" "${bake#* }" MB 1 "" "" le
row "launch to the first main-menu frame (window)" "$(pick "$launch" BM_WindowLaunchToMainMenuFrame/iterations:5)" ms 1 "<= 300 ms" 300 le
row "fps level 1 at 1280x720 driving, all cores (median)" "$(pick "$fps_all" BM_WindowLevel1280x720/0/iterations:1)" fps 1 ">= 60 fps" 60 ge
row "fps level 1 at 1280x720 on foot, all cores (median)" "$(pick "$fps_all" BM_WindowLevel1280x720/1/iterations:1)" fps 1 ">= 60 fps" 60 ge
row "fps level 1 at 1280x720 driving, two cores (median)" "$(pick "$fps_two" BM_WindowLevel1280x720/0/iterations:1)" fps 1 ">= 60 fps" 60 ge
row "fps level 1 at 1280x720 on foot, two cores (median)" "$(pick "$fps_two" BM_WindowLevel1280x720/1/iterations:1)" fps 1 ">= 60 fps" 60 ge
# Fixed render scales: PERCENT SCALE GOAL.
for scale in "100 1 30" "50 0.5 60"; do
    read -r percent share goal <<<"$scale"
    for place in "0 driving" "1 on foot"; do
        row "fps level 1 at 1280x720 ${place#* }, two cores, render scale $share" \
            "$(pick "$fps_fixed" "BM_WindowLevelFixedScale/${place%% *}/$percent/iterations:1")" fps 1 ">= $goal fps" "$goal" ge
        row "  (CPU per frame, every thread)" \
            "$(pick "$cpu_fixed" "BM_WindowLevelFixedScale/${place%% *}/$percent/iterations:1")" ms 1 "" "" le
    done
done
row "resident memory, level 1 in a window" "${rss_window% *}" MB 1 "<= 130 MB" 130 le
row "  (high-water mark, loading included)" "${rss_window#* }" MB 1 "" "" le
row "resident memory, level 1 in a window, two cores" "${rss_window_two% *}" MB 1 "<= 130 MB" 130 le
row "  (high-water mark, loading included)" "${rss_window_two#* }" MB 1 "" "" le
row "resident memory, level 1 headless" "${rss_headless% *}" MB 1 "<= 25 MB" 25 le
row "  (high-water mark, loading included)" "${rss_headless#* }" MB 1 "" "" le
