#!/usr/bin/env bash
# Writes the tour's screens as PNG pictures into FOLDER (default build/release/screenshots),
# drawn offscreen when there is no display. Builds the release program first when asked to
# (scripts/run.sh has built it).
# Usage: scripts/screenshots.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=${1:-build/release/screenshots}
mkdir -p "$out"
prefs=$(mktemp -d)/prefs.sqlite
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
(cd "$out" && "$root/build/release/src/fps" console --window --prefs "$prefs" \
  --scenes "$root/scenes" "$root/scripts/screenshots.fps" >/dev/null)
rm -rf "$(dirname "$prefs")"
echo "screenshots of the tour: $(cd "$out" && pwd)/*.png"
