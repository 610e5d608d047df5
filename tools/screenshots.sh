#!/usr/bin/env bash
# Builds the optimised game and writes a picture of every screen to docs/screenshots/: the game
# walks past each one (see `orbwright --help`, --tour) in a landscape and in a portrait window,
# drawing offscreen when there is no display. Each run uses a fresh data folder.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup-debian.sh
tools/build-game.sh
out=docs/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build/release/app/orbwright --tour "$out" --landscape --data "$data/landscape"
build/release/app/orbwright --tour "$out" --portrait --data "$data/portrait"
echo "screenshots: $(ls "$out" | wc -l) pictures in $out"
