#!/usr/bin/env bash
# Builds the game (release) and runs it: in a window with `fps play` when a display is there;
# otherwise the scripted tour in the automation console, headless, then the tour's screens as
# pictures (scripts/screenshots.sh), saying where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh window
cmake --preset release >/dev/null
cmake --build --preset release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${FPS_HEADLESS:-}" ]; then
  exec build/release/src/fps play "$@"
fi
# The tour starts from a clean store of its own, so the player's saved progress is never touched.
status=0
build/release/src/fps console --prefs build/release/demo-prefs.sqlite --log scripts/demo.fps "$@" ||
  status=$?
scripts/screenshots.sh build/release/screenshots
exit $status
