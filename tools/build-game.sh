#!/usr/bin/env bash
# Builds the optimised game (preset `release`, target `orbwright`) into build/release. The run
# command, the level checker and the test command all build it here, so the build a player runs
# is the one the tests prove.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target orbwright
