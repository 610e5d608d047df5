#!/usr/bin/env bash
# Installs what is missing, checks the C++ formatting, builds with warnings as errors, and runs
# every test: first the plain debug build (which also compiles every header on its own), then the
# address + undefined-behaviour sanitizer build (without the slow programs that play whole levels,
# which the debug build and the level check cover); the web view's tests on a virtual X display of
# their own; the shipped pages' scripts in headless Chromium; then the optimised game exactly as
# the run command builds it, playing every shipped level, and every other optimised target (the
# benchmarks); then fuzzes the JSON reader, the mediation reply reading, the house-ad campaign
# reply reading, the settings file reading, the server's request handling, its log writer and its
# impression report for half a minute each (clang, libFuzzer, address + undefined sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup-debian.sh --tests
jobs=$(nproc)

echo "== format: every C++ file as .clang-format says"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# The web view needs an X display even when nothing is shown: its tests get a virtual one of their
# own, stopped when this script ends; every other test runs without a display.
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    web_display=":$n"
    break
  fi
done
Xvfb "$web_display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${web_display#:}" ] && break
  sleep 0.1
done

for preset in ci asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  env -u DISPLAY -u WAYLAND_DISPLAY ctest --preset "$preset" -j "$jobs"
  echo "== $preset: web view tests on the virtual display $web_display"
  DISPLAY="$web_display" GDK_BACKEND=x11 ctest --preset "$preset" -R '^(WebViewWebKitTest|HouseAdWindowTest)\.'
done

echo "== pages: the shipped pages' own scripts in headless Chromium"
tests/pages/run.sh

# A release-only failure (a link error, say) must fail here, not in a newcomer's first run.
echo "== release: build as the run command does and play every shipped level"
tools/check-levels.sh
# The release folder is configured as the bench preset is (optimised, benchmarks on): building
# all of it proves every optimised target, the benchmarks included, without compiling it all again.
echo "== release: every target, the benchmarks included"
cmake --build --preset release -j "$jobs"

# clang 14 cannot compile coroutines under fuzzer coverage with the undefined sanitizer's
# function check ("Cannot represent a difference across sections"), so the fuzz preset leaves
# that one check out; any other undefined behaviour stops the run.
echo "== fuzz: configure and build"
fuzz_targets=(fuzz_json fuzz_mediation fuzz_campanyas fuzz_settings fuzz_server_request
  fuzz_request_log fuzz_impression_report)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${fuzz_targets[@]}"

# fuzz TARGET CORPUS [SECONDS]: half a minute (or SECONDS) of new inputs; they go to a scratch
# folder, so the kept corpus is only read. Half a minute each keeps a 2-core CI run well inside
# its time limit.
fuzz() {
  echo "== fuzz: $1"
  local scratch
  scratch=$(mktemp -d)
  build/fuzz/fuzz/"$1" -max_total_time="${3:-30}" -timeout=10 -print_final_stats=1 "$scratch" "$2"
  rm -rf "$scratch"
}
fuzz fuzz_json fuzz/corpus/json
fuzz fuzz_mediation fuzz/corpus/mediation
fuzz fuzz_campanyas fuzz/corpus/campanyas
fuzz fuzz_settings fuzz/corpus/settings
fuzz fuzz_server_request fuzz/corpus/server_request
fuzz fuzz_request_log fuzz/corpus/request_log
fuzz fuzz_impression_report fuzz/corpus/impression_report
