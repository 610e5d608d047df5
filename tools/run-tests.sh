#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test: first the plain
# debug build, then the address + undefined-behaviour sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup-debian.sh
jobs=$(nproc)

for preset in ci asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done
