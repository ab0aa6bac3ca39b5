/*
 * Holds the level openings as a table of steps and plays one of them as a coroutine. A caller
 * looks an opening up by level index and hands it to play, which hides the level's objects, runs
 * the steps in order and suspends at each wait. After the last step it switches on what the
 * closing kind asks for and passes the level on. Timing and wording live in the table, so most
 * changes to an opening need no change to the player.
 */
#include "game/missions/OpeningDialogues.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/missions/AdditivteLevelData.h"
#include "game/missions/GameManagerzz.h"

namespace {

using Op = OpeningStep::Op;

// These small builders keep the table readable; they also hide that one float serves as a
// duration, a time scale or an on/off value, depending on the step kind.
OpeningStep line(const char* text, float seconds) { return {Op::Line, text, seconds}; }
OpeningStep pause(float seconds) { return {Op::Wait, "", seconds}; }
OpeningStep scale(float s) { return {Op::TimeScale, "", s}; }
OpeningStep skip() { return {Op::ShowSkip}; }
// The on/off choice travels in the seconds field as 1 or 0, and play turns it back with a test for
// above 0.
OpeningStep daylight(bool on) { return {Op::Daylight, "", on ? 1.f : 0.f}; }
OpeningStep canvasOff() { return {Op::CanvasOff}; }
// Zero seconds means play does not suspend here, so the text is blanked and the next step runs at
// once.
OpeningStep clearText() { return line("", 0); }

// "Tavin" is the player character.
const std::vector<OpeningDialogue> kOpenings = {
    {1,
     {daylight(false), clearText(), pause(7), line("Hi Tavin", 2), skip(), line("how are you.", 3),
      line("My showroom is not going well", 2), line("I am confuse I don't know what to do.", 3),
      line("Anyway I have orderer some cars from other city", 4), line("I want you to take truck and go to airport", 3),
      line("A plane will be arriving with cars.", 3), line("Go get those cars.", 3)},
     OpeningClose::Nothing},
    {2, {canvasOff(), daylight(true), pause(10)}, OpeningClose::LoadedTruckAndPlane},
    // The accident scene plays in slow motion before the call comes in.
    {3,
     {canvasOff(),
      daylight(true),
      scale(0.7f),
      pause(1.8f),
      scale(0.3f),
      pause(1),
      scale(1),
      pause(1.6f),
      scale(0.3f),
      pause(0.7f),
      scale(0.7f),
      pause(0.5f),
      scale(1),
      pause(2.5f),
      scale(0.5f),
      pause(1),
      scale(1),
      line("", 15.5f),
      line("Hello...", 1),
      skip(),
      pause(2),
      line("Hi tavin,There was an accident in police car chase.", 4),
      line("I want you to, go to that area.", 3),
      line("There will be a forklift there.", 3),
      line("Put those cars on truck and bring those cars here.", 3),
      line("I heard those cars are very good.", 3)},
     OpeningClose::LoadedTruck},
    {5,
     {canvasOff(), daylight(true), clearText(), pause(10), line("Hello...", 1), line("Hi Boss", 1),
      line("I have loaded both cars.", 2), line("I will deliver these to your garage.", 2.7f), skip(),
      line("Great but I am not at garage.", 3), line("Pick me up from this container factory area.", 3),
      line("I am waiting for you.", 3)},
     OpeningClose::LoadedTruck},
    {6,
     {canvasOff(), daylight(false), scale(0.5f), clearText(), pause(3), scale(1), line("Hello Tavin", 1),
      line("I want you to go airport.", 2), line("A plane will be standing there.", 1.5f), skip(),
      line("That plane will take cars to other city.", 2), line("Two customers have ordered cars.", 2),
      line("I hope they will buy it.", 1)},
     OpeningClose::LoadedTruck},
};

}  // namespace

// Indices without an entry, such as 4, give null; play takes a reference, so test the result
// before passing it on. The pointer refers to the constant table and stays valid while the program
// runs.
const OpeningDialogue* OpeningDialogues::forIndex(int index) {
  for (const auto& d : kOpenings)
    if (d.index == index) return &d;
  return nullptr;
}

const std::vector<OpeningDialogue>& OpeningDialogues::all() { return kOpenings; }

// Both arguments are held by reference across the waits, so the level object and the dialogue must
// outlive the routine. Entries from the table meet this for the dialogue; a temporary would not.
engine::Routine OpeningDialogues::play(AdditivteLevelData& level, const OpeningDialogue& dialogue) {
  level.HidingObjects();
  for (const OpeningStep& step : dialogue.steps) {
    switch (step.op) {
      case Op::Line:
        if (level.TxtCharcterTalking) level.TxtCharcterTalking->setText(step.text);
        // The text is set before the wait, so the duration is how long the line stays up before
        // the next step. It is not cleared afterwards: the last line remains until something else
        // replaces it.
        if (step.seconds > 0) co_await engine::wait(step.seconds);
        break;
      case Op::Wait:
        co_await engine::wait(step.seconds);
        break;
      case Op::TimeScale:
        // The scale stays in force until another step changes it, and play does not restore it at
        // the end, so a list that slows time must finish with scale(1). In opening 6, a 3 second
        // pause at 0.5 takes 6 real seconds.
        engine::Time::setTimeScale(step.seconds);
        break;
      case Op::ShowSkip:
        setActiveIf(level.SkipBtn, true);
        break;
      case Op::Daylight:
        if (level.gm) setActiveIf(level.gm->DirectionalLight_BeginnerMode, step.seconds > 0);
        break;
      case Op::CanvasOff:
        setActiveIf(level.DrivingCanvas, false);
        break;
    }
  }
  // Openings that close with Nothing skip the canvas switch too. That fits the table, where the
  // lists with a closing kind are the ones that begin with canvasOff; a new list using canvasOff
  // needs a closing kind to get the controls back.
  if (dialogue.close != OpeningClose::Nothing) {
    setActiveIf(level.MainTruckLoaded, true);
    if (dialogue.close == OpeningClose::LoadedTruckAndPlane) {
      // The animated plane goes off before the standing one comes on, so the two are not both
      // switched on.
      setActiveIf(level.C130Anim, false);
      setActiveIf(level.C130, true);
    }
    setActiveIf(level.DrivingCanvas, true);
  }
  level.ShowGM_Enviornment();
  level.HideCutSceneTimeline();
}
