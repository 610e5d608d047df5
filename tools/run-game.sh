#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and runs it. With no arguments the
# autopilot plays a new player's journey (intro, title screen, level select, then every level,
# one line each and a summary) in a fresh data folder that is removed afterwards; arguments go
# to the game instead (see `orbwright --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

# The game has no window yet: it always runs headless.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless."
else
  echo "Running headless (the windowed mode is not built yet)."
fi

tools/setup-debian.sh
tools/build-game.sh
if [ $# -eq 0 ]; then
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  set -- --autoplay --data "$data"
fi
build/release/app/orbwright --headless "$@"
