#!/usr/bin/env bash
# Installs what building and testing Harbrook needs (Debian 12, as root). Does nothing when all is there.
set -euo pipefail
packages=(
  g++ cmake make pkg-config clang-format
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev qtkeychain-qt6-dev
  # The odds chart: Qt Charts (which needs the OpenGL module's files) and Qt SVG for jvtool chart --svg.
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic xvfb xauth poppler-utils
  # The analysis database (SQLite) and the pandas example the tests run.
  libsqlite3-dev sqlite3 python3-pandas
  # The Windows build (core, jvtool, the JV-Link bridge, the COM double and the tests run under Wine).
  # 64-bit Wine only: the 32-bit build is compiled, not run (32-bit Wine would need the i386 architecture).
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools googletest wine wine64
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Harbrook needs these packages: ${missing[*]}" >&2
    echo "Run this script as root (or: sudo apt-get install ${missing[*]})." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
