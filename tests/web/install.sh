#!/usr/bin/env bash
# Installs the browser test's driver (puppeteer-core, pinned by package-lock.json) from npm,
# again only when the lock file changed.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
