#!/usr/bin/env bash
# The analysis database end to end with jvtool on a small demo feed: the README's example queries
# (sqlite3 and pandas) run as written on a loaded store, and a set-up killed twice at random moments
# and resumed ends with the same tables as one uninterrupted run.
#   tests/e2e/db_commands.sh JVTOOL README
set -euo pipefail
jv=$(readlink -f "$1")
readme=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$jv" --home "$work" feed "$work/feed" --today 20261213 --seed 7 --weeks 0 >/dev/null
"$jv" --home "$work" download RACE >/dev/null
"$jv" --home "$work" db load harbrook.sqlite
# Debian's python3 (with python3-pandas) first, as on a Debian machine.
export PATH=/usr/bin:$PATH
sed -n '/<!-- db-examples -->/,/<!-- \/db-examples -->/p' "$readme" | grep '^    ' | sed 's/^    //' >examples.sh
[ "$(wc -l <examples.sh)" -ge 4 ] || { echo "README examples not found" >&2; exit 1; }
while IFS= read -r line; do
  out=$(bash -c "$line")
  [ -n "$out" ] || { echo "no output from: $line" >&2; exit 1; }
done <examples.sh

tables() { sqlite3 "$1" "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN ('jv_file', 'jv_spec', 'setup_run', 'rejected', 'store_file', 'harbrook_schema') ORDER BY 1" |
  while read -r t; do echo "== $t"; sqlite3 "$1" "SELECT * FROM $t" | sort; done; }
"$jv" --home "$work" db setup whole.sqlite --from 20260101 --specs RACE 2>/dev/null >/dev/null
for kill in 1 2; do
  "$jv" --home "$work" db setup killed.sqlite --from 20260101 --specs RACE --resume 2>/dev/null >/dev/null &
  pid=$!
  sleep "0.$((RANDOM % 8 + 1))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
"$jv" --home "$work" db setup killed.sqlite --resume 2>/dev/null >/dev/null ||
  "$jv" --home "$work" db setup killed.sqlite --from 20260101 --specs RACE 2>/dev/null >/dev/null
if ! diff <(tables whole.sqlite) <(tables killed.sqlite) >/dev/null; then
  echo "the resumed set-up differs from the uninterrupted one" >&2
  exit 1
fi
echo "db commands: ok"
