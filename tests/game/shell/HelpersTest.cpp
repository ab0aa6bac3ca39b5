// The sound manager and its button helper, the analytics sink, and the small
// interface helpers: hints, typewriter, language switchers, button
// animations, the engine-sound cut-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/kits/PlayerInput.h"
#include "engine/scene/Assets.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ButtonsAnimHandler.h"
#include "game/shell/CustomAnalytics.h"
#include "game/shell/GameConfig.h"
#include "game/shell/HintScript.h"
#include "game/shell/Keys.h"
#include "game/shell/LanguageSwitchers.h"
#include "game/shell/MobileDisableAutoSwitchControls.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundNames.h"
#include "game/shell/Soundoff.h"
#include "game/shell/TypeWritter.h"
#include "tests/game/shell/ShellScene.h"

namespace {

using namespace shelltest;
using game::SoundManager;

// A sound manager as the start-up scene has it: three channels and the
// generated interface clips ui0..ui10 as entries 0..10.
json soundScene() {
  json clips = json::array();
  // Each entry carries its own index in its number, name and clip, so a test can tell from the
  // sounding clip "ui7" that entry 7 was played.
  for (int i = 0; i <= 10; ++i)
    clips.push_back(
        {{"ClipName", "clip" + std::to_string(i)}, {"Clip", i}, {"id", i}, {"audioclip", "ui" + std::to_string(i)}});
  // The channels are linked by child id and component type: "#sfx/AudioSource" is the source on
  // the child whose id is "sfx", so an id and its reference must change together. With playOnAwake
  // off the scene starts silent, and sounding() lists what the test itself played.
  return {{"objects",
           {{{"name", "Sound"},
             {"components",
              {{{"type", "SoundManager"},
                {"sfx_Source", "#sfx/AudioSource"},
                {"UI_Source", "#ui/AudioSource"},
                {"voice_Source", "#voice/AudioSource"},
                {"sfxclips", clips}}}},
             {"children",
              {{{"name", "Sfx"}, {"id", "sfx"}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}},
               {{"name", "UI"}, {"id", "ui"}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}},
               {{"name", "Voice"},
                {"id", "voice"},
                {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}}}}}}}};
}

// Starts every test with a running manager in the scene "Sounds". The second scene, "Other", has
// the same content and so brings a manager of its own, which the test of scene loads relies on.
class Sounds : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    start({{"Sounds", soundScene()}, {"Other", soundScene()}});
    // The manager is expected in Instance after one frame. If it is missing, the fatal assertion
    // in SetUp keeps the test body from running and using a null pointer.
    rt.runFrames(1);
    ASSERT_NE(SoundManager::Instance, nullptr);
  }
  // Names of every clip sounding right now, in the order they started.
  std::vector<std::string> sounding() {
    std::vector<std::string> out;
    for (auto& v : rt.system<engine::AudioSystem>().voices()) out.push_back(v.clip->name);
    return out;
  }
  // Gives the clip in the channel's own slot, or an empty string when the channel is silent or has
  // no clip. A one-shot does not show up here: while ui4 plays over ui7, the channel still reports
  // ui7; sounding() lists both.
  static std::string mainClip(const engine::Ref<engine::AudioSource>& channel) {
    return channel->isPlaying() && channel->clip ? channel->clip->name : std::string();
  }
};

TEST_F(Sounds, ANumberedSoundReplacesTheLastOnItsChannelAndAOneShotLaysOver) {
  SoundManager& s = *SoundManager::Instance;
  s.PlayUiClipByID(SoundManager::ButtonClick2);
  rt.runFrames(1);
  s.PlayUiClipByID(SoundManager::popup);
  rt.runFrames(1);
  EXPECT_EQ(sounding(), std::vector<std::string>{"ui7"}) << "the second replaced the first";

  // This call takes a clip and a volume instead of a table number and plays as a one-shot. The two
  // calls after it use other channels, so none of the three cuts off ui7.
  s.PlayUIClip(engine::AudioClips::get("ui4"), 0.5f);
  s.PlaySfxbyID(SoundManager::win);
  s.PlayVoicebyID(SoundManager::opencage);
  rt.runFrames(1);
  EXPECT_EQ(mainClip(s.UI_Source), "ui7");
  EXPECT_EQ(mainClip(s.sfx_Source), "ui5");
  EXPECT_EQ(mainClip(s.voice_Source), "ui9");
  auto now = sounding();
  // Sorted because this check is about which clips sound together and not about the order they
  // started in.
  std::sort(now.begin(), now.end());
  EXPECT_EQ(now, (std::vector<std::string>{"ui4", "ui5", "ui7", "ui9"})) << "the one-shot plays over ui7";
}

TEST_F(Sounds, ANumberOutsideTheTableIsLoggedAndPlaysNothing) {
  // The table holds entries 0 to 10, so these are the nearest numbers outside it at either end.
  for (int n : {-1, 11}) {
    SoundManager::Instance->PlayUiClipByID(n);
    EXPECT_TRUE(engine::Log::containsError("no clip number " + std::to_string(n))) << dumpLog();
  }
  rt.runFrames(1);
  EXPECT_TRUE(sounding().empty());
}

TEST_F(Sounds, TheManagerOutlivesSceneLoadsAndStaysTheOnlyOne) {
  SoundManager* first = SoundManager::Instance;
  scenes().loadScene("Other");  // a scene that brings a second manager
  // Gives the load and the removal of the second manager time to finish before the managers are
  // counted.
  rt.runFrames(2);
  EXPECT_EQ(activeScene(), "Other");
  EXPECT_EQ(SoundManager::Instance, first);
  EXPECT_EQ(rt.findObjectsOfType<SoundManager>().size(), 1u);
  // Playing a sound shows that the surviving manager kept its audio channels across the load, not
  // just its place in Instance.
  first->PlayUiClipByID(SoundManager::ButtonClick1);
  rt.runFrames(1);
  EXPECT_EQ(sounding(), std::vector<std::string>{"ui0"});
}

TEST_F(Sounds, ButtonSoundsGoThroughTheManagerAndNeedOne) {
  engine::GameObject* button = rt.createObject("Button");
  auto* names = button->addComponent<game::SoundNames>();
  names->soundname = SoundManager::ButtonClick3;
  names->Playsound();
  rt.runFrames(1);
  EXPECT_EQ(sounding(), std::vector<std::string>{"ui3"});
  // The name is that of the audio clip, "ui10", and not the entry's ClipName, "clip10". The sound
  // replaces ui3, which was still playing.
  names->PlaybyClipName("ui10");
  rt.runFrames(1);
  EXPECT_EQ(sounding(), std::vector<std::string>{"ui10"});

  // The frame after destroy() lets the removal take effect; Instance must then read null, which is
  // what the button helper has to cope with below.
  engine::destroy(&SoundManager::Instance->gameObject());
  rt.runFrames(1);
  ASSERT_EQ(SoundManager::Instance, nullptr);
  names->Playsound();  // nothing to play it on, and no harm
  names->PlaybyClipName("ui1");
  rt.runFrames(1);
  EXPECT_TRUE(sounding().empty());
}

// ---- configuration -------------------------------------------------------------

// A configuration the JSON reader cannot take (here a number no double holds)
// is one error line; every entry reads as missing and the game goes on.
TEST(GameConfig, AnUnreadableFileReadsAsEmptyWithOneError) {
  const std::string dir = ::testing::TempDir() + "config-assets";
  std::filesystem::create_directories(dir);
  // Truncating replaces a file left by an earlier run. The stream is a temporary that closes at
  // the end of this statement, so the text is on disk before reloadConfig() reads it. The address
  // entry is well formed in itself, yet reads as empty because 1e999 makes the reader refuse the
  // whole file.
  std::ofstream(dir + "/config.json", std::ios::trunc)
      << R"({"shell": {"privacyPolicyUrl": "https://example.org", "retries": 1e999}})";
  engine::Log::clear();
  // The error is expected, so it is kept out of the test output; the log still records it for
  // containsError().
  engine::Log::setEcho(false);
  const std::string before = engine::Assets::root();
  // The root has to change before reloadConfig(), which reads the file from there. The end of the
  // test takes the same two steps in the same order to bring back the usual configuration.
  engine::Assets::setRoot(dir);
  game::reloadConfig();
  EXPECT_EQ(game::configString("shell", "privacyPolicyUrl"), "");
  EXPECT_TRUE(game::configSection("menu").empty());
  EXPECT_TRUE(engine::Log::containsError("config.json: malformed JSON"));
  engine::Assets::setRoot(before);
  game::reloadConfig();
  engine::Log::setEcho(true);
}

// ---- analytics -----------------------------------------------------------------

TEST_F(ShellTest, AnalyticsEventsTurnBlanksIntoUnderscoresAndNeverThrow) {
  struct Case {
    const char* name;
    const char* recorded;  // null: the SDK refuses it
  } cases[] = {
      {"playbtn_click", "playbtn_click"},
      {"beginner 3 start", "beginner_3_start"},
      {" two  blanks ", "_two__blanks_"},
      {"Ünïcode stays", "Ünïcode_stays"},
      {"", nullptr},
  };
  // Each blank becomes one underscore, with no trimming or merging: " two  blanks " gives
  // "_two__blanks_". Letters outside ASCII pass unchanged, and the empty name is refused with a
  // log line instead of an exception.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    // Events pile up over the rows, so each row compares against the count just before its own
    // call.
    const size_t before = engine::Analytics::events().size();
    game::CustomAnalytics::eventMessage(c.name);
    const auto events = engine::Analytics::events();
    if (c.recorded) {
      ASSERT_EQ(events.size(), before + 1);
      EXPECT_EQ(events.back().name, c.recorded);
      EXPECT_TRUE(engine::Log::contains(std::string("Analytics: ") + c.recorded));
    } else {
      EXPECT_EQ(events.size(), before);
      ASSERT_FALSE(engine::Log::lines().empty());
      // Searching backwards from position 0 can match only at the very start, so a result of 0
      // means the line begins with this text.
      EXPECT_EQ(engine::Log::lines().back().text.rfind("Analytics: Error in Analytics: ", 0), 0u) << dumpLog();
    }
  }
}

// ---- hints and typewriter ----------------------------------------------------------

TEST_F(ShellTest, HintsAreDrawnFromTheEight) {
  std::set<std::string> seen;
  const std::set<std::string> all(game::HintScript::Hints.begin(), game::HintScript::Hints.end());
  // If eight hints are drawn evenly, the chance that 200 draws miss at least one is about 2 in 100
  // billion, so the comparison with the full set is in practice not a matter of luck.
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* go = rt.createObject("Hint");
    // The hint is written into the Text on the same object, so that component is added first.
    auto* text = go->addComponent<engine::Text>();
    go->addComponent<game::HintScript>();
    rt.runFrames(1);
    ASSERT_TRUE(all.count(text->text)) << text->text;
    seen.insert(text->text);
    engine::destroy(go);
  }
  EXPECT_EQ(seen, all) << "every hint comes up";
  EXPECT_TRUE(all.count("Hint: Rewind option is availble for 2 times in each level"));
}

TEST_F(ShellTest, TypewriterShowsOneMoreCharacterEveryFiftiethOfASecond) {
  // At 60 frames a second a step is due every third frame after the start.
  const std::string texts[] = {"Go!", "卡车"};  // Chinese types whole characters
  for (const std::string& full : texts) {
    SCOPED_TRACE(full);
    engine::GameObject* go = rt.createObject("Typed");
    auto* text = go->addComponent<engine::Text>();
    auto* tw = go->addComponent<game::TypeWritter>();
    tw->output = full;
    rt.runFrames(1);  // the start
    // Counted in characters, not bytes: the Chinese text has two characters but takes six bytes in
    // UTF-8.
    const size_t length = full == "Go!" ? 3 : 2;
    for (int frame = 1; frame <= 12; ++frame) {
      rt.runFrames(1);
      // Whole-number division gives 0 for frames 1 and 2, 1 from frame 3, 2 from frame 6 and 3
      // from frame 9. Frame 12 would give 4, so the cap also checks that typing stops at the end
      // of the text.
      const size_t chars = std::min<size_t>(frame / 3, length);
      EXPECT_EQ(text->text, game::utf8Prefix(full, chars)) << "frame " << frame;
    }
    EXPECT_EQ(text->text, full);
    engine::destroy(go);
    rt.runFrames(1);
  }
  EXPECT_EQ(game::utf8Prefix("卡车", 1), "卡");
}

// ---- language switchers, button animations, engine sound -------------------------

TEST_F(ShellTest, LanguageSwitchersFollowTheSettingFromTheNextFrame) {
  engine::GameObject* label = rt.createObject("Label");
  auto* text = label->addComponent<engine::Text>();
  auto* msg = label->addComponent<game::MsgScript>();
  msg->English_Msg = "Level Complete";
  msg->Chinese_Msg = "关卡完成";
  engine::GameObject* button = rt.createObject("Button");
  auto* image = button->addComponent<engine::Image>();
  auto* sprite = button->addComponent<game::ChnageButtonSprite>();
  sprite->English_Image = "btn_play_en";
  sprite->Chinese_Image = "btn_play_cn";

  rt.runFrames(1);
  EXPECT_EQ(text->text, "Level Complete");
  EXPECT_EQ(image->sprite, "btn_play_en");
  // 1 selects Chinese and 0 English. Nothing tells the switchers about the change; one frame is
  // enough for them to pick it up, in both directions.
  keys::LanguageSet.set(1);
  rt.runFrames(1);
  EXPECT_EQ(text->text, "关卡完成");
  EXPECT_EQ(image->sprite, "btn_play_cn");
  keys::LanguageSet.set(0);
  rt.runFrames(1);
  EXPECT_EQ(text->text, "Level Complete");
}

TEST_F(ShellTest, ButtonAnimationsStopOnlyWhenThePlayerAskedForIt) {
  for (int setting : {0, 1}) {
    SCOPED_TRACE(setting);
    // Set before the handler exists, so its first frame already finds the player's choice: 0
    // leaves the listed animator running, 1 switches it off.
    keys::disablebuttonsanim.set(setting);
    engine::GameObject* pulsing = rt.createObject("Pulsing");
    auto* animator = pulsing->addComponent<engine::Animator>();
    engine::GameObject* other = rt.createObject("Other");
    auto* untouched = other->addComponent<engine::Animator>();
    auto* handler = rt.createObject("Handler")->addComponent<game::ButtonsAnimHandler>();
    handler->buttons = {pulsing};
    rt.runFrames(1);
    EXPECT_EQ(animator->enabled(), setting == 0);
    EXPECT_TRUE(untouched->enabled()) << "only the listed buttons";
  }
}

TEST_F(ShellTest, EngineSoundGoesOffFiveSecondsAfterStart) {
  engine::GameObject* sound = rt.createObject("EngineSound");
  auto* off = rt.createObject("Cutter")->addComponent<game::Soundoff>();
  off->EngineSound = sound;
  // The two runs bracket the five seconds: the sound is still on at 4.9 s and off by 5.1 s.
  rt.runFor(4.9);
  EXPECT_TRUE(sound->activeSelf());
  rt.runFor(0.2);
  EXPECT_FALSE(sound->activeSelf());
}

}  // namespace

// A screen laid out for one scheme keeps the player input on it.
TEST(MobileDisableAutoSwitchControls, TurnsAutoSwitchOffBeforeTheFirstFrame) {
  engine::Runtime rt;
  auto* pi = rt.createObject("Input")->addComponent<engine::PlayerInput>();
  auto* off = rt.createObject("Screen")->addComponent<MobileDisableAutoSwitchControls>();
  off->playerInput = pi;
  pi->SwitchCurrentControlScheme("Touch");
  // The test drives frames itself, so it opens a new input frame before each one; the key below is
  // pressed after that call so that it belongs to the second frame.
  engine::Input::newFrame();
  rt.frame(1.0 / 60);  // its start runs before the first update
  engine::Input::newFrame();
  // A keyboard press while "Touch" is current is the kind of input that auto-switching would
  // follow, so the scheme staying on "Touch" shows that the switch is really off.
  engine::Input::setKey("w", true);
  rt.frame(1.0 / 60);
  EXPECT_FALSE(pi->autoSwitch);
  EXPECT_EQ(pi->currentScheme(), "Touch");
}
