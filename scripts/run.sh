#!/usr/bin/env bash
# Builds the game (release) and runs its main job: the scripted tour in the automation console.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
# The tour starts from a clean store of its own, so the player's saved progress is never touched.
exec build/release/src/fps console --prefs build/release/demo-prefs.sqlite --log scripts/demo.fps "$@"
