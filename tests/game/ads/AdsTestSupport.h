#pragma once
// An advertising manager on the scripted ads SDK, on a device with plenty of
// memory and a network, every kind switched on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdsRecord.h"
#include "engine/services/AdsScripted.h"
#include "engine/services/DeviceFacts.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsManager.h"

namespace adstest {

using engine::AdKind;
using game::AdsManager;

class AdsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    engine::Log::setEcho(false);
    engine::Log::clear();
    engine::Prefs::reset();
    engine::Ads::use(&sdk);
    engine::DeviceFacts::setMemoryMb(4096);
    engine::DeviceFacts::setOnline(true);
  }
  void TearDown() override { engine::Prefs::reset(); }

  // Makes the manager, configured before it wakes (as a scene would set it).
  AdsManager& make(const std::function<void(AdsManager&)>& configure = {}) {
    panel = rt.createObject("AdLoadingPanel");
    panel->setActive(false);
    engine::GameObject* go = rt.createObject("AdsManager");
    go->setActive(false);
    auto* m = go->addComponent<AdsManager>();
    m->appOpenAdID = "unit-app-open";
    m->topCenterBannerID = "unit-banner";
    m->mediumRectangleBannerID = "unit-rectangle";
    m->interstitialAdID = "unit-interstitial";
    m->rewardedAdID = "unit-rewarded";
    m->rewardedInterstitialAdID = "unit-rewarded-interstitial";
    m->rewardedAds = m->appOpen = m->smallBanner = m->rectangleBanner = true;
    m->memoryLimit = 2048;
    m->loadingPanel = panel;
    if (configure) configure(*m);
    go->setActive(true);
    return *m;
  }

  // Frames of real time (game time too while the time scale is 1).
  void seconds(double s) { rt.runFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  std::vector<engine::AdRecordEntry> requests(AdKind kind) const {
    std::vector<engine::AdRecordEntry> out;
    for (auto& e : sdk.record().requests())
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  size_t count(const std::string& event, AdKind kind) const {
    size_t n = 0;
    for (auto& e : sdk.record().withEvent(event))
      if (e.kind == kind) ++n;
    return n;
  }
  // Makes the manager, lets it start up and fills every request made by then.
  AdsManager& loaded() {
    sdk.setReply(engine::ScriptedAdsSdk::Reply::Fill);
    AdsManager& m = make();
    seconds(9);
    return m;
  }
  static bool logged(const std::string& text) { return engine::Log::contains(text); }
  static std::string log() {
    std::string s;
    for (auto& l : engine::Log::lines()) s += l.text + "\n";
    return s;
  }

  engine::Runtime rt;
  engine::ScriptedAdsSdk& sdk = rt.system<engine::ScriptedAdsSdk>();
  engine::GameObject* panel = nullptr;
};

}  // namespace adstest
