/*
 * Works out, records and shows the star count in one pass each time the object is enabled; without
 * a manager nothing changes.
 */
#include "game/missions/CompleteStars.h"

#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/LevelDataScript.h"
#include "game/shell/LevelStars.h"

namespace {
constexpr float kTwoStarsShare = 0.25f;  // of the time limit left, when the record sets none
constexpr float kThreeStarsShare = 0.5f;
}  // namespace

void CompleteStars::show(int count) {
  // A count of 2 lights images 0 and 1 and sets the rest to OffSprite; a count beyond the list
  // lights them all.
  for (int i = 0; i < static_cast<int>(Stars.size()); ++i)
    if (engine::Image* star = Stars[i].get()) star->sprite = i < count ? OnSprite : OffSprite;
}

void CompleteStars::onEnable() {
  GameManagerzz* gm = GameManagerzz::gm;
  if (!gm) return;
  if (!gm->TimerOn) {
    earned_ = levelstars::kMaxStars;
  } else {
    const LevelDataScript* record = gm->currentRecord();
    // A missing record is treated like one with both thresholds at 0.
    float two = record ? record->TwoStarsTimeLeft : 0, three = record ? record->ThreeStarsTimeLeft : 0;
    // Each threshold falls back by itself: with a limit of 120 s and a record of 20 and 0, two
    // stars need 20 s and three need 60 s.
    if (two <= 0) two = gm->TotalTime * kTwoStarsShare;
    if (three <= 0) three = gm->TotalTime * kThreeStarsShare;
    earned_ = levelstars::starsFor(gm->CarBustedtimer, two, three);
  }
  levelstars::record(gm->Mode, gm->Current_Level, earned_);
  show(earned_);
}

void CompleteStars::reflect(engine::Reflector<CompleteStars>& r) {
  r.field("Stars", &CompleteStars::Stars)
      .field("OnSprite", &CompleteStars::OnSprite)
      .field("OffSprite", &CompleteStars::OffSprite);
}
REGISTER_COMPONENT(CompleteStars)
