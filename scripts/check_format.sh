#!/usr/bin/env bash
# Checks that every first-party C++ file is formatted as clang-format formats it with the
# .clang-format at the root; prints each file it would change and exits 1 when there is one.
# Tables aligned by hand stand between "// clang-format off" and "// clang-format on".
#   bash scripts/check_format.sh [--fix] [PATH...]   (default: src tests bench fuzz)
# --fix formats the files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
[ $# -gt 0 ] || set -- src tests bench fuzz
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/setup.sh installs it)" >&2; exit 2; }
status=0
while IFS= read -r -d '' file; do
  if [ $fix -eq 1 ]; then
    clang-format -i "$file"
  elif ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "$file: not formatted (clang-format -i $file)"
    status=1
  fi
done < <(find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
exit $status
