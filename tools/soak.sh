#!/usr/bin/env bash
# Soak: runs the game headless for MINUTES (default 10) in three equal parts and prints memory figures.
#  1. back-to-back autopilot runs of every level (`--autoplay`, one process per round of eight levels);
#  2. one process loading every level in turn, 20 s of game time each, over and over (a generated script);
#  3. one long run of level 1 with the debug log on disk.
# Resident memory (VmRSS) is sampled every second; part 3 also samples the log's size. Uses build/housebreak.
#   tools/soak.sh [MINUTES]
set -euo pipefail
HB_ROOT=$(cd "$(dirname "$0")/.." && pwd)
exe=${HB_EXE:-$HB_ROOT/build/housebreak}
minutes=${1:-10}
part=$(awk -v m="$minutes" 'BEGIN { s = int(m * 20); print (s < 5 ? 5 : s) }')  # a third of the time, in seconds
work=$(mktemp -d /tmp/hb-soak-XXXXXX)
trap 'rm -rf "$work"' EXIT

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

# Samples one process each second until it ends or `seconds` pass; prints the peak in kB over the first fifth
# (after start-up), over the last fifth, and overall: a leak shows as a late peak above the early one.
watch_rss() {
  local pid=$1 seconds=$2 kb t fifth=$(( $2 / 5 > 1 ? $2 / 5 : 1 )) early=0 late=0 max=0
  for ((t = 0; t < seconds; t++)); do
    kb=$(rss_kb "$pid"); [ -z "$kb" ] && break
    [ "$t" -ge 2 ] && [ "$t" -lt $((fifth + 2)) ] && [ "$kb" -gt "$early" ] && early=$kb
    [ "$t" -ge $((seconds - fifth)) ] && [ "$kb" -gt "$late" ] && late=$kb
    [ "$kb" -gt "$max" ] && max=$kb
    sleep 1
  done
  echo "$early $late $max"
}

mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }

echo "soak: ${minutes} min, three parts of ${part} s, $exe"

# 1. Autopilot rounds.
rounds=0 wins=0 low=0 high=0 end=$((SECONDS + part))
while [ $SECONDS -lt $end ]; do
  "$exe" --headless --autoplay >"$work/autoplay.txt" 2>&1 &
  pid=$!
  peak=0
  while kill -0 "$pid" 2>/dev/null; do
    kb=$(rss_kb "$pid"); [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
    sleep 0.2
  done
  wait "$pid" || true
  rounds=$((rounds + 1))
  wins=$((wins + $(grep -c "won in" "$work/autoplay.txt" || true)))
  [ "$low" -eq 0 ] || [ "$peak" -lt "$low" ] && low=$peak
  [ "$peak" -gt "$high" ] && high=$peak
done
echo "soak autoplay: $rounds rounds, $wins of $((rounds * 8)) levels won; peak resident memory per round $(mb "$low") .. $(mb "$high")"

# 2. Every level in turn in one process.
levels=("Scene 1st" "Scene 2nd" "Scene 3rd" "Scene 4th" "Scene 5th" "Scene 6th" "Scene 7th" "Scene 8th")
script="$work/loads.hbs"
: >"$script"
for ((i = 0; i < 4000; i++)); do printf 'load "%s"\nseconds 20\n' "${levels[i % 8]}" >>"$script"; done
"$exe" --headless --script "$script" >"$work/loads.txt" 2>&1 &
pid=$!
read -r early late max < <(watch_rss "$pid" "$part")
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "soak level loads: peak resident memory $(mb "$early") in the first fifth, $(mb "$late") in the last, $(mb "$max") overall"

# 3. One long level run, logging to a file.
mkdir -p "$work/state"
XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  "$exe" --headless --level 1 --frames 2000000000 >/dev/null 2>&1 &
pid=$!
read -r early late max < <(watch_rss "$pid" "$part")
log="$work/state/housebreak/housebreak.log"
size=$(stat -c %s "$log" 2>/dev/null || echo 0)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "soak long level: peak resident memory $(mb "$early") in the first fifth, $(mb "$late") in the last, $(mb "$max") overall; log $((size / 1024)) kB (capped at 1 MB)"
