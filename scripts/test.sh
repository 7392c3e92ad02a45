#!/usr/bin/env bash
# Builds the game and runs every test. With "sanitize", in the address+undefined sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
