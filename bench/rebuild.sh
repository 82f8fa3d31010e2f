#!/usr/bin/env bash
# The rebuild a developer waits for after editing one header: changes the header's content, rebuilds every target
# of BUILD_DIR with ccache off on 4 jobs, prints the compile steps and the wall time, then puts the header back.
# Usage: bench/rebuild.sh BUILD_DIR HEADER   (e.g. bench/rebuild.sh build src/platform/object.h)
set -euo pipefail
dir=$1; header=$2
ninja -C "$dir" -j4 >/dev/null
saved=$(mktemp); cp "$header" "$saved"
trap 'cp "$saved" "$header"; rm -f "$saved"' EXIT
echo "// changed" >> "$header"
start=$(date +%s%N)
steps=$(CCACHE_DISABLE=1 ninja -C "$dir" -j4 | grep -c 'Building CXX' || true)
end=$(date +%s%N)
echo "$header: $steps compile steps, $(( (end - start) / 100000000 ))e-1 s" | sed -E 's/([0-9]+)([0-9])e-1 s/\1.\2 s/'
