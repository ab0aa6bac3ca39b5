#pragma once
// What the rescue mode lends its animals. The rescue manager publishes itself
// in AnimalRescueHost::current and the rescue interface in
// AnimalRescueUi::current when they wake, and clear them when destroyed; in
// any other scene (a test, the showroom of animals) there are none, and the
// animals skip what needs them: no message, no health bar, no level count.
#include <string>

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

// The running rescue level as its animals see it.
class AnimalRescueLevel {
 public:
  virtual ~AnimalRescueLevel() = default;
  // Animals still awake; each one put to sleep takes one off.
  virtual int animalCount() const = 0;
  virtual void setAnimalCount(int count) = 0;
  // Set when all animals sleep.
  virtual void setAnimalSleep(bool asleep) = 0;
  // The fade-covered sleep sequence, started by the last animal put to sleep.
  virtual void CallOnSleepEvent() = 0;
};

// The rescue manager: the running level and the shared audio sources.
class AnimalRescueHost {
 public:
  virtual ~AnimalRescueHost() = default;
  virtual AnimalRescueLevel* currentRescueLevel() = 0;  // null between levels
  virtual engine::AudioSource* animal_AD() = 0;         // animal voices
  virtual engine::AudioSource* animalHit_Ad() = 0;      // a dart striking an animal

  static AnimalRescueHost* current;
};

// The rescue interface: messages, the completion banner and the health bar.
class AnimalRescueUi {
 public:
  virtual ~AnimalRescueUi() = default;
  virtual void ShowMsg(const std::string& text) = 0;
  virtual void ShowCompleteNotification() = 0;
  virtual engine::Image* animalHealth() = 0;  // its fill amount is the health fraction

  static AnimalRescueUi* current;
};
