#!/usr/bin/env bash
# Installs what is missing, builds Harbrook, prepares the demo data and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2
home="${HARBROOK_HOME:-$PWD/demo}"
mkdir -p "$home"
if [ -x build/src/tools/jvtool ] && build/src/tools/jvtool help 2>/dev/null | grep -q '^  jvtool feed'; then
  if [ ! -d "$home/feed" ]; then
    echo "Writing the demo feed into $home/feed ..."
    build/src/tools/jvtool --home "$home" feed "$home/feed"
  fi
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "Harbrook is built, but this machine has no display to show its window on."
  echo "Start it in a virtual display with:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' build/src/app/harbrook --home '$home'"
  echo "or run this script again from a desktop session."
  exit 0
fi
exec build/src/app/harbrook --home "$home"
