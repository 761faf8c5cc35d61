#!/usr/bin/env bash
# Renderer figures under Xvfb/llvmpipe: launch to first frame and frames per second of the test scene at 1280x720.
set -euo pipefail
HB_BUILD=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
exec xvfb-run -a -s "-screen 0 1280x720x24" "$HB_BUILD/bench/housebreak_bench" --benchmark_filter=RenderTestScene
