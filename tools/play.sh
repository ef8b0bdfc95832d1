#!/usr/bin/env bash
# Sets up, builds and plays the game. Without a display (or a front end) it plays headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release
cmake --build --preset release --parallel --target isle
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && ./build/release/isle --has-window; then
  exec ./build/release/isle "$@"
fi
exec ./build/release/isle --headless "$@"
