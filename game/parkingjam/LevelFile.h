#pragma once
// The puzzle level database as a file: the obstacle and car catalogues and
// the ordered levels, each with the minimum swipes and the depth the level
// tool measured. assets/parkingjam/levels.json looks like
//
//   {"obstacles": [{"size": [1, 1], "editorTexture": "cone"}, ...],
//    "cars": [{"index": 0, "size": [1, 2], "editorTexture": "car"}, ...],
//    "levels": [{"size": [5, 5],
//                "obstacles": [{"obstacle": 0, "position": [1, 3], "angle": 0}],
//                "movableObjects": [{"movableObject": 1, "position": [2, 0], "angle": 90}],
//                "minSwipes": 4, "depth": 2}, ...]}
//
// where "obstacle" and "movableObject" index the catalogues.
#include <string>
#include <vector>

#include "game/parkingjam/PuzzleBoard.h"

namespace jam {

struct LevelFile {
  std::vector<Obstacle> obstacleCatalogue;
  std::vector<MovableObject> carCatalogue;
  std::vector<Level> levels;
  std::string note;  // the first line of the file: who wrote it
};

// Reads the file's text. A structural fault (not JSON, a missing or wrongly
// typed field, a catalogue index out of range) fails the whole file and says
// where in `error`, naming the level.
bool parseLevelFile(const std::string& text, LevelFile& out, std::string& error);
std::string writeLevelFile(const LevelFile& file);

// What is wrong with one level: its layout, that it cannot be cleared (naming
// the cars that stay), or figures that differ from the solver's. Empty: sound.
std::string levelProblem(const Level& level);

}  // namespace jam
