#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers on, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DHARBROOK_SANITIZE=ON >/dev/null
cmake --build build-test -j2
export QT_QPA_PLATFORM=offscreen
cd build-test
ctest -j2 --output-on-failure
