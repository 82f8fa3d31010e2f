#!/usr/bin/env bash
# Peak memory over many picture changes: the game scene's next button pressed COUNT times (headless),
# against the same run with a tenth of the changes; the peak must not grow with the count.
# Usage: bench/memory.sh [COUNT]   (default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-1000}"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
for n in $((count / 10)) "$count"; do
  { for _ in $(seq "$n"); do echo "click btnNext"; done; echo quit; } > "$tmp/s.txt"
  /usr/bin/time -f "%M" -o "$tmp/m" build/starry-jigsaw --headless --scene gra --data-dir "$tmp" --script "$tmp/s.txt" >/dev/null 2>&1
  echo "$n picture changes: peak resident memory $(cat "$tmp/m") KiB"
done
