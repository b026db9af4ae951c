#!/usr/bin/env bash
# Kills downloads (the weekly one, realtime odds and body weights of a race day) with SIGKILL at
# random moments, again and again, then lets each run to its end once, and checks what a crash
# must not do to the store: every record of a clean download is there byte for byte, nothing else
# is, and no temporary file of a killed run is left once the next download has started. Not part
# of CI. JVTOOL may be a command of several words, e.g. "wine build-win64/src/tools/jvtool.exe" for
# the Windows build under Wine (slower to start and to write: give it KILL_WINDOW_MS=3000).
#   scripts/kill_test.sh [KILLS] [JVTOOL]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-50}
read -r -a jvtool <<<"${2:-build/src/tools/jvtool}"
window=${KILL_WINDOW_MS:-200}
[ -x "${jvtool[-1]}" ] || { echo "No ${jvtool[-1]}: build first (scripts/run.sh builds build/)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
temporaries() { find "$1" -name '.*.part*' -not -path '*/feed/*' | wc -l; }

"${jvtool[@]}" --home "$work/clean" feed "$work/clean/feed" >/dev/null
cp -r "$work/clean/feed" "$work/feed"
mkdir -p "$work/killed" && cp -r "$work/feed" "$work/killed/feed"
# The weekly download, then the realtime odds of the last day's races (files replaced, odds series
# appended) and its body weights.
races=$(ls "$work/feed/RT/0B30" | tail -12)
day=$(echo "$races" | tail -1 | cut -c1-8)
commands=("download RACE")
for race in $races; do commands+=("rtdownload 0B30 $race"); done
commands+=("rtdownload 0B11 $day")
everything() { for c in "${commands[@]}"; do "${jvtool[@]}" --home "$1" $c >/dev/null || return 1; done; }
everything "$work/clean"

# Each command takes a fraction of a second here: kill within its first 0.2 s (KILL_WINDOW_MS).
interrupted=0
most=0
for i in $(seq "$kills"); do
  "${jvtool[@]}" --home "$work/killed" ${commands[$((RANDOM % ${#commands[@]}))]} >/dev/null 2>&1 &
  pid=$!
  ms=$((RANDOM % window))
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  if kill -9 "$pid" 2>/dev/null; then interrupted=$((interrupted + 1)); fi
  wait "$pid" 2>/dev/null || true
  left=$(temporaries "$work/killed")
  [ "$left" -le "$most" ] || most=$left
done
echo "killed $interrupted of $kills downloads while they ran; most temporary files left at once: $most"
everything "$work/killed"
after=$(temporaries "$work/killed")
echo "temporary files after the downloads ran to their end: $after"
status=0
[ "$after" -eq 0 ] || status=1
# Compare the data folders (the program folder's own files, lock and settings aside).
if diff -r -q -x feed -x '*.lock' -x '.lock' -x Harbrook.ini "$work/clean" "$work/killed"; then
  echo "store identical to a clean download: $(find "$work/clean" -type f -not -path '*/feed/*' | wc -l) files"
else
  status=1
fi
exit $status
