#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and runs it. Extra arguments go to the
# game (see `orbwright --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target orbwright
# The game has no window yet: it always runs headless. With no arguments, a 10-second run shows
# the scenes it passes through.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless."
else
  echo "Running headless (the windowed mode is not built yet)."
fi
if [ $# -eq 0 ]; then
  set -- --seconds 10
fi
exec build/release/app/orbwright --headless "$@"
