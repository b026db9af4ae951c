#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with the sanitizers on and the
# warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_format.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DHARBROOK_SANITIZE=ON -DHARBROOK_WERROR=ON >/dev/null
cmake --build build-test -j2
export QT_QPA_PLATFORM=offscreen
start=$SECONDS
(cd build-test && ctest -j2 --output-on-failure)
echo "== Linux tests: $((SECONDS - start)) s"
# The Windows build and its tests under Wine, where MinGW-w64 and Wine are installed
# (HARBROOK_SKIP_WINDOWS=1 leaves them out of a quick local run; CI always runs them).
if [ -n "${HARBROOK_SKIP_WINDOWS:-}" ]; then echo "== Windows part skipped"; exit 0; fi
start=$SECONDS
bash scripts/test_windows.sh build-test
echo "== Windows part: $((SECONDS - start)) s"
