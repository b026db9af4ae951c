#!/usr/bin/env bash
# First start in an empty folder, then a second copy on the same folder.
set -u
exe="$1"
home=$(mktemp -d)
trap 'kill $first 2>/dev/null; rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$exe" --home "$home" >"$home/first.log" 2>&1 &
first=$!
for _ in $(seq 1 100); do [ -f "$home/Harbrook.ini" ] && break; sleep 0.1; done
[ -f "$home/Harbrook.ini" ] || fail "Harbrook.ini was not created"
sleep 1
kill -0 $first 2>/dev/null || fail "the first copy did not keep running: $(cat "$home/first.log")"

expected=$(printf '[Harbrook]\r\n\r\n[Dir Directory]\r\n\r\n[Private]\r\n\r\n[Private JNB]\r\n\r\n[Private eBANK]\r\n\r\n[Pat Option]\r\n\r\n[Odds Viewer]\r\n\r\n[Bet Option]\r\n\r\n[Bet Money]\r\n\r\n[Bet OddsSiki]\r\n\r\n[Bet OddsMin]\r\n\r\n[Bet OddsMax]\r\n\r\n[Odds DownLoad]\r\n\r\n[Option]\r\n\r\n[Printer]\r\n\r\n[Preview Window]\r\n_')
actual=$(cat "$home/Harbrook.ini"; printf _)
[ "$actual" = "$expected" ] || fail "Harbrook.ini differs from the sixteen empty sections"
[ "$(stat -c %a "$home/Harbrook.ini")" = 600 ] || fail "Harbrook.ini is readable by others"

# The second copy says so (its message box would wait for OK; it is stopped after a moment).
timeout 5 "$exe" --home "$home" >"$home/second.log" 2>&1
grep -q '実行されています' "$home/second.log" || fail "the second copy did not refuse: $(cat "$home/second.log")"
kill -0 $first 2>/dev/null || fail "the second copy disturbed the first"
echo "startup: ok"
