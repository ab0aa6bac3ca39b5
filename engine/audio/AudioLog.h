#pragma once
// A record of what the game asked to hear: every play, one-shot and stop of
// every source, stamped with game time. Tests and the headless report read it;
// it starts empty with every runtime and keeps the newest entries only.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioEvent { Play, Stop, OneShot };

struct AudioLogEntry {
  double time = 0;     // game time of the call
  std::string source;  // path of the source's object, "Root/Child"
  std::string clip;    // clip name
  AudioEvent event = AudioEvent::Play;
};

class AudioLog {
 public:
  static void record(AudioLogEntry entry);
  static const std::deque<AudioLogEntry>& entries();
  // The entries of one clip, oldest first.
  static std::vector<AudioLogEntry> ofClip(std::string_view clip);
  static void clear();
  static void setLimit(size_t entries);
  // "12.500 Canvas/UI play ui1"
  static std::string format(const AudioLogEntry& e);
};

const char* audioEventName(AudioEvent e);

}  // namespace engine
