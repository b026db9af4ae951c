#!/usr/bin/env bash
# Checks the layering of src/core: a folder includes only itself and folders of a lower layer, and
# no core file includes a Qt header. Prints each offending include; exits 1 when there is one.
#   platform, tables  ->  codes  ->  config  ->  jvdata  ->  store  ->  readers, silks  ->  jvlink
#   ->  mainwindow, feed  ->  the subsystems (oddsviewer, board, owners, newspaper, staff, printing)
#   ->  betlist (the picks of the odds viewer become bets)
set -euo pipefail
cd "$(dirname "$0")/../src/core"
layer() {
  case "$1" in
    platform | tables) echo 0 ;;
    codes) echo 1 ;;
    config) echo 2 ;;
    jvdata) echo 3 ;;
    store) echo 4 ;;
    readers | silks) echo 5 ;;
    jvlink) echo 6 ;;
    mainwindow | feed) echo 7 ;;
    oddsviewer | board | owners | newspaper | staff | printing) echo 8 ;;
    betlist) echo 9 ;;
    *) echo "" ;;
  esac
}
status=0
for dir in */; do
  dir=${dir%/}
  own=$(layer "$dir")
  if [ -z "$own" ]; then
    echo "src/core/$dir: a folder without a layer (add it to scripts/check_layers.sh)"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
    [ "$target" = "$dir" ] && continue
    other=$(layer "$target")
    if [ -z "$other" ] || [ "$other" -ge "$own" ]; then
      echo "src/core/$file:$line: $dir includes $target"
      status=1
    fi
  done < <(grep -Hn '^#include "[a-z_]*/' "$dir"/*.h "$dir"/*.cpp 2>/dev/null || true)
done
if grep -rn '^#include <Q' . >/dev/null; then
  grep -rn '^#include <Q' . | sed 's/^/Qt in core: /'
  status=1
fi
exit $status
