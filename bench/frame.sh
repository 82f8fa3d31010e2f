#!/usr/bin/env bash
# The drawn game benchmarks in a real window under Xvfb: the star-shower frame on both renderer paths at
# 1280x720 and 2400x1080 (CPU over all threads), and the picture change with its textures drawn.
# Usage: bench/frame.sh [extra game_bench options]   (needs Xvfb and a built build/bench/game_bench)
set -euo pipefail
cd "$(dirname "$0")/.."
Xvfb :93 -screen 0 2400x1200x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
DISPLAY=:93 build/bench/game_bench --benchmark_filter='PlayFrameDrawing|PictureChange/drawn:1' "$@"
