#!/usr/bin/env bash
# Plays every level of the catalogue with the autopilot (headless) and fails unless each one is
# won with three stars. Builds the optimised game first, as tools/run-game.sh does; set
# ORBWRIGHT to a built executable to use that one instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${ORBWRIGHT:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target orbwright
  ORBWRIGHT=build/release/app/orbwright
fi

levels=$(ls assets/Prefabs/Levels/Labyrinth*.maze | wc -l)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0
for ((n = 1; n <= levels; n++)); do
  line=$("$ORBWRIGHT" --headless --autoplay --level "$n" --data "$data/$n" | grep '^autoplay:' || true)
  echo "${line:-autoplay: level $n: no result}"
  case "$line" in
    *"won, 3 stars"*) ;;
    *) failed=1 ;;
  esac
done
if [ "$failed" -ne 0 ]; then
  echo "check-levels: some level was not won with three stars" >&2
  exit 1
fi
echo "check-levels: all $levels levels won with three stars"
