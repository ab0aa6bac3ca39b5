// The road-sign display and the sign triggers.
#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/traffic/SignTriggerObject.h"
#include "game/traffic/TraficSignManager.h"

using namespace engine;

namespace {

// Half a second of sound on one channel, 500 samples at a rate of 1000. The name is what the tests
// look up in the audio log.
AudioClipPtr clipNamed(const std::string& name) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->rate = 1000;
  c->samples.assign(500, 0.1f);
  return c;
}

// The panel starts switched off with picture and text below it, while the manager and its voice
// sit on an object of their own that stays on when the panel closes.
class SignDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
    container = rt.createObject("SignPanel");
    image = rt.createObject("Board", &container->transform())->addComponent<Image>();
    text = rt.createObject("Msg", &container->transform())->addComponent<Text>();
    container->setActive(false);
    GameObject* go = rt.createObject("Signs");
    voice = go->addComponent<AudioSource>();
    // Set before the first frame, so that any sound comes from showing a sign.
    voice->playOnAwake = false;
    signs = go->addComponent<TraficSignManager>();
    signs->SignImageContainer = container;
    signs->SignboardImage = image;
    signs->msgText = text;
    signs->voice_ad = voice;
    // Only two kinds have a record, and the second has no clip, which gives the tests a silent
    // sign and an unknown one.
    signs->signImage = {{TrafficSign::Right, "sign_right", "Turn right", clipNamed("say_right")},
                        {TrafficSign::Left, "sign_left", "Turn left", nullptr}};
    // Lets the components start up before a test calls them.
    rt.frame(kFrame);
  }
  static constexpr double kFrame = 1.0 / 60;
  Runtime rt;
  GameObject* container = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  AudioSource* voice = nullptr;
  TraficSignManager* signs = nullptr;
};

TEST_F(SignDisplay, ASignShowsPictureTextAndVoiceForTwoSeconds) {
  signs->ShowSign(0);
  EXPECT_TRUE(container->activeSelf());
  EXPECT_EQ(image->sprite, "sign_right");
  EXPECT_EQ(text->text, "Turn right");
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_EQ(AudioLog::ofClip("say_right").size(), 1u);
  // 1.95 seconds and then 0.1 more bracket the two-second limit: still open just before it, closed
  // at 2.05.
  rt.runFor(1.95);
  EXPECT_TRUE(container->activeSelf());
  rt.runFor(0.1);
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(SignDisplay, ALaterSignReplacesAtOnceButTheEarlierShowingStillClosesTheDisplay) {
  signs->ShowSign(0);
  rt.runFor(1.0);
  // Silences the first sign, so that a playing voice after the next call could only come from the
  // second.
  voice->Stop();
  signs->ShowSign(1);  // no voice: picture and text only
  EXPECT_EQ(image->sprite, "sign_left");
  EXPECT_EQ(text->text, "Turn left");
  EXPECT_FALSE(voice->isPlaying());
  // This is 2.05 seconds after the first showing but only 1.05 after the second: a new sign does
  // not extend the time already running.
  rt.runFor(1.05);  // two seconds after the first showing
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(SignDisplay, ASignKindWithoutARecordShowsNothing) {
  // The argument is the number of a sign kind, not a position in the list of records, so a kind
  // without a record must leave both panel and picture untouched.
  signs->ShowSign(static_cast<int>(TrafficSign::DangerousCurve));
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(image->sprite, "");
}

TEST_F(SignDisplay, OnlyAVehicleDrivingTheWayTheSignFacesSeesIt) {
  GameObject* trigger = rt.createObject("Sign");
  trigger->tag = "Arrow";
  trigger->addComponent<SignTriggerObject>()->traficsign = TrafficSign::Left;
  trigger->transform().setEulerAngles({0, 90, 0});  // meant for traffic heading +X
  GameObject* truck = rt.createObject("Truck");

  // The sign faces 90 degrees and the dot product of the two forward directions decides: heading
  // 45 gives about 0.71 and counts, 270 gives -1 and 200 about -0.34, and neither does.
  const struct {
    float heading;
    bool shown;
  } cases[] = {{90, true}, {45, true}, {0, false} /* across: dot product 0 */, {270, false}, {200, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.heading);
    // A showing leaves the panel open and the picture set, and no frame runs between cases to
    // close it, so both are reset by hand.
    container->setActive(false);
    image->sprite.clear();
    truck->transform().setEulerAngles({0, c.heading, 0});
    EXPECT_EQ(signs->signPassed(*trigger, truck->transform()), c.shown);
    EXPECT_EQ(container->activeSelf(), c.shown);
    EXPECT_EQ(image->sprite, c.shown ? "sign_left" : "");
  }

  trigger->tag = "Untagged";  // a volume that is not a sign
  // The heading that was accepted above, so only the missing tag can make the difference.
  truck->transform().setEulerAngles({0, 90, 0});
  container->setActive(false);
  EXPECT_FALSE(signs->signPassed(*trigger, truck->transform()));
  EXPECT_FALSE(container->activeSelf());
}

}  // namespace
