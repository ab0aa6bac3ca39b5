#pragma once
// The openings of the levels that have one: what the level data object
// (AdditivteLevelData) shows and waits for before it hands the level to the
// mission manager. Each opening is a list of steps played in order; every
// wait is in game time, so a time scale below 1 lengthens it.
#include <vector>

#include "engine/core/Routine.h"

class AdditivteLevelData;

struct OpeningStep {
  enum class Op {
    Line,       // the dialogue text becomes `text`, then wait `seconds`
    Wait,       // wait `seconds`
    TimeScale,  // set the time scale to `seconds`
    ShowSkip,   // switch the skip button on
    Daylight,   // the manager's daylight on (seconds 1) or off (0)
    CanvasOff,  // the level's driving-controls canvas off
  };
  Op op;
  const char* text = "";
  float seconds = 0;
};

// What the opening switches on when it ends, before handing the level over.
enum class OpeningClose { Nothing, LoadedTruckAndPlane, LoadedTruck };

struct OpeningDialogue {
  int index;  // the level index ("CurrentLevel") it belongs to
  std::vector<OpeningStep> steps;
  OpeningClose close;
};

class OpeningDialogues {
 public:
  // The opening of a level index, or null when the index has none.
  static const OpeningDialogue* forIndex(int index);
  static const std::vector<OpeningDialogue>& all();
  // Plays one opening on the level data object, then its close, then
  // ShowGM_Enviornment() and HideCutSceneTimeline().
  static engine::Routine play(AdditivteLevelData& level, const OpeningDialogue& dialogue);
};
