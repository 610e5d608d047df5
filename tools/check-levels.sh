#!/usr/bin/env bash
# Plays every level of the catalogue with the autopilot (headless) and fails unless each one is
# won with three stars. Builds the optimised game first, as tools/run-game.sh does; set
# ORBWRIGHT to a built executable to use that one instead. The game's own errors (a maze that
# does not load, say) reach stderr; when a level fails, its data folder with the debug log is
# kept and named.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${ORBWRIGHT:-}" ]; then
  tools/build-game.sh
  ORBWRIGHT=build/release/app/orbwright
fi

levels=$(ls assets/Prefabs/Levels/Labyrinth*.maze | wc -l)
data=$(mktemp -d)
failed=0
for ((n = 1; n <= levels; n++)); do
  status=0
  "$ORBWRIGHT" --headless --autoplay --level "$n" --data "$data/$n" >"$data/$n.out" || status=$?
  line=$(grep '^autoplay:' "$data/$n.out" || true)
  echo "${line:-autoplay: level $n: no result (exit status $status)}"
  case "$line" in
    *"won, 3 stars"*) ;;
    *) failed=1 ;;
  esac
done
if [ "$failed" -ne 0 ]; then
  echo "check-levels: some level was not won with three stars; the runs' output and debug logs" \
    "are kept in $data" >&2
  exit 1
fi
rm -rf "$data"
echo "check-levels: all $levels levels won with three stars"
