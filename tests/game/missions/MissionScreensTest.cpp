// The real gameplay scene's screens against the advertising banners they are
// shown with: the small banner at the top left (left up from the menu) and the
// medium rectangle at the bottom left (every end screen). No banner may lie
// over a button or a result of a screen, nor over a control of the display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdsWidgetPresenter.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/Keys.h"

namespace {

using namespace engine;

bool overlaps(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class MissionScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Prefs::reset();
    keys::GameMode.set(1);
    keys::CurrentLevel.set(0);
    ASSERT_NE(rt.system<SceneManager>().loadSceneNow("BeginnerMode"), nullptr);
    rt.runFrames(2);
  }
  void TearDown() override {
    Prefs::reset();
    Log::setEcho(true);
  }

  GameObject* scene(const std::string& rootName) {
    for (auto& s : rt.scenes())
      for (auto& r : s->roots())
        if (r->name == rootName) return r.get();
    return nullptr;
  }

  // The banners as the house network draws them.
  std::vector<UiRect> banners() {
    AdBannerLook top{
        .bannerId = 1, .size = AdSize::banner(), .position = AdPosition::TopLeft, .xDp = 0, .yDp = 0, .promotion = {}};
    AdBannerLook rect{.bannerId = 2,
                      .size = AdSize::mediumRectangle(),
                      .position = AdPosition::BottomLeft,
                      .xDp = 0,
                      .yDp = 0,
                      .promotion = {}};
    presenter.showBanner(top);
    presenter.showBanner(rect);
    std::vector<UiRect> out;
    for (uint64_t id : {1, 2}) {
      auto r = rt.system<UiSystem>().rectOf(*presenter.banner(id));
      EXPECT_TRUE(r);
      if (r) out.push_back(*r);
    }
    return out;
  }

  // Every button and every text under `root` in view.
  std::vector<std::pair<std::string, UiRect>> contentOf(GameObject& root) {
    std::vector<std::pair<std::string, UiRect>> out;
    UiSystem& ui = rt.system<UiSystem>();
    rt.forEachObject([&](GameObject& go) {
      if (!go.activeInHierarchy() || (!go.getComponent<Button>() && !go.getComponent<Text>())) return;
      for (Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) {
          if (auto r = ui.rectOf(go)) out.emplace_back(go.path(), *r);
          return;
        }
    });
    return out;
  }

  Runtime rt;
  AdsWidgetPresenter presenter;
};

TEST_F(MissionScreens, NoBannerLiesOverAScreensButtonsOrResults) {
  const std::vector<UiRect> ads = banners();
  ASSERT_EQ(ads.size(), 2u);
  for (const char* name : {"PauseDialogue", "LevelCompleteDialogue", "LevelFailDialogue", "RewardAdTimeDialogue",
                           "ArrestedPanel", "NoCashPanel"}) {
    SCOPED_TRACE(name);
    GameObject* screen = scene(name);
    ASSERT_NE(screen, nullptr);
    screen->setActive(true);
    const auto content = contentOf(*screen);
    EXPECT_GT(content.size(), 2u);
    for (const auto& [path, r] : content)
      for (const UiRect& ad : ads) EXPECT_FALSE(overlaps(r, ad)) << path << " lies under a banner";
    screen->setActive(false);
  }
}

TEST_F(MissionScreens, TheSmallBannerLeavesTheDrivingDisplayClear) {
  const UiRect top = banners().front();
  GameObject* hud = scene("HUD");
  ASSERT_NE(hud, nullptr);
  for (const auto& [path, r] : contentOf(*hud)) EXPECT_FALSE(overlaps(r, top)) << path << " lies under the banner";
}

}  // namespace
