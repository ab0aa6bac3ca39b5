// The police chase of a level: the health bar and the arrest, both bribes,
// the garage and the colour garage.
#include "ScriptingTestKit.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/missions/scripting/LevelControllers.h"
#include "game/shell/Keys.h"

using scriptingtest::ScriptingTest;

namespace {

// Runs the chase controller on a handful of bare objects and calls its methods directly, as
// contacts, buttons and trigger volumes would. Contacts drain the fill of the health bar until the
// arrest, which stops the car by making its body kinematic, and a paid bribe or the garage ends
// the chase. Coins live in the stored GameScore key, which the base fixture resets around each
// test. Delayed steps are checked just before and just after their time.
class PoliceChase : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    engine::GameObject* host = make("LevelController");
    lc = host->addComponent<LevelControllers>();
    for (int i = 0; i < 2; ++i) lc->PoliceCars.push_back(make("Police" + std::to_string(i), false));
    player = make("ChasedCar");
    body = player->addComponent<engine::Rigidbody>();
    lc->Player = player;
    bar = make("HealthBar", false);
    // The fill image holds the health itself. Contacts lower it even while its parent bar is
    // hidden, which the first test relies on, as it never shows the bar.
    power = make("Fill", true, bar)->addComponent<engine::Image>();
    lc->CarPower = power;
    lc->ArrestedPanel = make("Arrested", false);
    lc->NoCashForBribe = make("NoCash", false);
    lc->BribePanel = make("Bribe", true);
    lc->CopsAreGoneMsg = make("CopsGone", false);
    lc->BlackImg = make("Black", false);
    lc->CarParkPoint2 = make("Park2", false);
    lc->MiniMap = make("MiniMap", true);
    lc->GarageForChangingColor = make("ColourGarage", false);
    lc->StartingMsg2 = make("Msg2", false);
    car2 = make("SecondCar")->addComponent<engine::MeshRenderer>();
    lc->SecondCarMaterial = car2;
    lc->secondCarColor = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
    // One frame lets the controller start before a test calls it; the first colour, red, is on the
    // second car by then.
    rt.frame(1.0 / 60);
  }
  bool on(const engine::Ref<engine::GameObject>& go) const { return go->activeSelf(); }

  LevelControllers* lc = nullptr;
  engine::GameObject* player = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::GameObject* bar = nullptr;
  engine::Image* power = nullptr;
  engine::MeshRenderer* car2 = nullptr;
};

TEST_F(PoliceChase, TwentiethContactArrestsAndEveryLaterContactArrestsAgain) {
  for (int i = 0; i < 19; ++i) lc->policeContact();
  EXPECT_FALSE(on(lc->ArrestedPanel)) << "fill " << power->fillAmount();
  lc->policeContact();
  EXPECT_TRUE(on(lc->ArrestedPanel));
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(on(lc->MiniMap));

  // The player closes the panel (as the cancel button would) and the police hit again.
  lc->ArrestedPanel->setActive(false);
  lc->MiniMap->setActive(true);
  // This is contact 21: the fill is already at 0, and the arrest has to fire again from there, not
  // just at the moment the bar runs out.
  lc->policeContact();
  EXPECT_FLOAT_EQ(power->fillAmount(), 0);
  EXPECT_TRUE(on(lc->ArrestedPanel));
  EXPECT_FALSE(on(lc->MiniMap));
}

TEST_F(PoliceChase, BribesTakeExactlyTheirPriceOrShowTheNoCashPanel) {
  struct Case {
    const char* what;
    bool afterArrest;
    int coins;
    bool paid;
  };
  // The price is 2000, tested at its edge: 1999 is refused and stays 1999, 2000 leaves 0, and 5000
  // leaves 3000.
  const Case cases[] = {
      {"before, one coin short", false, 1999, false}, {"before, exactly the price", false, 2000, true},
      {"before, plenty", false, 5000, true},          {"after, one coin short", true, 1999, false},
      {"after, exactly the price", true, 2000, true}, {"after, plenty", true, 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys::GameScore.set(c.coins);
    // The rows share one controller, so the panel and the flag are put back first. Otherwise the
    // panel shown for 1999 coins could still be on when the next row expects it off.
    lc->NoCashForBribe->setActive(false);
    lc->Bribebool = false;
    if (c.afterArrest) {
      // Goes straight to the arrest without twenty contacts. A refused bribe must leave the panel
      // on and the body kinematic; a paid one undoes both.
      lc->Show_You_Are_Arrested();
      lc->BribingCopsAfterArrested();
    } else {
      lc->BribingCops();
    }
    EXPECT_EQ(keys::GameScore.get(), c.paid ? c.coins - 2000 : c.coins);
    EXPECT_EQ(on(lc->NoCashForBribe), !c.paid);
    if (c.afterArrest) {
      EXPECT_EQ(on(lc->ArrestedPanel), !c.paid);
      EXPECT_EQ(body->isKinematic(), !c.paid);
    } else {
      EXPECT_EQ(lc->Bribebool, c.paid);
    }
  }
}

TEST_F(PoliceChase, BribeAfterArrestFreesTheCarAndTheCopsAreGoneFiveSecondsLater) {
  keys::GameScore.set(2000);
  lc->ShowPoliceCars();
  lc->ShowPlayerHealth();
  for (int i = 0; i < 20; ++i) lc->policeContact();
  lc->BribingCopsAfterArrested();
  EXPECT_EQ(keys::GameScore.get(), 0);
  EXPECT_FALSE(on(lc->PoliceCars[0]));
  EXPECT_TRUE(on(lc->CarParkPoint2));
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_TRUE(on(lc->MiniMap));
  EXPECT_FALSE(body->isKinematic());

  lc->BlackImg->setActive(true);
  // The black screen and the half speed are set by hand after the bribe, so the checks below show
  // that both have been undone by the end of the wait: the image is off and the time scale is 1
  // again.
  engine::Time::setTimeScale(0.5f);
  play(4.9);
  EXPECT_TRUE(on(lc->BlackImg));
  play(0.2);
  EXPECT_FALSE(on(lc->BlackImg));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PoliceChase, GarageRepaintsTheSecondCarHoldsItAndLetsItGoFiveSecondsLater) {
  EXPECT_EQ(car2->color.r, 1) << "painted with the first colour at start";
  lc->ShowPoliceCars();
  lc->SecondCarReachedToGarage();
  EXPECT_EQ(car2->color.b, 1);
  EXPECT_FALSE(on(lc->PoliceCars[1]));
  EXPECT_TRUE(on(lc->BlackImg));
  EXPECT_TRUE(on(lc->CopsAreGoneMsg));
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(on(lc->CarParkPoint2));
  play(4.9);
  EXPECT_TRUE(on(lc->CopsAreGoneMsg));
  play(0.2);
  EXPECT_FALSE(on(lc->CopsAreGoneMsg));
  EXPECT_FALSE(on(lc->BlackImg));
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(PoliceChase, ColourGarageMessageMakesWayForTheHealthBarAfterTenSeconds) {
  lc->ShowGarageForChangingColors();
  EXPECT_TRUE(on(lc->GarageForChangingColor));
  EXPECT_TRUE(on(lc->StartingMsg2));
  // 9.9 s and then 10.1 s bracket the ten-second message; the bar may come only when the message
  // goes.
  play(9.9);
  EXPECT_FALSE(bar->activeSelf());
  play(0.2);
  EXPECT_FALSE(on(lc->StartingMsg2));
  EXPECT_TRUE(bar->activeSelf());
}

TEST_F(PoliceChase, MoreMoneyOfferPaysThreeThousandAndRecordsTheRequest) {
  keys::GameScore.set(100);
  lc->NoCashForBribe->setActive(true);
  lc->RewardAfter_More_MoneyAd();
  EXPECT_EQ(keys::GameScore.get(), 3100);
  EXPECT_FALSE(on(lc->NoCashForBribe));
  lc->ShowReward_For_More();
  EXPECT_EQ(keys::RewardAdCallDB.get(), 1);
}

}  // namespace
