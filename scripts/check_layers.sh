#!/usr/bin/env bash
# Checks the layering of the code without Qt (src/core/* and src/feed): a folder includes only
# itself and folders of a lower layer, and none includes a Qt header. The layers are the lines of
# src/core/layers.txt, bottom first. Prints each offending include; exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A layer
n=0
while read -r line; do
  line=${line%%#*}
  [ -z "${line// /}" ] && continue
  for name in $line; do layer[$name]=$n; done
  n=$((n + 1))
done <core/layers.txt
status=0
for path in core/*/ feed/; do
  path=${path%/}
  dir=${path##*/}
  own=${layer[$dir]:-}
  if [ -z "$own" ]; then
    echo "src/$path: a folder without a layer (add it to src/core/layers.txt)"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
    [ "$target" = "$dir" ] && continue
    other=${layer[$target]:-}
    if [ -z "$other" ] || [ "$other" -ge "$own" ]; then
      echo "src/$file:$line: $dir includes $target"
      status=1
    fi
  done < <(grep -Hn '^#include "[a-z_]*/' "$path"/*.h "$path"/*.cpp 2>/dev/null || true)
done
if grep -rn '^#include <Q' core feed >/dev/null; then
  grep -rn '^#include <Q' core feed | sed 's/^/Qt without the windows: src\//'
  status=1
fi
exit $status
