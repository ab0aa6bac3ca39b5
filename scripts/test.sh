#!/usr/bin/env bash
# Sets up what is missing, builds and runs the whole test suite:
#   scripts/test.sh [release|debug|asan|clang]   (release unless told)
# The release run also checks that every generated asset is fresh and puts
# every scene and template through scene-check.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
./scripts/setup.sh
if [ "$preset" = release ]; then
  python3 tools/regen.py --check
fi
./scripts/build.sh "$preset"
if [ "$preset" = release ]; then
  "build/$preset/tools/scene-check"
fi
export SDL_AUDIODRIVER=dummy
ctest --preset "$preset" -j "$(nproc 2>/dev/null || echo 2)" --output-on-failure --no-tests=error
