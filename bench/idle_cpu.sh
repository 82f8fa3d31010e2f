#!/usr/bin/env bash
# Idle CPU of a screen in a real window under Xvfb over SECONDS seconds: user+system CPU time divided by
# wall time, as a share of one core. Usage: bench/idle_cpu.sh [SECONDS] [SCENE...]   (default 30, menu album)
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-30}"; shift || true
scenes=("${@:-menu}")
[ $# -eq 0 ] && scenes=(menu album)
tmp="$(mktemp -d)"
Xvfb :94 -screen 0 1280x800x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 1
for scene in "${scenes[@]}"; do
  # A second visit: the first start of a run may show the privacy panel; the store keeps "do not show".
  /usr/bin/time -f "%U %S %e" -o "$tmp/t" env DISPLAY=:94 SDL_AUDIODRIVER=dummy \
    build/starry-jigsaw --scene "$scene" --data-dir "$tmp" --pref PrivasyShow=1 --quit-after "$secs" >/dev/null 2>&1 || true
  read -r user sys wall < "$tmp/t"
  awk -v u="$user" -v s="$sys" -v w="$wall" -v n="$scene" 'BEGIN { printf "%s: %.1f %% of one core over %.0f s\n", n, 100*(u+s)/w, w }'
done
