#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ (or $HARBROOK_FUZZ_BUILD) and runs each of
# them for SECONDS (default 60), or until FUZZ_RUNS inputs when that is set. Corpora grow in
# fuzz-out/<target>/; the genuine JV-Data samples beside the checkout ($JVDATA_SAMPLES, else
# ../shared/jvdata-samples) seed them when present. Prints each target's executions and rate.
# Not part of CI.
#   scripts/fuzz.sh [SECONDS] [TARGET-NAME-FILTER]
#   FUZZ_RUNS=10000000 scripts/fuzz.sh 36000
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
filter=${2:-}
build=${HARBROOK_FUZZ_BUILD:-build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHARBROOK_FUZZ=ON \
    -DHARBROOK_SANITIZE=ON -DHARBROOK_GUI=OFF -DHARBROOK_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2
samples=${JVDATA_SAMPLES:-../shared/jvdata-samples}
status=0
ran=0
for target in $(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort); do
  name=$(basename "$target")
  if [ -n "$filter" ] && [[ "$name" != *"$filter"* ]]; then continue; fi
  corpus=fuzz-out/$name
  mkdir -p "$corpus"
  seeds=()
  if [ -d "$samples" ]; then seeds=("$samples"); fi
  ran=$((ran + 1))
  echo "== $name for ${seconds}s"
  log=fuzz-out/$name.log
  runs=()
  if [ -n "${FUZZ_RUNS:-}" ]; then runs=(-runs="$FUZZ_RUNS"); fi
  start=$(date +%s)
  if ! "$target" -max_total_time="$seconds" "${runs[@]}" -print_final_stats=1 -artifact_prefix="fuzz-out/$name-" \
      "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    status=1
    echo "$name FAILED (see $log)"
  fi
  took=$(( $(date +%s) - start ))
  executed=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  echo "$name: ${executed:-0} executions in ${took}s ($(( ${executed:-0} / (took > 0 ? took : 1) ))/s)"
  grep -E '^(stat::peak_rss_mb|SUMMARY|Test unit written|==[0-9]+==ERROR)' "$log" || true
done
if [ "$ran" -eq 0 ]; then
  echo "No fuzz target in $build/fuzz matches '${filter}'" >&2
  exit 1
fi
exit $status
