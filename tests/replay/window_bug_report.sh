#!/usr/bin/env bash
# F8 in a real window writes a bug report: a folder under the state folder with the run so far as a replay, the log's
# tail, the settings and the save, and says where on screen (and in the log). The report's replay plays headless to
# the state the run was in when F8 went down.
set -euo pipefail

source "$(dirname "$0")/../window_session.sh"
window_session "$@"
start_game --level 1
wait_for_store StartTimer 0
xdotool windowfocus --sync "$window" || true
# The first frames compile the shaders; on a loaded machine they take seconds.
sleep 4
hold w 1
xdotool key F8
reports=$work/housebreak/reports
for _ in $(seq 300); do
  [ -s "$(ls -d "$reports"/bug-* 2>/dev/null | head -1)/save.txt" ] && break
  sleep 0.1
done
python3 "$(dirname "$0")/../close_window.py" "$window"
wait "$game" || true
report=$(ls -d "$reports"/bug-* 2>/dev/null | head -1)
[ -n "$report" ] || { echo "no bug report under $reports"; exit 1; }
for f in run.hbr log.txt settings.json save.txt; do
  [ -s "$report/$f" ] || { echo "the bug report has no $f"; exit 1; }
done
grep -q "^StartTimer=0$" "$report/save.txt" || { echo "save.txt is not the save"; exit 1; }
out=$("$exe" --headless --replay "$report/run.hbr") || { echo "the report's replay: $out"; exit 1; }
case "$out" in "replay: matched"*) ;; *) echo "expected replay: matched"; exit 1 ;; esac
echo "bug report: $report; $out"
