#!/usr/bin/env bash
# Records a headless run with the given options and plays it again headless: the replay must say "replay: matched".
#   record_and_replay.sh EXE OPTION...      e.g. record_and_replay.sh build/housebreak --autoplay 1
set -euo pipefail
exe=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --headless "$@" --record "$work/run.hbr" >"$work/run.out" || { cat "$work/run.out"; echo "the recorded run failed"; exit 1; }
out=$("$exe" --headless --replay "$work/run.hbr") || { echo "$out"; exit 1; }
echo "$out ($(stat -c %s "$work/run.hbr") bytes)"
case "$out" in "replay: matched"*) ;; *) echo "expected replay: matched"; exit 1 ;; esac
