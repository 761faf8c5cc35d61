#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan) in the sanitizer build, build-asan, and runs each for MINUTES
# (default 1; "0.5" is half a minute), seeded from the game's real files; every crash found so far
# (fuzz/regressions/TARGET/) is run first. Prints executions per target; exits 1 when a target crashed (the input is
# kept in build-asan/found/TARGET/).
#   tools/fuzz.sh [MINUTES] [TARGET...]      e.g. tools/fuzz.sh 10 scene prefab
set -euo pipefail
HB_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$HB_ROOT/tools/setup.sh"
minutes=${1:-1}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene prefab build_list settings script store navmesh replay material_cache)
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60); print (s < 1 ? 1 : s) }')
jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6

build=$(hb_asan_dir)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$HB_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${HB_ASAN_CMAKE[@]}" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}" >/dev/null

# Seeds: the real files each parser reads, copied so the fuzzer may add to its corpus without touching them.
seed() {
  local target=$1 into=$2
  mkdir -p "$into"
  case $target in
    scene) cp "$HB_ROOT"/assets/scenes/*.json "$HB_ROOT"/tests/data/*_assets/scenes/*.json "$into/" ;;
    prefab) cp "$HB_ROOT"/assets/prefabs/*.json "$into/" ;;
    build_list) cp "$HB_ROOT"/assets/build.json "$into/"; cp "$HB_ROOT"/tests/data/engine_assets/build.json "$into/engine.json" ;;
    settings | store | navmesh | replay | material_cache) cp "$HB_ROOT"/fuzz/seeds/"$target"/* "$into/" ;;
    script) cp "$HB_ROOT"/tests/scenarios/*.hbs "$HB_ROOT"/tests/scenarios/*/*.hbs "$into/" ;;
  esac
}

# The targets' scratch folders go in one of this run's own, removed at its end (a crashed target's too).
scratch=$(mktemp -d /dev/shm/hb-fuzz-run-XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HB_FUZZ_SCRATCH=$scratch

failed=0
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$target"
  corpus="$build/corpus/$target"
  found="$build/found/$target"
  seed "$target" "$corpus"
  mkdir -p "$found"
  log="$build/fuzz_$target.log"
  regressions=("$HB_ROOT"/fuzz/regressions/"$target"/*)
  if [ -e "${regressions[0]}" ] && ! "$exe" "${regressions[@]}" >"$log" 2>&1; then
    echo "fuzz $target: a known crash is back (see $log)"
    failed=1
    continue
  fi
  if "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$found/" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $target: $runs executions in $seconds s, no crash"
  else
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $target: CRASH after $runs executions; input in $found/ (see $log)"
    failed=1
  fi
done
exit $failed
