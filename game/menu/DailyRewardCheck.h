#pragma once
// The daily reward of the menu: coins on a ten-step ladder, at most one step
// per 24 hours, and a countdown to the next one.
//
// The calendar lives in the settings store: "PlayDate" (when the current
// reward day began), "ClaimRewardDB" (the next step, 0..9), "ClaimedDB" (1
// while a newly detected day is due). A new day begins at the moment it is
// detected, not at midnight, and a detected day is lost when the panel is
// closed without claiming. The local time comes from engine::LocalClock.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class Reflector;
}  // namespace engine

class DailyRewardCheck : public engine::Component {
 public:
  static constexpr int kSteps = 10;

  engine::Ref<engine::GameObject> DailyRewradPanel;
  std::vector<engine::Ref<engine::GameObject>> dullImage;  // greyed-out overlay per step
  engine::Ref<engine::Text> TimeCountText;
  engine::Ref<engine::Text> ScoreText;
  // Labels of the ladder's amounts, one per step (optional).
  std::vector<engine::Ref<engine::Text>> RewardTexts;
  bool TimeCountBool = false;  // the countdown may run
  bool startCounter = false;   // the player opened the panel

  // Coins of a ladder step (0 outside 0..9).
  static int rewardOf(int step);
  // True from the moment a step is revealed until it is claimed or the panel
  // is closed: what the panel's claim button follows.
  bool dayDue() const { return dayDue_; }

  void DailRewardBtn_Click();
  void DailyReward_Claim_Btn_Click();
  void DailyReward_Claimed_Btn_Click();
  void DailyReward_Cancel_Btn_Click();
  void dayCheck();

  void awake() override;
  void start() override;
  void update() override;
  static void reflect(engine::Reflector<DailyRewardCheck>& r);

 private:
  void revealToday();
  bool dayDue_ = false;
};

// Shows the claim button while a reward day is due and the claimed button
// (with the countdown) otherwise.
class DailyRewardButtons : public engine::Component {
 public:
  engine::Ref<DailyRewardCheck> reward;
  engine::Ref<engine::GameObject> claimButton;
  engine::Ref<engine::GameObject> claimedButton;

  void update() override;
  static void reflect(engine::Reflector<DailyRewardButtons>& r);
};
