#!/usr/bin/env bash
# Builds the game (release) and runs its main job: the scripted tour in the automation console.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/fps console --log scripts/demo.fps "$@"
