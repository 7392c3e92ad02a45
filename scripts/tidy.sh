#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the program's files of a build (src/;
# tests are held to warning-free builds under both compilers) and fails, naming them, on any
# finding.
# Usage: scripts/tidy.sh [build directory]   (default build/clang, configured when missing)
# TIDY_JOBS sets the parallel jobs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/clang}
if [ ! -f "$build/compile_commands.json" ]; then
  [ "$build" = build/clang ] || { echo "tidy: no $build/compile_commands.json; configure it first" >&2; exit 2; }
  cmake --preset clang >/dev/null
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Findings in headers are reported once per file that includes them: keep each line once.
# (run-clang-tidy always colours its output: the escapes are taken out.)
run-clang-tidy-14 -p "$build" -j "${TIDY_JOBS:-4}" -quiet "$PWD/src/" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$out" || true
findings=$(grep -E '^/.*: (warning|error): ' "$out" | sed "s|^$PWD/||" | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "tidy: $(echo "$findings" | wc -l) findings; fix them, or add NOLINT(check) with the reason" >&2
  exit 1
fi
if grep -q 'clang-tidy-14.*failed\|Error while processing' "$out"; then
  cat "$out" >&2
  echo "tidy: clang-tidy failed on some files" >&2
  exit 1
fi
echo "tidy: no findings in $(grep -c "\"file\": \"$PWD/src/" "$build/compile_commands.json") files"
