#!/usr/bin/env bash
# Draws every level's maze from above into docs/levels/level<N>.png: walls, items, the Queen and
# her patrol route (red, her points darker), the heroine's start (blue) and the rabbit (teal),
# through the map camera. Runs by hand after a maze changes; the pictures are committed. Draws on
# SDL's offscreen driver when there is no display. Builds the optimised game first, as
# tools/run-game.sh does; set ORBWRIGHT to a built executable to use that one instead.
#   tools/level-pictures.sh          every level
#   tools/level-pictures.sh 7 12     only levels 7 and 12
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${ORBWRIGHT:-}" ]; then
  tools/build-game.sh
  ORBWRIGHT=build/release/app/orbwright
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=offscreen
fi

if [ "$#" -gt 0 ]; then
  levels=("$@")
else
  count=$(ls assets/Prefabs/Levels/Labyrinth*.maze | wc -l)
  mapfile -t levels < <(seq 1 "$count")
fi
mkdir -p docs/levels
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for n in "${levels[@]}"; do
  # A few frames let the level settle (the heroine and the cat on their cells).
  "$ORBWRIGHT" --window 1024x1024 --level "$n" --maze-picture --frames 30 \
    --screenshot "docs/levels/level$n.png" --data "$data/$n" | grep '^screenshot:'
done
