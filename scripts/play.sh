#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it. Arguments go to the
# game (try --help). With no display the game says so and plays its headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh release >/dev/null
exec ./build/release/app/truckgame "$@"
