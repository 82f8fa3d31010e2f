#!/usr/bin/env bash
# Cold start to the first drawn frame: headless (a script that takes one screenshot and quits) and in a
# window under Xvfb, the intro and the game scene (the game logs "first frame drawn after N ms"). Medians of RUNS.
# Usage: bench/startup.sh [RUNS]   (needs a built game: ninja -C build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-15}"
game=build/starry-jigsaw
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
printf 'screenshot %s/first.png\nquit\n' "$tmp" > "$tmp/first.txt"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for _ in $(seq "$runs"); do
  s=$(date +%s%N); "$game" --headless --scene intro --data-dir "$tmp" --script "$tmp/first.txt" >/dev/null 2>&1; e=$(date +%s%N)
  echo $(( (e - s) / 1000000 ))
done | median | sed 's/^/headless cold start to first frame (ms, median): /'
# The game's own clock starts once its libraries are loaded; what comes before (exec, the dynamic loader,
# library start-up) is measured as the whole run of `--help`, which stops right after reading its options.
for _ in $(seq "$runs"); do
  s=$(date +%s%N); "$game" --help >/dev/null 2>&1 || true; e=$(date +%s%N)
  echo $(( (e - s) / 1000000 ))
done | median > "$tmp/launch"
echo "process start before the game's clock (ms, median of --help runs): $(cat "$tmp/launch")"
if command -v Xvfb >/dev/null; then
  Xvfb :93 -screen 0 1280x800x24 >/dev/null 2>&1 & xvfb=$!
  sleep 1
  for scene in intro gra; do
    for _ in $(seq "$runs"); do
      rm -f "$tmp/w.log"
      DISPLAY=:93 SDL_AUDIODRIVER=dummy "$game" --data-dir "$tmp" --scene "$scene" --quit-after 0.5 --log "$tmp/w.log" >/dev/null 2>&1 || true
      grep -o 'first frame drawn after [0-9]*' "$tmp/w.log" | tail -1 | grep -o '[0-9]*$'
    done | median > "$tmp/drawn"
    echo "window (Xvfb 1280x800), scene $scene: first frame after $(cat "$tmp/drawn") ms of the game's clock, $(( $(cat "$tmp/drawn") + $(cat "$tmp/launch") )) ms after launch (medians)"
  done
fi
