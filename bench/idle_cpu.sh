#!/usr/bin/env bash
# Idle CPU of a screen in a real window under Xvfb: the process's user+system CPU time over SECONDS
# seconds, measured after a SETTLE time (the menu's walking animal crosses the screen first), as a share
# of one core. Usage: bench/idle_cpu.sh [SECONDS] [SETTLE] [SCENE...]   (default 30 s, 12 s, menu album)
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-30}"; settle="${2:-12}"; shift 2 || shift $#
scenes=("$@"); [ ${#scenes[@]} -eq 0 ] && scenes=(menu album)
tmp="$(mktemp -d)"
Xvfb :94 -screen 0 1280x800x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
for scene in "${scenes[@]}"; do
  # PrivasyShow=1: the privacy panel would otherwise wait for a tap on the first start of the run.
  DISPLAY=:94 SDL_AUDIODRIVER=dummy build/starry-jigsaw --scene "$scene" --data-dir "$tmp" --pref PrivasyShow=1 \
    --quit-after "$((settle + secs + 2))" >/dev/null 2>&1 & pid=$!
  sleep "$settle"; a=$(ticks $pid); sleep "$secs"; b=$(ticks $pid)
  wait $pid || true
  awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$secs" -v n="$scene" 'BEGIN { printf "%s: %.1f %% of one core over %d s\n", n, 100*(b-a)/hz/s, s }'
done
