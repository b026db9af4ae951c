#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ (or $HARBROOK_FUZZ_BUILD) and runs each of
# them for SECONDS (default 60), or until FUZZ_RUNS inputs when that is set. Corpora grow in
# fuzz-out/<target>/; the genuine JV-Data samples beside the checkout ($JVDATA_SAMPLES, else
# ../shared/jvdata-samples) seed them when present. Prints each target's executions and rate.
# Not part of CI.
#   scripts/fuzz.sh [SECONDS] [TARGET-NAME-FILTER]
#   FUZZ_RUNS=10000000 scripts/fuzz.sh 36000
# --total SECONDS shares one total time among the targets, run one after another (a long unattended
# run, say a night: scripts/fuzz.sh --total 36000); the corpora in fuzz-out/ (git-ignored) are kept
# and grow from run to run, and the end says how long ten million executions per target take at
# the rates measured.
#   scripts/fuzz.sh --total SECONDS [TARGET-NAME-FILTER]
set -euo pipefail
cd "$(dirname "$0")/.."
total=
if [ "${1:-}" = "--total" ]; then
  total=${2:-}
  if ! [[ "$total" =~ ^[0-9]+$ ]] || [ "$total" -eq 0 ]; then
    echo "--total wants a number of seconds, not '${total}'" >&2
    exit 2
  fi
  shift 2
fi
seconds=${1:-60}
filter=${2:-}
if [ -n "$total" ]; then filter=${1:-}; fi
build=${HARBROOK_FUZZ_BUILD:-build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHARBROOK_FUZZ=ON \
    -DHARBROOK_SANITIZE=ON -DHARBROOK_GUI=OFF -DHARBROOK_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2
samples=${JVDATA_SAMPLES:-../shared/jvdata-samples}
status=0
ran=0
targets=()
for target in $(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort); do
  name=$(basename "$target")
  if [ -n "$filter" ] && [[ "$name" != *"$filter"* ]]; then continue; fi
  targets+=("$target")
done
# At least a second each: libFuzzer takes -max_total_time=0 as no limit at all.
if [ -n "$total" ] && [ "${#targets[@]}" -gt 0 ]; then seconds=$(( total / ${#targets[@]} > 0 ? total / ${#targets[@]} : 1 )); fi
volume=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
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
  rate=$(( ${executed:-0} / (took > 0 ? took : 1) ))
  echo "$name: ${executed:-0} executions in ${took}s (${rate}/s)"
  if [ "$rate" -gt 0 ]; then volume=$(( volume + 10000000 / rate )); fi
  grep -E '^(stat::peak_rss_mb|SUMMARY|Test unit written|==[0-9]+==ERROR)' "$log" || true
done
if [ "$volume" -gt 0 ]; then
  echo "ten million executions of each of these targets, at these rates: $(( volume / 3600 ))h $(( volume % 3600 / 60 ))min"
fi
if [ "$ran" -eq 0 ]; then
  echo "No fuzz target in $build/fuzz matches '${filter}'" >&2
  exit 1
fi
exit $status
