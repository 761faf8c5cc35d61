#!/usr/bin/env bash
# A bug report's replay begins at the latest scene load that covers the stretch it keeps: in a real window, level 1
# is driven, retried (R, Return: the level loads again), driven again, then F8. With --record-last 1 the stretch is a
# second, so the report's replay begins at the retry's load, and plays headless to the state F8 saw. The report is
# bound to F9 in the settings, as the settings screen binds it: F8 then writes none.
set -euo pipefail

source "$(dirname "$0")/../window_session.sh"
window_session "$@"
mkdir -p "$work/housebreak"
echo '{"keys": {"bugReport": "F9"}}' >"$work/housebreak/settings.json"
start_game --level 1 --record "$work/run.hbr" --record-last 1
wait_for_store StartTimer 0
xdotool windowfocus --sync "$window" || true
# The first frames compile the shaders; on a loaded machine they take seconds.
sleep 4
hold w 1
xdotool key r
sleep 0.5
xdotool key Return
sleep 2
hold w 1
# The second is counted in the frames' own lengths: on a loaded machine the retry's stay needs a few real seconds
# more before the report covers it, or the run's start is still the latest start a second old.
sleep 3
reports=$work/housebreak/reports
xdotool key F8
sleep 1
[ -z "$(ls -d "$reports"/bug-* 2>/dev/null)" ] || { echo "F8, no longer bound, wrote a report"; exit 1; }
xdotool key F9
for _ in $(seq 300); do
  [ -s "$(ls -d "$reports"/bug-* 2>/dev/null | head -1)/save.txt" ] && break
  sleep 0.1
done
python3 "$(dirname "$0")/../close_window.py" "$window"
wait "$game" || true
report=$(ls -d "$reports"/bug-* 2>/dev/null | head -1)
[ -s "$report/run.hbr" ] || { echo "the bug report under $reports has no run.hbr"; exit 1; }
out=$("$exe" --headless --replay "$report/run.hbr") || { echo "the report's replay: $out"; exit 1; }
echo "$out"
case "$out" in "replay: matched"*"from a load of \"Scene 1st\""*) ;; *) echo "expected a match from the retry's load"; exit 1 ;; esac
