#!/usr/bin/env bash
# Builds the game and runs every test. With "sanitize", in the address+undefined sanitizer build
# (clang); with "clang", in a clang debug build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
case "$preset" in
  sanitize | clang) scripts/deps.sh window clang ;;
  *) scripts/deps.sh window ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
