#!/bin/sh
# Runs the shipped pages' script tests in Debian's headless Chromium (puppeteer-core from npm,
# which downloads no browser). Installs the packages first when node_modules is missing or
# older than package-lock.json. Exits non-zero when a test fails.
set -eu
cd "$(dirname "$0")"
export PUPPETEER_SKIP_DOWNLOAD=1
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
exec node --test --test-reporter=spec pages.test.js
