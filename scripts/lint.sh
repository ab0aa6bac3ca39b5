#!/usr/bin/env bash
# Style and static checks of the project's own C++ code:
#   scripts/lint.sh format        the tree follows .clang-format (changes nothing)
#   scripts/lint.sh format --fix  reformats the tree in place
#   scripts/lint.sh tidy [-j N]   the .clang-tidy checks over every source the clang
#                                 build compiles (build/tidy: the clang preset file by
#                                 file, without precompiled headers, configured only);
#                                 about half a CPU-hour, so it stays out of CI
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-format}"
shift || true

sources() { git ls-files '*.cpp' '*.h' ':!:build/**'; }

case "$what" in
  format)
    if [ "${1:-}" = "--fix" ]; then
      sources | xargs -r clang-format -i
    else
      sources | xargs -r clang-format --dry-run --Werror
      echo "lint: the tree follows .clang-format"
    fi
    ;;
  tidy)
    jobs=2
    if [ "${1:-}" = "-j" ]; then jobs="$2"; fi
    # The clang build compiles in unity batches with a shared precompiled
    # header; the checks want each source on its own command line.
    [ -f build/tidy/compile_commands.json ] ||
      cmake --preset clang -B build/tidy -DTRUCKGAME_UNITY=OFF -DTRUCKGAME_PCH=OFF >/dev/null
    # The sources the clang build compiles (benchmarks are not part of it).
    python3 -c 'import json, os, sys
root = os.getcwd() + "/"
for e in json.load(open("build/tidy/compile_commands.json")):
    f = e["file"]
    if f.startswith(root) and not f.startswith(root + "build"): print(f)' | sort -u |
      xargs -r -P "$jobs" -n 4 clang-tidy -p build/tidy --quiet
    echo "lint: clang-tidy found nothing"
    ;;
  *)
    echo "usage: scripts/lint.sh format [--fix] | tidy [-j N]" >&2
    exit 2
    ;;
esac
