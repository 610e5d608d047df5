#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and runs it. With a display (DISPLAY or
# WAYLAND_DISPLAY set) and no arguments the game opens its window and plays from the intro, with
# progress kept in the usual data folder. Without a display and no arguments the autopilot plays a
# new player's journey headless (intro, title screen, level select, then every level, one line each
# and a summary) in a fresh data folder that is removed afterwards. Arguments go to the game instead
# (see `orbwright --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Display found: opening the game's window."
  window=1
else
  echo "No display found: the autopilot plays the journey headless."
  window=0
fi

tools/setup-debian.sh
tools/build-game.sh
if [ $# -gt 0 ]; then
  exec build/release/app/orbwright "$@"
fi
if [ "$window" -eq 1 ]; then
  exec build/release/app/orbwright
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build/release/app/orbwright --headless --autoplay --data "$data"
