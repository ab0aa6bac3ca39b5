#!/usr/bin/env bash
# Regenerates the pictures of docs/screens.md: for each tools/screens/NAME.script.json
# the game runs headless under SDL's offscreen video driver, plays the script on a
# fresh saved game and writes its last frame to docs/screens/NAME.png.
#
#   tools/screens.sh [path/to/truckgame]
#
# Every run starts at the start-up scene at 2026-12-23 10:00:00 local time; a file
# NAME.args beside a script adds options (a later --scene wins). Set TRUCKGAME_ASSETS
# to play another asset folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/app/truckgame}"
out="$root/docs/screens"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for script in "$root"/tools/screens/*.script.json; do
  name="$(basename "$script" .script.json)"
  args=()
  if [ -f "${script%.script.json}.args" ]; then
    read -r -a args < "${script%.script.json}.args"
  fi
  rm -rf "$data"/*
  echo "== $name"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --headless --fast --data-dir "$data" \
    --scene Startup --now "2026-12-23 10:00:00" --resolution 1920x1080 \
    --script "$script" --screenshot "$out/$name.png" "${args[@]}" > "$data/run.log" 2>&1 ||
    { cat "$data/run.log"; exit 1; }
done
