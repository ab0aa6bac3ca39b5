// Timed calls by name, waiting routines and the time scale.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Compiler.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

// The whole file: its test strings are "text" + std::to_string(n) (see Compiler.h).
TRUCKGAME_GCC12_STRING_APPEND_BEGIN

using namespace engine;
using enginetest::entries;
using enginetest::journal;
using enginetest::Recorder;

namespace {

class Timing : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    Log::clear();
    Log::setEcho(false);
    go = rt.createObject("A");
    rec = enginetest::addRecorder(go, "a");
    // One frame lets the new Recorder get its first callbacks over with; the journal is then
    // cleared, so tests see only what they cause themselves.
    rt.frame(kFrameSeconds);
    journal().clear();
  }
  size_t pings() { return entries(".Ping").size(); }
  Runtime rt;
  GameObject* go = nullptr;
  Recorder* rec = nullptr;
};

TEST_F(Timing, InvokeByNameFiresOnceWhenDue) {
  rec->invoke("Ping", 0.5f);
  EXPECT_TRUE(rec->isInvoking("Ping"));
  // The checks stand at 0.45 and 0.55 seconds, on either side of the due time of 0.5, so a frame's
  // difference in rounding cannot change the result.
  rt.runFor(0.45);
  EXPECT_EQ(pings(), 0u);
  rt.runFor(0.1);
  EXPECT_EQ(pings(), 1u);
  EXPECT_FALSE(rec->isInvoking("Ping"));
  rt.runFor(1.0);
  EXPECT_EQ(pings(), 1u);
}

TEST_F(Timing, SeveralPendingCallsOfOneNameAllFireAndCancelStopsThemAll) {
  rec->invoke("Ping", 0.1f);
  rec->invoke("Ping", 0.2f);
  rt.runFor(0.3);
  EXPECT_EQ(pings(), 2u);

  rec->invoke("Ping", 0.1f);
  // A single and a repeating call wait under the same name, and one cancel must remove both.
  // isInvoking without a name then asks about calls of any name.
  rec->invokeRepeating("Ping", 0.1f, 0.1f);
  rec->cancelInvoke("Ping");
  EXPECT_FALSE(rec->isInvoking());
  rt.runFor(1.0);
  EXPECT_EQ(pings(), 2u);
}

TEST_F(Timing, RepeatingCallsKeepTheirRhythm) {
  rec->invokeRepeating("Ping", 0.0f, 0.25f);
  // The extra hundredth of a second makes sure that the call due at 1.0 falls inside the run.
  rt.runFor(1.01);
  EXPECT_EQ(pings(), 5u);  // at 0, 0.25, 0.5, 0.75, 1.0
}

TEST_F(Timing, CallsSurviveDisablingAndDeactivationButDieWithTheComponent) {
  rec->invoke("Ping", 0.2f);
  rec->setEnabled(false);
  go->setActive(false);
  rt.runFor(0.3);
  EXPECT_EQ(pings(), 1u);

  go->setActive(true);
  rec->invoke("Ping", 0.2f);
  destroy(rec);
  rt.runFor(0.5);
  EXPECT_EQ(pings(), 1u);
  EXPECT_FALSE(Log::containsError("Exception"));
}

TEST_F(Timing, TimeScaleZeroHoldsTimedCalls) {
  rec->invoke("Ping", 0.2f);
  Time::setTimeScale(0);
  rt.runFrames(120);
  EXPECT_EQ(pings(), 0u);
  Time::setTimeScale(1);
  // The call kept its full 0.2 seconds while time stood still, so it comes due within the next
  // 0.25 and not at once.
  rt.runFor(0.25);
  EXPECT_EQ(pings(), 1u);
}

TEST_F(Timing, UnknownOperationNameIsALoggedError) {
  rec->invoke("NoSuchThing", 0.1f);
  // Checked before any frame has run: the name is looked up when invoke is called, not when the
  // call would be due.
  EXPECT_TRUE(Log::containsError("NoSuchThing"));
  EXPECT_FALSE(rec->isInvoking("NoSuchThing"));
}

// ---- routines -----------------------------------------------------------

struct Waiter : Component {
  std::vector<std::string> seen;
  bool flag = false;
  Routine gameWait(double s) {
    co_await wait(s);
    seen.push_back("game@" + std::to_string(Time::time()));
  }
  Routine realWait(double s) {
    co_await waitRealtime(s);
    seen.push_back("real");
  }
  // Notes the frame number around each wait, which shows that nextFrame moves on by one frame
  // while endOfFrame resumes later in the same one.
  Routine frames() {
    seen.push_back("f" + std::to_string(Time::frameCount()));
    co_await nextFrame();
    seen.push_back("f" + std::to_string(Time::frameCount()));
    co_await endOfFrame();
    seen.push_back("end" + std::to_string(Time::frameCount()));
  }
  Routine until() {
    co_await waitUntil([this] { return flag; });
    seen.push_back("until");
  }
  Routine child() {
    co_await wait(0.1);
    seen.push_back("child");
  }
  // Waiting on another routine runs it to its end first, so "child" is always noted before
  // "parent".
  Routine parent() {
    co_await child();
    seen.push_back("parent");
  }
  Routine throws() {
    // The wait comes first so that the exception is thrown while a frame runs, not inside the call
    // to startRoutine.
    co_await nextFrame();
    throw std::runtime_error("boom");
  }
};

class Routines : public Timing {
 protected:
  void SetUp() override {
    // Must come first, as it creates the object that the Waiter is added to.
    Timing::SetUp();
    w = go->addComponent<Waiter>();
  }
  Waiter* w = nullptr;
};

TEST_F(Routines, EachWaitKindResumesWhenItShould) {
  const uint64_t f0 = Time::frameCount();
  w->startRoutine(w->frames());
  EXPECT_EQ(w->seen, (std::vector<std::string>{"f" + std::to_string(f0)})) << "runs at once up to its first wait";
  rt.frame(kFrameSeconds);
  rt.frame(kFrameSeconds);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"f" + std::to_string(f0), "f" + std::to_string(f0 + 1),
                                               "end" + std::to_string(f0 + 1)}));

  w->seen.clear();
  w->startRoutine(w->until());
  rt.runFrames(5);
  EXPECT_TRUE(w->seen.empty());
  w->flag = true;
  rt.frame(kFrameSeconds);
  EXPECT_EQ(w->seen, std::vector<std::string>{"until"});

  w->seen.clear();
  w->startRoutine(w->parent());
  rt.runFor(0.2);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(Routines, GameTimeWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
  struct Case {
    float scale;
    double realSeconds;
    bool gameDone;
  };
  const Case cases[] = {
      {1.0f, 1.05, true},   // one second of real time is one of game time
      {0.5f, 1.05, false},  // half speed: only half a second has passed
      {0.5f, 2.05, true},
      {0.0f, 3.00, false},  // stopped
  };
  for (const Case& c : cases) {
    w->seen.clear();
    // At half speed the game wait of the second case has covered only about 0.525 of its 1 second.
    // Left running, it would write its entry into the next case's list.
    w->stopAllRoutines();
    Time::setTimeScale(c.scale);
    w->startRoutine(w->gameWait(1.0));
    w->startRoutine(w->realWait(1.0));
    rt.runFrames(static_cast<int>(c.realSeconds * 60));
    // Only the start of the entry is compared, because the time it was written at follows the "@".
    const bool gameDone = std::any_of(w->seen.begin(), w->seen.end(), [](auto& s) { return s.rfind("game", 0) == 0; });
    const bool realDone = std::find(w->seen.begin(), w->seen.end(), "real") != w->seen.end();
    EXPECT_EQ(gameDone, c.gameDone) << "scale " << c.scale << " after " << c.realSeconds << " s";
    EXPECT_TRUE(realDone) << "scale " << c.scale;
  }
}

TEST_F(Routines, DeactivationStopsRoutinesDisablingDoesNot) {
  w->startRoutine(w->gameWait(0.5));
  w->setEnabled(false);
  rt.runFor(0.6);
  EXPECT_EQ(w->seen.size(), 1u);

  w->setEnabled(true);
  w->startRoutine(w->gameWait(0.5));
  go->setActive(false);
  go->setActive(true);
  rt.runFor(0.6);
  // Still the one entry from the first half: switching the object on again does not bring a
  // stopped routine back.
  EXPECT_EQ(w->seen.size(), 1u);
  EXPECT_EQ(rt.routines().active(), 0u);
}

TEST_F(Routines, StopByHandleAndNoStartOnInactiveObjects) {
  RoutineId id = w->startRoutine(w->gameWait(0.5));
  w->stopRoutine(id);
  rt.runFor(0.6);
  EXPECT_TRUE(w->seen.empty());
  go->setActive(false);
  // An id of 0 means that no routine was started.
  EXPECT_EQ(w->startRoutine(w->gameWait(0.1)), 0u);
  EXPECT_TRUE(Log::containsError("inactive"));
}

TEST_F(Routines, AThrowingRoutineIsLoggedAndEnds) {
  w->startRoutine(w->throws());
  rt.runFrames(2);
  EXPECT_TRUE(Log::containsError("Exception: boom (Waiter.routine on 'A')"));
  EXPECT_EQ(rt.routines().active(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
  w->startRoutine(w->gameWait(0.5));
  // The Waiter goes with its object, so w must not be used after this; the test asks the scheduler
  // instead.
  destroy(go);
  rt.runFor(1.0);
  EXPECT_EQ(rt.routines().active(), 0u);
}

}  // namespace

TRUCKGAME_GCC12_STRING_APPEND_END
