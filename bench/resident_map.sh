#!/usr/bin/env bash
# Where the resident memory of the game in a window goes: level 1 at 1280x720 under Xvfb, its /proc/PID/smaps read
# while it plays (two thirds into the run: after loading and the first frames' shader compiles, before the
# screenshot), summed by kind of mapping. Extra arguments are set in the game's environment, e.g. LP_NUM_THREADS=2.
# The game caches in a folder of the run's own: warmed by one run first (the light read, as a player's second
# launch has it), or left empty with COLD=1 (the light baked while the level plays).
#   bench/resident_map.sh [BUILD_DIR] [VAR=VALUE...]      (default build-release; FRAMES=N, default 300; COLD=1)
set -euo pipefail
HB_BUILD=${1:-$(cd "$(dirname "$0")/.." && pwd)/build-release}
shift || true
FRAMES=${FRAMES:-300}
game=$HB_BUILD/housebreak
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache

if [ -z "${COLD:-}" ]; then
    env "$@" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --store "$work/warm.sqlite3" --level 1 --size 1280x720 \
        --frames "$FRAMES" >/dev/null 2>&1 || true
fi
env "$@" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --store "$work/store.sqlite3" --level 1 --size 1280x720 \
    --screenshot "$work/level.png" --frames "$FRAMES" >/dev/null 2>&1 &
runner=$!
pid="" n=0
while kill -0 "$runner" 2>/dev/null; do
    [ -z "$pid" ] && pid=$(pgrep -n -f -- "^$game --store $work/store.sqlite3" || true)
    if [ -n "$pid" ] && cp "/proc/$pid/smaps" "$work/smaps.new" 2>/dev/null; then
        n=$((n + 1))
        mv "$work/smaps.new" "$work/smaps.$n"
    fi
    sleep 0.1
done
wait "$runner" || true
[ "$n" -gt 0 ] || { echo "resident_map.sh: the game did not run" >&2; exit 1; }

# Kinds: the shader compiler (LLVM), the GL driver, other libraries, the game's own code, the main heap, the
# allocator's thread heaps (64 MB-aligned), other anonymous memory (driver textures and buffers, thread stacks, JIT
# code), shared memory (the X picture).
awk '
    /^[0-9a-f]+-[0-9a-f]+ / {
        split($1, span, "-"); perms = $2; path = $6
        if (path ~ /libLLVM/) kind = (perms ~ /x/) ? "shader compiler (LLVM) code" : "shader compiler (LLVM) data"
        else if (path ~ /_dri\.so|libgallium|libGLX_mesa|libglapi/) kind = "GL driver (Mesa)"
        else if (path ~ /\/housebreak$/) kind = "game code and data"
        else if (path ~ /\.so/) kind = "other libraries"
        else if (path == "[heap]") kind = "main heap"
        else if (path ~ /^\/SYSV|^\/dev\/shm/) kind = "shared memory (X picture)"
        else if (path == "" && span[1] ~ /000000$/ && length(span[1]) >= 12) kind = "thread heaps"
        else if (path == "" || path ~ /^\[/) kind = "other anonymous (driver textures, stacks, JIT)"
        else kind = "other files"
        next
    }
    /^Rss:/ { kb[kind] += $2; total += $2 }
    END {
        for (k in kb) printf "%8.1f MB  %s\n", kb[k] / 1024, k | "sort -rn"
        close("sort -rn")
        printf "%8.1f MB  resident in all\n", total / 1024
    }' "$work/smaps.$(( (2 * n + 2) / 3 ))"
