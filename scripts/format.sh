#!/usr/bin/env bash
# Applies .clang-format to every C++ file of the repository, or with --check only names the files
# that do not match it and fails when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" != --check ]; then
  "$clang_format" -i "${files[@]}"
  exit 0
fi
mismatched=()
for f in "${files[@]}"; do
  "$clang_format" --dry-run -Werror "$f" >/dev/null 2>&1 || mismatched+=("$f")
done
if [ ${#mismatched[@]} -gt 0 ]; then
  printf '%s\n' "${mismatched[@]}"
  echo "format: ${#mismatched[@]} of ${#files[@]} files do not match .clang-format;" \
       "scripts/format.sh reformats them" >&2
  exit 1
fi
echo "format: all ${#files[@]} files match .clang-format"
