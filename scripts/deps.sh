#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
# Usage: scripts/deps.sh [window]   ("window" adds the SDL2/OpenGL/ImGui stack)
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libsqlite3-dev nlohmann-json3-dev libglm-dev
      libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev)
if [ "${1:-}" = window ]; then
  pkgs+=(libsdl2-dev libgl-dev libgl1-mesa-dri libimgui-dev libstb-dev xvfb xauth)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q "${missing[@]}"
fi
