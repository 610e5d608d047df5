#!/usr/bin/env bash
# Plays every level of the catalogue with the autopilot (headless, one level a core at a time)
# and fails unless each one loads, is won with three stars and is fair: coins only in coin levels,
# cards only in card levels and at most one a suit, every card's suit item present, and nothing
# out of reach from the start. A maze that does not load fails with the loader's own message
# (file:line:column: reason), and so does each unfair cell. Builds the optimised game first, as
# tools/run-game.sh does; set ORBWRIGHT to a built executable to use that one instead. When a
# level fails, its data folder with the debug log is kept and named.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${ORBWRIGHT:-}" ]; then
  tools/build-game.sh
  ORBWRIGHT=build/release/app/orbwright
fi
export ORBWRIGHT

levels=$(ls assets/Prefabs/Levels/Labyrinth*.maze | wc -l)
data=$(mktemp -d)
export data

# play N: one level's result lines ("autoplay: level N: ...") into $data/N.result.
play() {
  local n=$1 status=0
  "$ORBWRIGHT" --headless --autoplay --level "$n" --data "$data/$n" >"$data/$n.out" \
    2>"$data/$n.err" || status=$?
  if ! grep '^autoplay:' "$data/$n.out" >"$data/$n.result"; then
    echo "autoplay: level $n: no result (exit status $status): $(tail -n 1 "$data/$n.err")" \
      >"$data/$n.result"
  fi
}
export -f play
seq 1 "$levels" | xargs -P "$(nproc)" -I{} bash -c 'play {}'

failed=0
for ((n = 1; n <= levels; n++)); do
  cat "$data/$n.result"
  if ! grep -q "won, 3 stars" "$data/$n.result" || grep -qv "won, 3 stars" "$data/$n.result"; then
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "check-levels: some level was not won with three stars or is unfair; the runs' output" \
    "and debug logs are kept in $data" >&2
  exit 1
fi
rm -rf "$data"
echo "check-levels: all $levels levels won with three stars"
