#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and runs it. Extra arguments go to the
# game (see `orbwright --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target orbwright
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless."
  exec build/release/app/orbwright --headless "$@"
fi
exec build/release/app/orbwright "$@"
