#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
# Usage: scripts/deps.sh [window] [clang] [ci]
#   window: the SDL2/OpenGL/ImGui stack, its font and the virtual display (the build needs it);
#   clang: clang 14 and its sanitizer runtime (the clang and sanitize presets); ci: the window
#   set, clang, clang-tidy and clang-format (.ci/run)
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libsqlite3-dev nlohmann-json3-dev libglm-dev
      libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev libstb-dev)
window=(libsdl2-dev libgl-dev libgl1-mesa-dri libimgui-dev fonts-dejavu-core xvfb xauth)
for extra in "$@"; do
  case "$extra" in
    window) pkgs+=("${window[@]}") ;;
    clang) pkgs+=(clang-14 libclang-rt-14-dev) ;;
    ci) pkgs+=("${window[@]}" clang-14 libclang-rt-14-dev clang-tidy-14 clang-format-14) ;;
    *) echo "deps.sh: unknown set '$extra'; the sets are window, clang and ci" >&2; exit 2 ;;
  esac
done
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
