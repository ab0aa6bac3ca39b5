/*
 * Turns successive full lists of voice states into interleaved stereo. sync matches the list to
 * kept voices by id, adding new ones and dropping those not named; render reads each clip at a
 * fractional position and adds it to both channels. Both change the same voices, so their calls
 * must not overlap.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace engine {

void Mixer::sync(const std::vector<VoiceState>& voices) {
  for (auto& [id, v] : voices_) v.seen = false;
  for (const VoiceState& s : voices) {
    if (!s.clip) continue;
    auto [it, added] = voices_.try_emplace(s.id);
    Voice& v = it->second;
    if (added) {
      v.clip = s.clip;
      v.lastGain = s.gain;
      order_.push_back(s.id);
    }
    // Otherwise the position belongs to render; seeking to the frame clock on each sync would
    // cause audible jumps.
    if (added || s.restarted) {
      v.read = s.position * s.clip->rate;
      v.done = false;
    }
    v.gain = s.gain;
    v.pitch = s.pitch;
    v.loop = s.loop;
    v.held = s.held;
    v.seen = true;
  }
  std::erase_if(order_, [&](uint64_t id) {
    auto it = voices_.find(id);
    if (it->second.seen) return false;
    voices_.erase(it);
    return true;
  });
}

void Mixer::render(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.f);
  if (frames <= 0) return;
  for (uint64_t id : order_) {
    Voice& v = voices_.find(id)->second;
    if (v.held || v.done || v.pitch <= 0) continue;
    const std::vector<float>& s = v.clip->samples;
    const size_t n = s.size();
    if (n == 0) {
      v.done = true;
      continue;
    }
    // Clip samples per output frame: a 44100 Hz clip on a 48000 Hz device at pitch 1 moves
    // 0.91875.
    const double step = static_cast<double>(v.clip->rate) / rate_ * v.pitch;
    // Gain changes glide across the buffer instead of jumping.
    const float from = v.lastGain, by = (v.gain - v.lastGain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
      const size_t at = static_cast<size_t>(v.read);
      const float frac = static_cast<float>(v.read - static_cast<double>(at));
      const float a = s[at];
      const float b = at + 1 < n ? s[at + 1] : (v.loop ? s[0] : 0.f);
      const float out = (a + (b - a) * frac) * (from + by * static_cast<float>(i + 1));
      stereo[2 * i] += out;
      stereo[2 * i + 1] += out;
      v.read += step;
      if (v.read >= static_cast<double>(n)) {
        if (!v.loop) {
          // The voice stays listed as done, so a sync that still names it does not replay it.
          v.done = true;
          break;
        }
        // Keeps the overshoot, even when one step spans several loops.
        v.read = std::fmod(v.read, static_cast<double>(n));
      }
    }
    v.lastGain = v.gain;
  }
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.f, 1.f);
}

}  // namespace engine
