/*
 * Keeps sound events in the order they were recorded, dropping the oldest once the limit is
 * passed, and can pick out those of one clip or turn an entry into a line of text.
 */
#include "engine/audio/AudioLog.h"

#include <cstdio>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::deque<AudioLogEntry>& log() {
  static std::deque<AudioLogEntry> entries;
  return entries;
}
size_t g_limit = 10000;
}  // namespace

ENGINE_RESET_STATIC(AudioLog::clear());

const char* audioEventName(AudioEvent e) {
  switch (e) {
    case AudioEvent::Play:
      return "play";
    case AudioEvent::Stop:
      return "stop";
    case AudioEvent::OneShot:
      return "oneshot";
  }
  return "?";
}

void AudioLog::record(AudioLogEntry entry) {
  auto& l = log();
  l.push_back(std::move(entry));
  while (l.size() > g_limit) l.pop_front();
}

const std::deque<AudioLogEntry>& AudioLog::entries() { return log(); }

std::vector<AudioLogEntry> AudioLog::ofClip(std::string_view clip) {
  std::vector<AudioLogEntry> out;
  for (const auto& e : log())
    if (e.clip == clip) out.push_back(e);
  return out;
}

void AudioLog::clear() { log().clear(); }

void AudioLog::setLimit(size_t entries) {
  // At least 1, so the newest entry always survives. A lower limit trims at once: of five entries,
  // a limit of 2 keeps the last two.
  g_limit = entries == 0 ? 1 : entries;
  while (log().size() > g_limit) log().pop_front();
}

std::string AudioLog::format(const AudioLogEntry& e) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3f", e.time);
  return std::string(t) + " " + e.source + " " + audioEventName(e.event) + " " + e.clip;
}

}  // namespace engine
