#!/usr/bin/env bash
# The web build's figures in Chromium beside a bare canvas page (bench/web.mjs says which). Build the page
# first (./web). Usage: bench/web.sh [RUNS] [SITE_DIR]   (default 3 runs of build-web/site)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"; site="${2:-build-web/site}"
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
node bench/web.mjs "$site" "$runs"
