#!/usr/bin/env bash
# Draws the level maps in docs/levels/ from the scenes: the arena, the career compound, each
# story slot of the gameplay scene that holds a mission, the night drop of the variant scene, and
# the devices scene when there is one.
# Usage: scripts/maps.sh [FPS]   FPS: an fps program to use (default: build the release one)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  fps=$1
else
  scripts/deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target fps >/dev/null
  fps=build/release/src/fps
fi
out=docs/levels
mkdir -p "$out"
rm -f "$out"/*.png

"$fps" map Arena --out "$out/arena.png"
"$fps" map Gameplay --mode career --level 1 --out "$out/career.png"
if [ -f scenes/Devices.json ]; then "$fps" map Devices --out "$out/devices.png"; fi
# Story slot 01's night drop lives in a variant of the gameplay scene, round its own place.
"$fps" map GameplayNightDrop --level 1 --around -70 10 41 --out "$out/story-01-night-drop.png"

# A story slot holds a mission when its object under /Levels has components or children, which
# `tree` lists on the lines after the slot's own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
slots=$(seq -w 1 12)
listing=$({
  echo "load Gameplay"
  for n in $slots; do echo "tree /Levels/StoryLevel$n"; done
} | "$fps" console --prefs "$scratch/prefs.sqlite")
filled=$(awk '/^StoryLevel/ { slot = substr($1, 11, 2); if (index($0, "[")) print slot; next }
              /^ / && slot != "" { print slot; slot = "" }' <<<"$listing" | sort -u)
for n in $filled; do
  "$fps" map Gameplay --mode story --level "$((10#$n))" --out "$out/story-$n.png"
done
