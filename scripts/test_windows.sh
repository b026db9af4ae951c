#!/usr/bin/env bash
# The Windows part of the tests, run by scripts/test.sh when MinGW-w64 and Wine are there: builds the
# core, jvtool, the core tests, jvlink-bridge.exe and the COM double for 64-bit Windows (and the bridge
# for 32-bit Windows: built, not run, as that needs 32-bit Wine), then runs under Wine the core tests
# (with ComJVLink against the double), and on Linux the bridge tests through wine jvlink-bridge.exe.
#   scripts/test_windows.sh [LINUX_BUILD]   (default build-test: its core_tests run the bridge tests)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
linux=${1:-build-test}
for tool in x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix wine wineserver; do
  command -v "$tool" >/dev/null || { echo "No $tool: the Windows part is skipped."; exit 0; }
done
step() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "== $name: $((SECONDS - start)) s"
  return $status
}
win64=$root/build-win64
logs=$win64/logs
mkdir -p "$logs"

step "MinGW build, 64 bits" bash -c "
  cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DHARBROOK_GUI=OFF >$logs/cmake64.log 2>&1 &&
  cmake --build build-win64 -j2 --target core_tests jvtool jvlink-bridge jvlink-double >$logs/build64.log 2>&1 ||
  { tail -40 $logs/build64.log; exit 1; }"
step "MinGW build of the bridge, 32 bits" bash -c "
  cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DCMAKE_BUILD_TYPE=Release \
    -DHARBROOK_BRIDGE_ONLY=ON >$logs/cmake32.log 2>&1 &&
  cmake --build build-win32 -j2 --target jvlink-bridge >$logs/build32.log 2>&1 || { tail -40 $logs/build32.log; exit 1; }"

# One Wine server for the run, stopped at the end. Wine's output goes to files: its background
# processes keep an inherited pipe open, so a pipeline after wine may never end.
export WINEPREFIX=$win64/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then step "Wine prefix" bash -c "wineboot -i >$logs/wineboot.log 2>&1"; fi
wineserver -k >/dev/null 2>&1 || true  # one left by an earlier run on this prefix
wineserver -p
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine regsvr32 /s "$win64/src/windows/jvlink-double.dll" >"$logs/regsvr32.log" 2>&1

export JVDATA_SAMPLES=${JVDATA_SAMPLES:-$root/../shared/jvdata-samples}
status=0
step "core tests under Wine" bash -c "wine $win64/tests/core_tests.exe --gtest_brief=1 >$logs/core_tests.log 2>&1" ||
  { tail -60 "$logs/core_tests.log"; status=1; }
tail -3 "$logs/core_tests.log"
step "bridge tests (Linux, wine jvlink-bridge.exe)" bash -c "
  HARBROOK_TEST_BRIDGE='wine $win64/src/windows/jvlink-bridge.exe' $linux/tests/core_tests --gtest_brief=1 \
    --gtest_filter='*Contract*:Bridge*' >$logs/bridge_tests.log 2>&1" ||
  { tail -60 "$logs/bridge_tests.log"; status=1; }
tail -3 "$logs/bridge_tests.log"
exit $status
