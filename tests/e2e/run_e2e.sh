#!/usr/bin/env bash
# Plays one or more headless scripts in order on one fresh data directory:
#   run_e2e.sh GAME REPORT_DIR SCRIPT [SCRIPT...]
# A file NAME.args beside a script holds extra command-line options for it.
set -euo pipefail
game="$1"; reports="$2"; shift 2
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$reports"
for script in "$@"; do
  name="$(basename "$script" .script.json)"
  args=()
  if [ -f "${script%.script.json}.args" ]; then
    read -r -a args < "${script%.script.json}.args"
  fi
  echo "== $name"
  SDL_AUDIODRIVER=dummy "$game" --headless --fast --data-dir "$data" --script "$script" \
    --report "$reports/$name.report.json" "${args[@]}"
done
