#!/usr/bin/env bash
# Writes the two headless scripts that win puzzle levels with the keys, from
# the committed level database, in the order the solver gives:
#   tests/e2e/parkingjam_first_five.script.json  (from the menu, levels 1 to 5)
#   tests/e2e/parkingjam_to_thirty.script.json   (levels 6 to 30)
# Run it again after the database is made again:
#   tools/parkingjam/write_key_scripts.sh [path/to/parkingjam-levels]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="${1:-$root/build/release/tools/parkingjam/parkingjam-levels}"
db="$root/assets/parkingjam/levels.json"
"$tool" --check "$db" > /dev/null

# The steps of one level: its keys, the win, the complete panel, next.
level() {
  local n="$1" coins="$2"
  echo "  {\"say\": \"level $n\"},"
  echo "  {\"expect\": {\"text\": \"ParkingJam:Canvas/Hud/Level\", \"equals\": \"LEVEL $n\"}},"
  "$tool" --keys "$n" "$db"
  echo "  {\"expect\": {\"event\": \"parking_jam_$((n - 1))_complete\"}, \"within\": 8},"
  echo "  {\"expect\": {\"active\": \"ParkingJam:Canvas/CompletePanel\"}, \"within\": 3},"
  if [ -n "$coins" ]; then echo "  {\"expect\": {\"key\": \"PuzzleCoins\", \"int\": $coins}},"; fi
  echo '  {"tap": {"bound": "GameController.NextComp"}},'
  echo "  {\"expect\": {\"event\": \"parking_jam_${n}_start\"}},"
  echo '  {"wait": 1},'
}

{
  echo '// Written by tools/parkingjam/write_key_scripts.sh: run that again after the levels change.'
  echo '// From the menu into the parking-jam puzzle; the first five levels are won'
  echo '// by driving the cars out with the keys (Tab picks the next car, W / S drive)'
  echo '// in the order the solver gives. Each win pays 20 puzzle coins; the way home'
  echo '// leads back to the menu.'
  echo '['
  echo '  {"set": "FT", "int": 1}, {"set": "FTime", "int": 1}, {"set": "PlayDate", "string": "2026-12-23 09:00:00"},'
  echo '  {"set": "UnlockBeginnerLevels", "int": 5},'
  echo '  {"wait": 2.5},'
  echo '  {"tap": {"bound": "CarCarrierMenu.Play_Click"}},'
  echo '  {"tap": {"bound": "CarCarrierMenu.LoadParkingJam"}},'
  echo '  {"expect": {"scene": "ParkingJam"}, "within": 3},'
  echo '  {"expect": {"text": "ParkingJam:Canvas/TutorialCanvas/Tip/Text", "contains": "Swipe the car"}, "within": 1},'
  echo '  {"wait": 1.5},'
  for n in 1 2 3 4 5; do level "$n" $((n * 20)); done
  echo '  {"expect": {"text": "ParkingJam:Canvas/Hud/Level", "equals": "LEVEL 6"}},'
  echo '  {"expect": {"key": "PuzzleLevelIndex", "int": 5}},'
  echo '  {"tap": {"bound": "GameController.PauseClick"}},'
  echo '  {"tap": "ParkingJam:Canvas/PausePanel/Card/Home"},'
  echo '  {"expect": {"scene": "MenuLiveFinal"}, "within": 3},'
  echo '  {"expect": {"noLog": "Exception"}}'
  echo ']'
} > "$root/tests/e2e/parkingjam_first_five.script.json"

{
  echo '// Written by tools/parkingjam/write_key_scripts.sh: run that again after the levels change.'
  echo '// Levels 6 to 30 of the puzzle won with the keys in the solver'"'"'s order; 20'
  echo '// puzzle coins a win, and level 31 follows (the random order past the end of'
  echo '// the database is parkingjam_random_order).'
  echo '['
  echo '  {"set": "PuzzleLevelNumber", "int": 5}, {"set": "PuzzleLevelIndex", "int": 5},'
  echo '  {"load": "ParkingJam"},'
  echo '  {"wait": 1.5},'
  for n in $(seq 6 30); do level "$n" ""; done
  echo '  {"expect": {"key": "PuzzleCoins", "int": 500}},'
  echo '  {"expect": {"text": "ParkingJam:Canvas/Hud/Level", "equals": "LEVEL 31"}},'
  echo '  {"expect": {"key": "PuzzleLevelIndex", "int": 30}},'
  echo '  {"expect": {"noLog": "Exception"}}'
  echo ']'
} > "$root/tests/e2e/parkingjam_to_thirty.script.json"
echo "wrote tests/e2e/parkingjam_first_five.script.json and tests/e2e/parkingjam_to_thirty.script.json"
