#!/usr/bin/env bash
# Installs every Debian package that building, testing and benchmarking Isle needs.
# Idempotent: packages already present are skipped; runs as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  libsqlite3-dev nlohmann-json3-dev libglm-dev
  libbullet-dev librecast-dev
  libsdl2-dev libgl-dev libopengl-dev libegl-dev libimgui-dev libopenal-dev libstb-dev libtinygltf-dev fonts-dejavu-core
  libfluidsynth-dev timgm6mb-soundfont
  libgl1-mesa-dri libegl1 libegl-mesa0 xvfb xauth
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-format clang-tidy clang libclang-rt-14-dev python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
