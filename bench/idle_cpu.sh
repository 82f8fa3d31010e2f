#!/usr/bin/env bash
# Idle cost of a screen in a real window under Xvfb, after a SETTLE time (the menu's walking animal
# crosses the screen first): CPU (user+system, all threads) as a share of one core, and wake-ups a second
# (voluntary and involuntary context switches summed over every thread) over SECONDS seconds.
# Usage: bench/idle_cpu.sh [SECONDS] [SETTLE] [SCENE...]   (default 30 s, 12 s, menu gra album)
# Music is switched off (muzykaOnOffPuzzle=1): music that plays is something going on, not idle.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-30}"; settle="${2:-12}"; shift 2 || shift $#
scenes=("$@"); [ ${#scenes[@]} -eq 0 ] && scenes=(menu gra album)
tmp="$(mktemp -d)"
Xvfb :94 -screen 0 1280x800x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 1
# Sum over every thread of the process: CPU ticks, then context switches.
ticks() { cat /proc/"$1"/task/*/stat 2>/dev/null | awk '{t += $14 + $15} END {print t}'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}'; }
hz=$(getconf CLK_TCK)
for scene in "${scenes[@]}"; do
  # PrivasyShow=1: the privacy panel would otherwise wait for a tap on the first start of the run.
  DISPLAY=:94 SDL_AUDIODRIVER=dummy build/starry-jigsaw --scene "$scene" --data-dir "$tmp" --pref PrivasyShow=1 \
    --pref muzykaOnOffPuzzle=1 --quit-after "$((settle + secs + 2))" >/dev/null 2>&1 & pid=$!
  sleep "$settle"; a=$(ticks $pid); wa=$(switches $pid); sleep "$secs"; b=$(ticks $pid); wb=$(switches $pid)
  wait $pid || true
  awk -v a="$a" -v b="$b" -v wa="$wa" -v wb="$wb" -v hz="$hz" -v s="$secs" -v n="$scene" \
    'BEGIN { printf "%s: %.2f %% of one core, %.1f wake-ups a second over %d s\n", n, 100*(b-a)/hz/s, (wb-wa)/s, s }'
done
