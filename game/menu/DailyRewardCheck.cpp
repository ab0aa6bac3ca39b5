/*
 * Runs a reward day as a small state machine over stored keys and three flags. start() either
 * opens the very first day or hands over to dayCheck(), which compares the saved day start with
 * the clock and then reveals a step or lets the countdown run. The claim handler pays the current
 * step and moves the ladder on, while update() prints the time left only when both startCounter
 * and TimeCountBool are set. DailyRewardButtons polls dayDue() each frame to choose its button.
 */
#include "game/menu/DailyRewardCheck.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/services/LocalClock.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuPanels.h"
#include "game/menu/RewardClock.h"
#include "game/shell/Keys.h"

namespace {

using namespace std::chrono_literals;
constexpr auto kDay = 24h;

// The ladder: coins by step, and the one-shot marker of the steps whose
// first claim ever grants nothing but sets the marker.
struct LadderStep {
  int coins;
  const keys::IntKey* firstClaimMarker;
};
// The array takes its size from kSteps: an extra row does not compile, and a missing one would
// silently become a step of 0 coins without a marker.
const LadderStep kLadder[DailyRewardCheck::kSteps] = {
    {100, nullptr},  {300, &keys::BikeFivePurcahsed},    {500, nullptr},  {700, nullptr},  {900, nullptr},
    {1100, nullptr}, {1300, &keys::BikeElevenPurcahsed}, {1500, nullptr}, {1700, nullptr}, {2000, nullptr},
};

std::optional<menu::TimePoint> playDate() {
  const std::string text = keys::PlayDate.get();
  auto when = menu::readPlayDate(text);
  if (!when) engine::Log::error("Daily reward: the saved day start \"" + text + "\" is not a date; no reward check");
  return when;
}

}  // namespace

int DailyRewardCheck::rewardOf(int step) { return step >= 0 && step < kSteps ? kLadder[step].coins : 0; }

void DailyRewardCheck::awake() { startCounter = false; }

void DailyRewardCheck::start() {
  for (int i = 0; i < kSteps; ++i)
    if (engine::Text* t = menu::at(RewardTexts, i)) t->setText(std::to_string(kLadder[i].coins));
  if (keys::ModesPanelOn.get() == 1) return;
  // The first start has no saved date to compare, so it writes one and reveals the step directly.
  // FTime then sends later starts through dayCheck().
  if (keys::FTime.get() == 0) {
    keys::PlayDate.set(menu::firstStartDateText(engine::LocalClock::now()));
    revealToday();
    keys::FTime.set(1);
    return;
  }
  dayCheck();
}

void DailyRewardCheck::dayCheck() {
  // An unreadable date leaves every key and flag as it was.
  const auto began = playDate();
  if (!began) return;
  const auto now = engine::LocalClock::now();
  // A clock set back makes the difference negative, which also counts as still waiting.
  if (now - *began < kDay) {
    TimeCountBool = true;
    keys::ClaimedDB.set(0);
    dayDue_ = false;
    return;
  }
  // The new day start is saved at once, so a second call right after this one takes the waiting
  // branch above and clears dayDue_.
  keys::PlayDate.set(menu::laterDateText(now));
  revealToday();
  keys::ClaimedDB.set(1);
  TimeCountBool = false;
}

void DailyRewardCheck::revealToday() {
  menu::setActive(DailyRewradPanel, true);
  if (engine::GameObject* dull = menu::at(dullImage, keys::ClaimRewardDB.get())) dull->setActive(false);
  dayDue_ = true;
}

void DailyRewardCheck::DailRewardBtn_Click() {
  startCounter = true;
  menu::setActive(DailyRewradPanel, true);
  // With ClaimedDB at 0 the saved date is not compared; only the countdown is let through.
  if (keys::ClaimedDB.get() != 0) dayCheck();
  else TimeCountBool = true;
}

void DailyRewardCheck::DailyReward_Claim_Btn_Click() {
  const int step = keys::ClaimRewardDB.get();
  if (step >= 0 && step < kSteps) {
    const LadderStep& s = kLadder[step];
    // On step 1 the first claim sets the marker and adds no coins; when the ladder comes round
    // again, the same step adds 300. The step advances either way.
    if (s.firstClaimMarker && s.firstClaimMarker->get() == 0) s.firstClaimMarker->set(1);
    else keys::GameScore.add(s.coins);
  }
  if (engine::Text* t = ScoreText.get()) t->setText(std::to_string(keys::GameScore.get()));
  // Steps 0 to 8 move on by one; step 9 wraps to 0.
  keys::ClaimRewardDB.set(step <= kSteps - 2 ? step + 1 : 0);
  menu::setActive(DailyRewradPanel, false);
  startCounter = false;
  dayDue_ = false;
}

void DailyRewardCheck::DailyReward_Claimed_Btn_Click() { startCounter = false; }

// Closing the panel of a due day gives that day up.
void DailyRewardCheck::DailyReward_Cancel_Btn_Click() {
  TimeCountBool = false;
  menu::setActive(DailyRewradPanel, false);
  dayDue_ = false;
}

void DailyRewardCheck::update() {
  if (!startCounter || !TimeCountBool) return;
  // Reads the key directly instead of through playDate(), which would log an error every frame for
  // a bad date.
  const std::string text = keys::PlayDate.get();
  const auto began = menu::readPlayDate(text);
  if (!began) return;
  const auto remaining = *began + kDay - engine::LocalClock::now();
  if (engine::Text* t = TimeCountText.get())
    t->setText(menu::countdownText(std::chrono::duration_cast<std::chrono::milliseconds>(remaining)));
}

void DailyRewardCheck::reflect(engine::Reflector<DailyRewardCheck>& r) {
  using D = DailyRewardCheck;
  r.field("DailyRewradPanel", &D::DailyRewradPanel)
      .field("dullImage", &D::dullImage)
      .field("TimeCountText", &D::TimeCountText)
      .field("ScoreText", &D::ScoreText)
      .field("RewardTexts", &D::RewardTexts)
      .field("TimeCountBool", &D::TimeCountBool)
      .field("startCounter", &D::startCounter)
      .method("DailRewardBtn_Click", &D::DailRewardBtn_Click)
      .method("DailyReward_Claim_Btn_Click", &D::DailyReward_Claim_Btn_Click)
      .method("DailyReward_Claimed_Btn_Click", &D::DailyReward_Claimed_Btn_Click)
      .method("DailyReward_Cancel_Btn_Click", &D::DailyReward_Cancel_Btn_Click)
      .method("dayCheck", &D::dayCheck);
}

void DailyRewardButtons::update() {
  const DailyRewardCheck* r = reward.get();
  if (!r) return;
  menu::setActive(claimButton, r->dayDue());
  menu::setActive(claimedButton, !r->dayDue());
}

void DailyRewardButtons::reflect(engine::Reflector<DailyRewardButtons>& r) {
  r.field("reward", &DailyRewardButtons::reward)
      .field("claimButton", &DailyRewardButtons::claimButton)
      .field("claimedButton", &DailyRewardButtons::claimedButton);
}

REGISTER_COMPONENT(DailyRewardCheck)
REGISTER_COMPONENT(DailyRewardButtons)
