// The traffic release gates: which pass releases which drivers, the edge that
// counts, a gate counting once, the frozen waiting traffic.
#include "ScriptingTestKit.h"

#include <set>

#include "game/missions/scripting/TruckStartGates.h"

using scriptingtest::ScriptingTest;

namespace {

// A stand-in driver: the gates only switch drivers on.
class TestDriver : public engine::Component {};

// Drives vehicles with a gate component through tagged trigger boxes and checks which waiting
// drivers are switched on. vehicleWith builds the vehicle and its lists, pass reports one fresh
// gate on the edge that the component's row asks for, and enabled turns a driver list into a set
// of indices to compare. The component's counter selects the step, so gates have to be passed one
// after another with a frame in between for the step to act.
class Gates : public ScriptingTest {
 protected:
  template <class G>
  G* vehicleWith(int drivers, int straight, int bodies) {
    G* gate = make("Vehicle")->addComponent<G>();
    for (int i = 0; i < drivers; ++i) gate->AICars.push_back(driver("Driver" + std::to_string(i)));
    for (int i = 0; i < straight; ++i) gate->StraightCars.push_back(driver("Straight" + std::to_string(i)));
    for (int i = 0; i < bodies; ++i)
      gate->CarsRigibody.push_back(make("Body" + std::to_string(i))->addComponent<engine::Rigidbody>());
    gate->TrafficPlane = make("Plane", false);
    gate->TrafficCars = make("TrafficCars");
    rt.frame(1.0 / 60);
    return gate;
  }
  TestDriver* driver(const std::string& name) {
    auto* d = make(name)->addComponent<TestDriver>();
    // Waiting drivers start switched off, so the set returned by enabled() holds just those a gate
    // has released.
    d->setEnabled(false);
    return d;
  }
  // Drives through one fresh gate, on the row's edge.
  void pass(TruckStartGate& g) {
    // A counted gate is removed and counts once, so each pass needs a new one. The frame after the
    // report lets the step act and the gate disappear before the next pass.
    engine::Collider* gate = tagged("Gate", "TruckStart");
    if (g.row().advancesOn == GatePass::Enter) g.onTriggerEnter(*gate);
    else g.onTriggerExit(*gate);
    rt.frame(1.0 / 60);
  }
  static std::set<int> enabled(const std::vector<engine::Ref<engine::Component>>& list) {
    std::set<int> out;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->enabled()) out.insert(static_cast<int>(i));
    return out;
  }
};

TEST_F(Gates, EachRowReleasesItsDriversGateByGate) {
  // After the n-th gate: the drivers switched on, the straight drivers, and whether the traffic is still on.
  struct Pass {
    int gates;
    std::set<int> drivers, straight;
    bool trafficOn;
  };
  {
    SCOPED_TRACE("level 8: on entering, four waves, the plane with the second");
    auto* g = vehicleWith<TruckStartLevel8>(5, 0, 0);
    // Gate numbers are totals, not increments: rows 1, 2, 4 and 6 drive through 1, 1, 2 and 2 more
    // gates. The fifth driver, index 4, is there to show that gates past the fourth release
    // nobody.
    const Pass passes[] = {
        {1, {0}, {}, true}, {2, {0, 1}, {}, true}, {4, {0, 1, 2, 3}, {}, true}, {6, {0, 1, 2, 3}, {}, true}};
    int done = 0;
    for (const Pass& p : passes) {
      while (done < p.gates) pass(*g), ++done;
      EXPECT_EQ(enabled(g->AICars), p.drivers) << p.gates;
      EXPECT_EQ(g->TrafficPlane->activeSelf(), p.gates >= 2) << p.gates;
    }
  }
  {
    SCOPED_TRACE("level 13: eight waves, three at the ninth, traffic off and straight drivers after");
    // Eleven drivers fit the waves: gates 1 to 8 release one each, indices 0 to 7, and gate 9
    // releases 8, 9 and 10 together. Gates 10 to 12 then release the three straight drivers.
    auto* g = vehicleWith<TruckStartLevel13>(11, 3, 0);
    const Pass passes[] = {{1, {0}, {}, true},
                           {8, {0, 1, 2, 3, 4, 5, 6, 7}, {}, true},
                           {9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, true},
                           {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0}, false},
                           {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2}, false}};
    int done = 0;
    for (const Pass& p : passes) {
      while (done < p.gates) pass(*g), ++done;
      EXPECT_EQ(enabled(g->AICars), p.drivers) << p.gates;
      EXPECT_EQ(enabled(g->StraightCars), p.straight) << p.gates;
      EXPECT_EQ(g->TrafficCars->activeSelf(), p.trafficOn) << p.gates;
    }
  }
  {
    SCOPED_TRACE("level 17: twelve cars, the traffic goes at the thirteenth gate");
    auto* g = vehicleWith<TruckStartLevel17>(12, 0, 12);
    for (int i = 0; i < 12; ++i) pass(*g);
    EXPECT_EQ(enabled(g->AICars).size(), 12u);
    EXPECT_TRUE(g->TrafficCars->activeSelf());
    pass(*g);
    EXPECT_FALSE(g->TrafficCars->activeSelf());
  }
}

TEST_F(Gates, TruckStartSwitchesOnEveryStraightDriverAndKeepsItsGate) {
  auto* g = vehicleWith<TruckStart>(0, 3, 0);
  engine::Collider* gate = tagged("Gate", "TruckStart");
  g->onTriggerEnter(*gate);
  rt.frame(1.0 / 60);
  EXPECT_EQ(enabled(g->StraightCars), (std::set<int>{0, 1, 2}));
  EXPECT_NE(rt.find("Gate"), nullptr);
}

TEST_F(Gates, OnlyTheRowsEdgeAndOnlyGateTagsCount) {
  // This row advances on leaving a gate, so the enter report below must not count, nor the exit
  // from a collider with another tag.
  auto* g = vehicleWith<TruckStartLevel15>(7, 0, 7);
  engine::Collider* gate = tagged("Gate", "TruckStart");
  g->onTriggerEnter(*gate);
  engine::Collider* other = tagged("Wall", "Wall");
  g->onTriggerExit(*other);
  rt.frame(1.0 / 60);
  EXPECT_EQ(g->counter, 0);
  g->onTriggerExit(*gate);
  rt.frame(1.0 / 60);
  EXPECT_EQ(g->counter, 1);
}

TEST_F(Gates, AGateCountsOnceEvenWhenReportedAgainBeforeItIsGone) {
  auto* g = vehicleWith<TruckStartLevel11>(8, 0, 0);
  engine::Collider* gate = tagged("Gate", "TruckStart");
  g->onTriggerExit(*gate);
  // The gate can still be reported until it is really removed, so the counter must recognise it.
  // Counting twice would skip a step and leave the wrong drivers waiting.
  g->onTriggerExit(*gate);  // a second collider of the vehicle, same frame
  rt.frame(1.0 / 60);
  EXPECT_EQ(g->counter, 1);
  EXPECT_EQ(rt.find("Gate"), nullptr);
  EXPECT_EQ(enabled(g->AICars), (std::set<int>{0}));
}

TEST_F(Gates, StepsThatActEveryFrameSwitchTheirDriverOnAgain) {
  auto* g = vehicleWith<TruckStartLevel11>(8, 0, 0);
  pass(*g);
  // No gate is passed after this, so the driver can come back on only because the current step is
  // applied again in the next frame.
  g->AICars[0]->setEnabled(false);
  rt.frame(1.0 / 60);
  EXPECT_TRUE(g->AICars[0]->enabled());
}

TEST_F(Gates, WaitingTrafficFreezesThreeAndAHalfSecondsAfterStartAndEachStepThawsItsCar) {
  auto* g = vehicleWith<TruckStartLevel25>(7, 0, 7);
  auto frozen = [&](int i) { return g->CarsRigibody[i]->constraints == engine::RigidbodyConstraints::FreezeAll; };
  // vehicleWith has already run one frame, so the checks fall at about 3.42 s and 3.62 s, on
  // either side of the 3.5 s.
  play(3.4);
  EXPECT_FALSE(frozen(0));
  play(0.2);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(frozen(i)) << i;
  pass(*g);
  pass(*g);
  EXPECT_FALSE(frozen(0));
  EXPECT_FALSE(frozen(1));
  EXPECT_TRUE(frozen(2));

  // Rows without the freeze leave the bodies alone.
  auto* plain = vehicleWith<TruckStartLevel11>(1, 0, 1);
  play(4);
  EXPECT_EQ(plain->CarsRigibody[0]->constraints, engine::RigidbodyConstraints::None);
}

TEST_F(Gates, AShortSceneArrayIsNoFault) {
  auto* g = vehicleWith<TruckStartLevel19>(2, 0, 0);
  // Gates 3 to 5 ask for drivers beyond the two in the list. Those steps are skipped, yet the
  // counter goes on to 5.
  for (int i = 0; i < 5; ++i) pass(*g);
  EXPECT_EQ(g->counter, 5);
  EXPECT_EQ(enabled(g->AICars), (std::set<int>{0, 1}));
  EXPECT_FALSE(engine::Log::contains("Exception"));
}

}  // namespace
