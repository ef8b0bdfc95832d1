#!/usr/bin/env bash
# Soak: seeded random input on the Island under AddressSanitizer and UBSan, one hour of game time
# by default. Usage: tools/soak.sh [SECONDS] [SEED]. Fails on a crash, a leak, a NaN or infinity
# in a transform or body, or objects piling up. The suite runs the same test for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "${ISLE_SOAK_JOBS:-4}" --target test_game
ISLE_SOAK_SECONDS="${1:-3600}" ISLE_SOAK_SEED="${2:-7}" \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build/asan/tests/test_game --gtest_filter='Soak.*'
