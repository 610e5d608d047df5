#!/usr/bin/env bash
# Installs the Debian 12 packages Orbwright builds and tests with. Safe to run again: packages
# already present are left alone. Uses sudo when not run as root. With --tests it also installs
# what only the tests need: a virtual X display for the web view, and a browser with Node for the
# pages' own scripts.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev libstb-dev
  libbullet-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri libwebkit2gtk-4.1-dev
  librsvg2-bin fonts-dejavu-core fonts-wqy-microhei sox libsox-fmt-all
  clang clang-format
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(xvfb xauth chromium)
  # Node may come from elsewhere than Debian; only a machine without it gets Debian's.
  if ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  # A fresh image may have no package lists yet.
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
