#!/usr/bin/env bash
# Screenshots of Harbrook as a new user meets it: the demo data of scripts/run.sh in a fresh
# folder, a virtual display with a window manager, the main window on every tab, the settings
# dialog with Qt's folder browser and its question, a realtime download, three restarts that
# must put the window back exactly where it was (the script fails otherwise), the newspaper
# window's failed print then its PDF, then the odds viewer on a race of the newest meeting day
# (without odds, its own download, marks, picks, several tabs, the odds movement, a view menu, the
# print preview, the day's jockeys, the picks in the bet list and the ledger, another day, its
# smallest size) and the owner window sorted by this year's prize money.
#
#   bash scripts/screenshots.sh OUT_DIR
#
# Clicks go to positions inside the windows measured for the IPA fonts at 96 DPI on the script's
# 1600 x 1000 screen; the odds viewer opens at its first-use size, the screen's width by 700.
set -euo pipefail
out="${1:?usage: scripts/screenshots.sh OUT_DIR}"
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh

# Only this script drives and photographs a display: its tools are installed here.
tools=(openbox xdotool x11-utils imagemagick)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$(id -u)" -eq 0 ] || { echo "Needs: ${missing[*]} (run as root)" >&2; exit 1; }
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
home="$work/home"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# HARBROOK_BUILD_DIR: photograph the program of a build folder made already (build-test of
# scripts/test.sh, say) instead of building the release with scripts/run.sh.
if [ -n "${HARBROOK_BUILD_DIR:-}" ]; then
  build=$(cd "$HARBROOK_BUILD_DIR" && pwd)
  echo "Writing the demo data with $build ..."
  mkdir -p "$home"
  "$build/src/tools/jvtool" --home "$home" feed "$home/feed" >"$work/run.log" 2>&1
  for spec in RACE RCVN; do "$build/src/tools/jvtool" --home "$home" download "$spec" >>"$work/run.log" 2>&1 || true; done
else
  echo "Building and writing the demo data ..."
  env -u DISPLAY -u WAYLAND_DISPLAY HARBROOK_HOME="$home" bash scripts/run.sh >"$work/run.log" 2>&1 ||
    { cat "$work/run.log"; exit 1; }
  build="$root/build"
fi
exe="$build/src/app/harbrook"

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

app=
win=
start() {
  "$exe" --home "$home" >>"$work/harbrook.log" 2>&1 &
  app=$!
  win=$(xdotool search --sync --name '^Harbrook for JRA-VAN$' | head -1)
  sleep 1.5
}
shot() { import -window root "$out/$1.png"; echo "  $1.png"; }
# A click at x y inside the main window's client area.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep "${3:-1}"; }
# The client area's position on the screen: "x y".
where() { xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'; }
width() { xwininfo -id "$win" | awk '/Width:/{print $2}'; }
close() {
  click $(($(width) - 30)) 16 0  # 閉じる
  wait "$app" || true
}

echo "Screenshots in $out:"
start
shot 01-races
tabs=(38 114 194 277 356 442 531 612)  # tab centres, left to right; the tab bar is at y 47
names=(bet races weather scratches jockeys starttimes courses download)
for i in 0 2 3 4 5 6 7; do
  click "${tabs[$i]}" 47 0.5
  shot "0$((i + 2))-${names[$i]}"
done
click 613 162 4  # 速報開催情報(お知らせ)各種変更情報
shot 10-download-notices
click "${tabs[2]}" 47 0.5
shot 11-weather-after-download

click 38 16 1.5  # 初期設定
shot 20-settings
xdotool key ctrl+Tab
sleep 0.5
shot 21-settings-ipat
xdotool key ctrl+shift+Tab Tab Tab space  # back to the folders, 参照 of the first: Qt's folder browser
sleep 1.5
shot 22-folder-browser
xdotool key Escape shift+Tab ctrl+a
xdotool type --delay 20 "$work/not-yet"
xdotool key Return  # OK: the folder does not exist, so the dialog asks
sleep 1
shot 23-create-folder-question
for _ in 1 2 3 4 5 6; do  # いいえ to every question
  xdotool search --onlyvisible --name '^Harbrook$' >/dev/null || break
  xdotool key Escape
  sleep 0.5
done

# Restarts: the window comes back where it was.
xdotool windowmove "$win" 237 164
sleep 1
expected=$(where)
close
for run in 1 2 3; do
  start
  got=$(where)
  [ "$got" = "$expected" ] || { echo "restart $run: the window is at $got, not at $expected" >&2; exit 1; }
  close
done
echo "  three restarts: the window stays at $expected"
start
shot 30-after-restarts

# The newspaper window: a page drawn, a print that fails (no printer here), then the printer
# dialog's PDF file chosen and the same print written to it.
click 138 16 4  # Quillton仔馬
news=$(xdotool search --sync --name '^Quillton' | head -1)
np() { xdotool mousemove --window "$news" "$1" "$2" click 1; sleep "${3:-1}"; }
shot 35-news-opened
np 42 127 2  # the third meeting day
xdotool mousemove --window "$news" 300 107 click --repeat 2 --delay 80 1  # its second race
sleep 4
np 587 46 4  # プリント: no printer
shot 36-news-print-error
xdotool key Return
sleep 0.5
np 673 46 3  # プリンタ設定: Qt's dialog, its PDF file
xdotool mousemove 634 476 click 1 key ctrl+a
xdotool type --delay 20 "$out/36-printed.pdf"
xdotool key Return
sleep 1
np 587 46 6  # プリント again: the PDF file is written
[ -s "$out/36-printed.pdf" ] || { echo "the print after a failed one wrote no PDF" >&2; exit 1; }
shot 37-news-printed-to-pdf
xdotool windowclose "$news"
sleep 0.5
xdotool windowactivate --sync "$win"

# The odds viewer: first use, so it opens at its default place and size (the win/place table and
# the race card side by side, as far as the screen allows: here the screen's whole width).
click 318 16 3  # オッズビュア
odds=$(xdotool search --sync --name '^オッズビュア$' | head -1)
sleep 1
# A click at x y inside the odds viewer's client area.
at() { xdotool mousemove --window "$odds" "$1" "$2" click 1; sleep "${3:-0.5}"; }
shot 40-odds-meetings
at 204 213 2  # 全月: every meeting day of the year, newest first
at 45 285 1.5  # the newest day: its races
shot 41-odds-races
at 24 426 1.5  # its 11R (each venue runs 12): the race card and the win/place table
shot 41b-odds-without-odds  # no odds stored yet: the runners alone, marks usable
at 289 147 6  # ダウンロード: the race's realtime odds, then its day's weights, payouts, forecasts
shot 42-odds-card
# Marks in the 1着 2着 3着 columns (rows of 18 pixels from y 225): ◎ 7 10, ○ 6 9, △ 2 5.
for p in "156 333" "156 387" "181 315" "181 369" "208 243" "208 297"; do at $p; done
at 119 67  # フォーメーション
at 1066 187 1  # マルチ３
shot 43-odds-multi3
at 737 187 1  # 馬連
at 1159 374  # 6-7
at 1293 301  # 4-9
shot 44-odds-quinella-picks
at 947 187 1  # ３連単
shot 45-odds-trifecta
at 206 147 1.5  # 馬単人気
shot 46-odds-exacta-order
at 1438 187 0.5  # 賞金予想
at 568 187 1  # ＤＭ (left)
shot 47-odds-prize-dm
at 1511 187 0.5  # 仔馬News
at 695 242 4  # 表示
shot 48-odds-newspaper
at 762 209 3  # オッズ推移: the chart beside its table
shot 48b-odds-movement
at 738 238 1  # 種類
xdotool key End Return  # 馬連: every pair of the race
sleep 1
shot 48c-odds-movement-pairs
at 84 7 1  # the menu 馬連(U): its views
shot 49-odds-view-menu
xdotool key Escape
at 683 187 0.5  # 出馬表
at 42 147 2  # 印刷プレビュ
shot 50-print-preview
preview=$(xdotool search --onlyvisible --name '^プリント$' | head -1)
xdotool windowactivate --sync "$preview" key alt+x
sleep 0.5
at 402 187 1  # 騎手 (left): the day's jockeys
xdotool mousemove --window "$odds" 69 225 click --repeat 2 --delay 80 1  # the first: the rides
sleep 1.5
shot 51-odds-jockeys
at 454 147 1  # 買目追加: the picks go to the main window's bet list
xdotool windowactivate --sync "$win"
click "${tabs[0]}" 47 0.5
shot 52-bet-list
click 770 81 2  # BET出力: the picks go out in a bet file and into the ledger
click 679 47 1  # 収支: the bets wait for their payouts
shot 52b-ledger
xdotool windowactivate --sync "$odds"
at 27 187 0.5  # 開催
at 45 305 2  # another day: no race of it chosen yet, so none is shown or highlighted
shot 53-odds-another-day
xdotool windowsize --sync "$odds" 800 606  # the smallest size the window allows
sleep 1
at 289 147 1  # ダウンロード with no race: the refusal reads whole
shot 54-odds-smallest
xdotool windowactivate --sync "$odds" key alt+x  # 閉じる
sleep 0.5

# The owner window: the owners of the meetings downloaded, then sorted by 本年本賞金, largest first.
xdotool windowactivate --sync "$win"
click 415 16 3  # 馬主別勝負服
owners=$(xdotool search --sync --name '^馬主別勝負服$' | head -1)
xdotool mousemove --window "$owners" 370 15 click 1  # 馬主＋勝負服データ開催分
sleep 40
xdotool mousemove --window "$owners" 358 40 click 1  # 本年本賞金: smallest first
sleep 2
xdotool mousemove --window "$owners" 358 40 click 1  # again: largest first
sleep 2
shot 55-owners-by-prize
xdotool windowclose "$owners"
sleep 0.5
xdotool windowactivate --sync "$win"
close
