#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. Usage: tools/test.sh [preset] (debug by default).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
tools/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel
ctest --preset "$preset"
