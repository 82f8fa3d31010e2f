#!/usr/bin/env bash
# Resident memory over picture changes in a real window under Xvfb, every change drawn: peak and current
# after 1, 10, 110 and COUNT changes, at both levels (5 and 10 pieces) and two window sizes.
# Usage: bench/memory.sh [COUNT]   (default 1000; needs Xvfb and a built build/bench/picture_memory)
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-1000}"
Xvfb :92 -screen 0 2400x1200x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
for size in 1280x800 2400x1080; do
  for level in 5 10; do DISPLAY=:92 build/bench/picture_memory "$level" "$size" "$count"; done
done
