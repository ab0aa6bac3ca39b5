// Start-up: the consent screen, the splash screen, the privacy dialogue, the
// loader's resolution steps and the two loading bars.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/services/ActivitySpinner.h"
#include "engine/services/DeviceFacts.h"
#include "engine/services/Links.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/shell/GDPRScript.h"
#include "game/shell/Keys.h"
#include "game/shell/LoadingBars.h"
#include "game/shell/PrivacyPolicy.h"
#include "game/shell/SplashScript.h"
#include "game/shell/loadLevel.h"
#include "tests/game/shell/ShellScene.h"

namespace {

using namespace shelltest;
using engine::ActivitySpinner;

// Stands in for the advertising manager: notes what the saved game said when
// it came to life.
class ConsentProbe : public engine::Component {
 public:
  int awakenings = 0;
  // Both records start at -1 because the answers under test are 0 and 1, so a probe that never
  // woke can't pass for one that read a stored value.
  int npaAtAwake = -1;
  int answeredAtAwake = -1;
  // Reads the keys at the moment of waking, not later, so the test can tell whether the answer was
  // stored before or after the object was switched on.
  void awake() override {
    ++awakenings;
    npaAtAwake = keys::npa.get();
    answeredAtAwake = keys::SetGDPRonce.get();
  }
  static void reflect(engine::Reflector<ConsentProbe>&) {}
};
// Lets the scene below create the probe from the type name "ConsentProbe", as it does for the
// game's own components.
REGISTER_COMPONENT(ConsentProbe)

json button(const char* name, float x, const char* call) {
  // Anchored to the bottom left corner, 200 wide and 100 high. With x at 100, 400 and 700 the
  // three buttons cover 100 to 300, 400 to 600 and 700 to 900, so a tap on one can't land on
  // another.
  return {{"name", name},
          {"components",
           {{{"type", "RectTransform"},
             {"anchorMin", {0, 0}},
             {"anchorMax", {0, 0}},
             {"offsetMin", {x, 100}},
             {"offsetMax", {x + 200, 200}}},
            {{"type", "Image"}},
            {{"type", "Button"}, {"onClick", {{{"target", "#gdpr/GDPRScript"}, {"call", call}}}}}}}};
}

// Brace depth matters in these JSON lists: nlohmann turns a list whose elements are all pairs
// starting with a string into an object, and other lists into arrays. Dropping one pair of braces
// around a single component changes its type without a compile error.
json consentScene() {
  // Starts inactive, so finding it active later proves that the script opened it.
  json popup = {{"name", "Popup"},
                {"id", "popup"},
                {"active", false},
                {"components",
                 {{{"type", "RectTransform"},
                   {"anchorMin", {0, 0}},
                   {"anchorMax", {1, 1}},
                   {"offsetMin", {0, 0}},
                   {"offsetMax", {0, 0}}},
                  {{"type", "Image"}}}},
                {"children",
                 {button("Accept", 100, "OnUserClickAccept"), button("Decline", 400, "OnUserClickCancel"),
                  button("Privacy", 700, "OnUserClickPrivacyPolicy")}}};
  json loading = {
      {"name", "Loading"},
      {"id", "loading"},
      {"active", false},
      {"children", {{{"name", "Bar"}, {"id", "bar"}, {"components", {{{"type", "Image"}, {"fillAmount", 0}}}}}}}};
  // Ads starts inactive so that loading the scene doesn't wake the probe; its first awake then
  // marks the moment the script lets advertising start. The "#id" strings refer to objects by id,
  // and "#bar/Image" to a component on one.
  return {{"objects",
           {{{"name", "Ads"}, {"id", "ads"}, {"active", false}, {"components", {{{"type", "ConsentProbe"}}}}},
            {{"name", "GDPR"},
             {"id", "gdpr"},
             {"components",
              {{{"type", "GDPRScript"},
                {"Loading", "#loading"},
                {"GDPR_Popup", "#popup"},
                {"LoadingBar", "#bar/Image"},
                {"adsManager", "#ads"}}}}},
            {{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
             {"children", {popup, loading}}}}}};
}

class ConsentScreen : public ShellTest {
 protected:
  // Next holds none of the consent objects, so reaching it is how the tests see that the load went
  // through.
  void startConsent() { start({{"Consent", consentScene()}, {"Next", emptyScene()}}); }
  ConsentProbe& probe() { return *object("Ads").getComponent<ConsentProbe>(); }
  // The lookup throws when no object has this path, so ask for the fill only while the consent
  // scene is still loaded.
  float barFill() { return object("Canvas/Loading/Bar").getComponent<engine::Image>()->fillAmount(); }
};

TEST_F(ConsentScreen, FirstStartAsksAndWaitsForAnAnswer) {
  startConsent();
  // Twice the five seconds that an answered start waits, so a load begun without an answer would
  // have shown by now.
  rt.runFor(10);
  EXPECT_TRUE(active("Canvas/Popup"));
  EXPECT_FALSE(active("Canvas/Loading"));
  EXPECT_FALSE(ActivitySpinner::isSpinning());
  EXPECT_EQ(probe().awakenings, 0) << "no advertising before an answer";
  EXPECT_EQ(activeScene(), "Consent");
  EXPECT_FALSE(keys::SetGDPRonce.isSet());
}

TEST_F(ConsentScreen, EitherAnswerIsStoredBeforeTheAdvertisingComesToLife) {
  // Accept stores npa 0 and leaves the spinner off; Decline stores npa 1 and turns it on. Both go
  // on to load the next scene.
  struct Case {
    const char* button;
    int npa;
    bool spinner;
  } cases[] = {{"Canvas/Popup/Accept", 0, false}, {"Canvas/Popup/Decline", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The first pass leaves its answer stored. Without this reset the second start would skip the
    // popup and there would be no Decline button to tap.
    engine::Prefs::reset();
    startConsent();
    rt.runFrames(2);
    ASSERT_TRUE(ui().tap(c.button));
    rt.runFrames(1);
    EXPECT_EQ(keys::npa.get(), c.npa);
    EXPECT_EQ(keys::SetGDPRonce.get(), 1);
    EXPECT_FALSE(active("Canvas/Popup"));
    EXPECT_TRUE(active("Canvas/Loading"));
    EXPECT_EQ(ActivitySpinner::isSpinning(), c.spinner);
    ASSERT_EQ(probe().awakenings, 1);
    // Equal values here mean that both keys were written before the probe's object was activated;
    // the other order would have recorded the values from before the tap.
    EXPECT_EQ(probe().npaAtAwake, c.npa);
    EXPECT_EQ(probe().answeredAtAwake, 1);

    // One frame plus 4.9 s is still short of five seconds after the tap. The further 0.5 s brings
    // it to about 5.4 s, enough for the wait and for the few frames the load takes.
    rt.runFor(4.9);
    EXPECT_EQ(activeScene(), "Consent") << "the load waits five seconds";
    EXPECT_FLOAT_EQ(barFill(), 0);
    rt.runFor(0.5);
    EXPECT_EQ(activeScene(), "Next");
  }
}

TEST_F(ConsentScreen, ALaterStartSkipsTheDialogueAndLoadsFiveSecondsAfterStart) {
  // Stored before the scene loads, because the script decides at its start whether to ask. The npa
  // value of 1 is also what makes the spinner appear below.
  keys::SetGDPRonce.set(1);
  keys::npa.set(1);
  startConsent();
  rt.runFrames(1);
  EXPECT_FALSE(active("Canvas/Popup"));
  EXPECT_TRUE(active("Canvas/Loading"));
  EXPECT_TRUE(ActivitySpinner::isSpinning());
  EXPECT_EQ(probe().npaAtAwake, 1);

  // The load is asked for in the frame where 5 s of game time have passed and
  // takes a few frames; the bar fills with its progress meanwhile.
  rt.runFor(5 - 2.0 / 60);
  // The one frame above and 5 s less two frames add up to one frame short of five seconds, so no
  // load may be pending yet.
  EXPECT_EQ(activeScene(), "Consent");
  EXPECT_FALSE(scenes().hasPendingLoads());
  float fill = 0;
  // The fill is read before each frame, while the bar still exists, so the last value kept is from
  // just before the scene changed. The limit of 30 frames ends the loop if the load never
  // finishes.
  for (int i = 0; i < 30 && activeScene() == "Consent"; ++i) {
    fill = barFill();
    rt.frame(1.0 / 60);
  }
  EXPECT_EQ(activeScene(), "Next");
  EXPECT_GT(fill, 0) << "the bar showed the load's progress";
  EXPECT_LE(fill, 1);
  // Allows 0.3 s beyond the five-second wait for the load itself, a tighter bound than the loop's
  // 30 frames.
  EXPECT_LE(rt.clock().time, 5.3);
}

TEST_F(ConsentScreen, AnAnswerTappedTwiceLoadsOnce) {
  startConsent();
  rt.runFrames(2);
  auto* gdpr = object("GDPR").getComponent<game::GDPRScript>();
  // Called directly with no frame between them, as the popup gives no second tap once it has
  // closed. The second call must neither wake the advertising again nor start another load.
  gdpr->OnUserClickAccept();
  gdpr->OnUserClickCancel();
  rt.runFrames(1);
  EXPECT_EQ(probe().awakenings, 1);
  rt.runFor(5.5);
  EXPECT_EQ(activeScene(), "Next");
  EXPECT_FALSE(engine::Log::containsError("couldn't")) << dumpLog();
}

// ---- splash screen ------------------------------------------------------------

json splashScene() {
  // The logo starts visible, the panel and the loading screen hidden, so each change seen later is
  // the script's doing.
  return json::parse(R"({"objects": [
    {"name": "Splash", "components": [{"type": "SplashScript", "logo": "#logo", "gdrpPanel": "#panel", "loadingPanel": "#loading"}]},
    {"name": "Logo", "id": "logo"},
    {"name": "Panel", "id": "panel", "active": false},
    {"name": "Loading", "id": "loading", "active": false}]})");
}

TEST_F(ShellTest, SplashShowsTheLogoThenAsksOnceAndLoads) {
  struct Case {
    // The stored GDRP value: 0 means the panel must be shown and answered, 1 means the splash goes
    // straight on to loading.
    int accepted;
    bool panelShown;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accepted);
    engine::Prefs::reset();
    keys::GDRP.set(c.accepted);
    start({{"Splash", splashScene()}, {"Next", emptyScene()}});
    // The clock runs on from one pass to the next, so the delay is measured from this load and not
    // from zero.
    const double loadedAt = engine::Time::time();
    rt.runFor(1.95);
    EXPECT_TRUE(active("Logo"));
    // Steps frame by frame near the expected moment, which fixes the time the logo goes to within
    // one frame. Ten frames are the limit, so a logo that stays fails the checks below.
    for (int i = 0; i < 10 && active("Logo"); ++i) rt.runFrames(1);
    EXPECT_NEAR(engine::Time::time() - loadedAt, 2 + 1.0 / 60, 1e-3) << "two seconds after the first frame";
    ASSERT_EQ(activeScene(), "Splash");
    EXPECT_EQ(active("Panel"), c.panelShown);
    // Exactly one of the two is shown: the panel while an answer is missing, otherwise the loading
    // screen.
    EXPECT_EQ(active("Loading"), !c.panelShown);
    if (c.panelShown) {
      rt.runFor(2);
      EXPECT_EQ(activeScene(), "Splash") << "waits for the accept button";
      object("Splash").getComponent<game::SplashScript>()->ClickAccept();
      EXPECT_EQ(keys::GDRP.get(), 1);
      EXPECT_FALSE(active("Panel"));
    }
    rt.runFrames(10);
    EXPECT_EQ(activeScene(), "Next");
  }
}

// ---- privacy dialogue -----------------------------------------------------------

TEST_F(ShellTest, PrivacyDialogueIsAnsweredOnceByAnyOfItsButtons) {
  struct Case {
    // A pointer to member lets one loop press each button through the same steps; the opensPage
    // flag marks the one that should also open a link.
    void (game::PrivacyPolicy::*button)();
    bool opensPage;
  } cases[] = {{&game::PrivacyPolicy::yesClicked, false},
               {&game::PrivacyPolicy::noClicked, false},
               {&game::PrivacyPolicy::showPrivacyClicked, true}};
  const json scene = json::parse(R"({"objects": [
    {"name": "Privacy", "components": [{"type": "PrivacyPolicy", "privacyPolicyDialogue": "#dialogue"}]},
    {"name": "Dialogue", "id": "dialogue"}]})");
  for (const Case& c : cases) {
    engine::Prefs::reset();
    engine::Links::reset();
    start({{"Privacy", scene}});
    rt.runFrames(1);
    ASSERT_TRUE(active("Dialogue"));
    (object("Privacy").getComponent<game::PrivacyPolicy>()->*c.button)();
    EXPECT_FALSE(active("Dialogue"));
    EXPECT_EQ(keys::policyshow.get(), 1);
    // Links are reset for each case, so the count belongs to this button alone. It is an ASSERT
    // because the next lines read the first entry.
    ASSERT_EQ(engine::Links::record().size(), c.opensPage ? 1u : 0u);
    if (c.opensPage) {
      EXPECT_TRUE(engine::Links::record()[0].accepted) << engine::Links::record()[0].url;
      // Searching backwards from position 0 can match only at the very start, so this checks that
      // the address begins with https.
      EXPECT_EQ(engine::Links::record()[0].url.rfind("https://", 0), 0u);
    }
    // The next start does not ask again.
    scenes().loadSceneNow("Privacy");
    // The stored values were not reset before this reload, so policyshow is still 1 and must keep
    // the dialogue closed.
    rt.runFrames(1);
    EXPECT_FALSE(active("Dialogue"));
  }
}

TEST_F(ShellTest, PrivacyCheckLogsAnError) {
  // Made without a runtime or a game object, so check() must manage with neither. SetUp cleared
  // the log beforehand.
  game::PrivacyPolicy p;
  p.check();
  EXPECT_TRUE(engine::Log::containsError("here"));
}

// ---- loader --------------------------------------------------------------------

TEST_F(ShellTest, LoaderStepsLargeScreensDownAndGoesToTheMenu) {
  // The screen size before and after the loader's first frame. Full screen is expected exactly
  // where the size was changed.
  struct Case {
    engine::Resolution from, to;
    bool fullScreen;
  } cases[] = {
      {{2560, 1440}, {1920, 1080}, true},  {{1920, 1080}, {1600, 900}, true}, {{1280, 720}, {1024, 576}, true},
      {{2400, 1080}, {2400, 1080}, false}, {{1600, 900}, {1600, 900}, false},  // a stepped-down size is not stepped
                                                                               // again
  };
  const json loader = json::parse(R"({"objects": [{"name": "Loader", "components": [{"type": "loadLevel"}]}]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.width << " x " << c.from.height);
    start({{"Loader", loader}, {"MenuLiveFinal", emptyScene()}});
    // The device's resolution outlives a pass, so it is set again for each case, after the scene
    // loads and before the loader's first frame. It starts windowed, so full screen can come only
    // from the loader.
    engine::DeviceFacts::setResolution(c.from.width, c.from.height, false);
    rt.runFrames(1);
    EXPECT_EQ(engine::DeviceFacts::resolution(), c.to);
    EXPECT_EQ(engine::DeviceFacts::fullScreen(), c.fullScreen);
    auto* l = object("Loader").getComponent<game::loadLevel>();
    // The loader's fields keep the size it found, not the one it chose: 2560 here, although the
    // screen is now 1920 wide.
    EXPECT_EQ(l->screenwidth, c.from.width);
    EXPECT_EQ(l->screenHeight, c.from.height);
    // With the frame above this makes about 2.92 s, just under the three-second wait; the next 0.2
    // s passes it.
    rt.runFor(2.9);
    EXPECT_EQ(activeScene(), "Loader");
    rt.runFor(0.2);
    EXPECT_EQ(activeScene(), "MenuLiveFinal");
  }
}

// ---- loading bars ------------------------------------------------------------------

TEST_F(ShellTest, LoadingScreenSliderStepsByFrameNotByTime) {
  engine::GameObject* go = rt.createObject("Bar");
  auto* slider = go->addComponent<engine::Slider>();
  go->addComponent<game::LoadingScreenSlider>();
  // Ten short and ten long frames must count alike: 20 x 0.003 = 0.06. A bar driven by time would
  // move three times as far in each long frame.
  rt.runFrames(10, 1.0 / 60);
  rt.runFrames(10, 1.0 / 20);
  EXPECT_NEAR(slider->value(), 20 * 0.003f, 1e-5f);
}

TEST_F(ShellTest, OffLoadingPanelSwitchesItselfOffOnlyAfterItsFirstStart) {
  engine::GameObject* panel = rt.createObject("Panel");
  auto* slider = panel->addComponent<engine::Slider>();
  auto* off = panel->addComponent<game::OFF_LoadingPanel>();
  off->handler = slider;
  rt.runFor(2);
  // The value grows by about 0.2 a second, so two seconds give 0.4.
  EXPECT_NEAR(off->Value, 0.4f, 0.01f);
  EXPECT_GT(slider->value(), 0.35f);
  rt.runFor(1.05);
  EXPECT_FALSE(panel->activeSelf()) << "off three seconds after its first start";
  EXPECT_EQ(off->Value, 0);
  EXPECT_EQ(slider->value(), 0);

  // Switched on again: it fills once more, to 0.93, then empties and stays on.
  panel->setActive(true);
  rt.runFor(2);
  // It has started again from zero at the same rate. Filling to 0.93 takes about 4.65 s, so the
  // 4.7 s reached below is just past the end.
  EXPECT_NEAR(off->Value, 0.4f, 0.01f);
  rt.runFor(2.7);
  EXPECT_EQ(off->Value, 0);
  EXPECT_FALSE(off->SlidervalueStart);
  // Longer than a whole fill, so a second round or a late switching off would show.
  rt.runFor(5);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(slider->value(), 0);
}

}  // namespace
