#!/usr/bin/env bash
# Sets up what is missing, builds and runs the whole test suite:
#   scripts/test.sh [release|debug|asan]   (release unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
./scripts/setup.sh
./scripts/build.sh "$preset"
export SDL_AUDIODRIVER=dummy
ctest --preset "$preset" -j "$(nproc 2>/dev/null || echo 2)" --output-on-failure
