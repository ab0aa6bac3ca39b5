#pragma once
// Reminder notifications: a repeating local notification scheduled when the
// app is paused or resumed (and, for one variant, while the back key is
// held), and cancelled when the component starts. Scheduling again on the
// same id replaces the pending one.
//
// Two components share this one implementation and differ only in their row
// of the table below; the delay itself is configuration (the scene's field,
// else assets/config.json).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/Family.h"
#include "game/menu/MenuServices.h"

namespace engine {
template <class T>
class Reflector;
}

struct ReminderRow {
  const char* delayField = "";    // the field that holds the delay and repeat, seconds
  bool backKeySchedules = false;  // holding the back key schedules too
};

inline constexpr engine::FamilyRow<ReminderRow> kReminders[] = {
    // The menu's reminder, two days after leaving; the back key schedules it too.
    {"AndLocalNotification", {.delayField = "TwodayTime", .backKeySchedules = true}},
    // A quick variant: 20 seconds after a pause, the back key ignored.
    {"AndLocalNotification2", {.delayField = "FourdayTime"}},
};
// The row of a reminder class, by its name.
consteval const engine::FamilyRow<ReminderRow>& reminderRow(std::string_view name) {
  return kReminders[engine::familyRowIndex(kReminders, name)];
}

class ReminderNotification : public engine::Component {
 public:
  static constexpr int kId = 1;
  static constexpr std::string_view kText =
      "Don't leave the tourist stuck in the offroad, keep going with your rescue missions!";
  static constexpr std::string_view kBackKeyTitle = "Dunerig";
  static constexpr std::string_view kPauseTitle = "4 Days";

  // True when "UnlockedLevel2" ... "UnlockedLevel13" each read 0 or 1 and
  // those at 1 run unbroken from level 2.
  static bool progressCondition();

  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;

 protected:
  explicit ReminderNotification(const ReminderRow& row) : row_(row) {}
  virtual double delaySeconds() const = 0;
  void schedule(std::string_view title);

 private:
  const ReminderRow& row_;
};

class AndLocalNotification final : public ReminderNotification {
 public:
  double TwodayTime = menu::notificationDelay("AndLocalNotification");
  AndLocalNotification() : ReminderNotification(reminderRow("AndLocalNotification").row) {}
  static void reflect(engine::Reflector<AndLocalNotification>& r);

 protected:
  double delaySeconds() const override { return TwodayTime; }
};

class AndLocalNotification2 final : public ReminderNotification {
 public:
  double FourdayTime = menu::notificationDelay("AndLocalNotification2");
  AndLocalNotification2() : ReminderNotification(reminderRow("AndLocalNotification2").row) {}
  static void reflect(engine::Reflector<AndLocalNotification2>& r);

 protected:
  double delaySeconds() const override { return FourdayTime; }
};
