#!/usr/bin/env bash
# Installs what is missing, builds Harbrook, prepares the demo data and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what it runs: the program and jvtool (with its PDF companion); scripts/test.sh builds the tests.
cmake --build build -j2 --target harbrook jvtool
home="${HARBROOK_HOME:-$PWD/demo}"
jvtool=build/src/tools/jvtool
mkdir -p "$home"
if [ ! -d "$home/feed" ]; then
  echo "Writing the demo feed into $home/feed ..."
  "$jvtool" --home "$home" feed "$home/feed"
  # Fill the data folders from it as the weekly download and its supplement do, so the main
  # window opens on this week's races.
  for spec in RACE RCVN; do
    echo "Downloading $spec from the demo feed ..."
    "$jvtool" --home "$home" download "$spec" >/dev/null ||
      echo "The $spec download did not finish; start it again from the main window."
  done
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "Harbrook is built and the demo data is ready in $home, but this machine has no display"
  echo "to show its window on. Start it in a virtual display with:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' build/src/app/harbrook --home '$home'"
  echo "or run this script again from a desktop session."
  exit 0
fi
exec build/src/app/harbrook --home "$home"
