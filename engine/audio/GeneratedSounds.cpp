/*
 * Synthesises short mono sounds in memory from oscillators, filtered noise and envelopes. Each
 * recipe sizes a Buffer, adds its layers into it, filters or folds the result where needed, and
 * scales the peak to a chosen level as its last step, so layer amplitudes matter only relative to
 * each other. generateSound finds a recipe by name and runs it afresh on each call. The noise
 * seeds are fixed, so a recipe gives the same samples every time.
 */
#include "engine/audio/GeneratedSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the pitch, so 81 gives 880 Hz
// and 60 gives about 261.6 Hz.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A buffer being written. A circular buffer wraps writes past its end round
// to the start, so tails of notes near the end of a loop ring on at its start.
class Buffer {
 public:
  // Rounds to the nearest sample, so 0.06 s becomes 2646 samples, all starting at zero.
  explicit Buffer(double seconds, bool circular = false)
      : s(static_cast<size_t>(seconds * kRate + 0.5)), circular_(circular) {}
  // Mixes into what is already there. Writes before the start are dropped, and so are writes past
  // the end of a plain buffer, so a layer may overrun its buffer. In a circular buffer of 352800
  // samples, index 352900 lands on 100.
  void add(int64_t i, float v) {
    const int64_t n = static_cast<int64_t>(s.size());
    if (n == 0 || i < 0) return;
    if (circular_) s[static_cast<size_t>(i % n)] += v;
    else if (i < n) s[static_cast<size_t>(i)] += v;
  }
  std::vector<float> s;

 private:
  bool circular_;
};

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly: 0 to 16777215 divided by 8388608 gives 0 up to just
    // under 2, then shifted down by 1.
    return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
  }

 private:
  uint32_t state_;
};

enum class Wave { Sine, SoftSquare, Triangle, Saw };

// Few harmonics, so high notes stay free of aliasing.
float wave(Wave w, double phase) {
  // Phase counts in cycles, not radians, so callers add hz / rate per sample and need not wrap it.
  const double p = kTwoPi * phase;
  switch (w) {
    case Wave::Sine:
      return static_cast<float>(std::sin(p));
    case Wave::SoftSquare:
      return static_cast<float>(std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5 + std::sin(7 * p) / 7);
    case Wave::Triangle:
      return static_cast<float>(std::sin(p) - std::sin(3 * p) / 9 + std::sin(5 * p) / 25);
    case Wave::Saw: {
      double v = 0;
      for (int k = 1; k <= 6; ++k) v += std::sin(k * p) / k;
      return static_cast<float>(v * 0.6);
    }
  }
  return 0.f;
}

// Rise over `attack`, hold, then fall exponentially with time constant
// `decay` (none when 0); the last `release` seconds fade out linearly.
struct Envelope {
  double attack = 0.002;
  double hold = 0;
  double decay = 0;
  double release = 0.005;
  // Both times are seconds from the start of the tone. With attack 0.03, no decay and release 0.08
  // over 0.8 s, the level reaches 1 at 0.03, stays there until 0.72 and is 0.5 at 0.76. The
  // release is needed because an exponential decay never reaches zero, and cutting it off at the
  // end would click.
  double at(double t, double dur) const {
    double a = attack > 0 && t < attack ? t / attack : 1.0;
    const double since = t - attack - hold;
    if (decay > 0 && since > 0) a *= std::exp(-since / decay);
    if (release > 0 && t > dur - release) a *= std::max(0.0, (dur - t) / release);
    return a;
  }
};

struct Tone {
  Wave wave = Wave::Sine;
  double hz = 440;
  double endHz = 0;  // sweep target (exponential); 0: no sweep
  // Peak swing to either side of the pitch, in semitones; 0 switches vibrato off whatever
  // vibratoHz holds.
  double vibratoSemis = 0;
  double vibratoHz = 5;
  Envelope env;
  float amp = 1;
};

// Adds one oscillator note to the buffer; start and dur are in seconds. Phase begins at 0, where
// these waves are zero, so even a very short attack starts without a step.
void tone(Buffer& b, double start, double dur, const Tone& t) {
  const int64_t first = static_cast<int64_t>(start * kRate + 0.5);
  const int64_t count = static_cast<int64_t>(dur * kRate + 0.5);
  double phase = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / kRate;
    double hz = t.hz;
    // Equal times give equal pitch ratios: a sweep from 350 to 1000 Hz passes about 592 Hz at half
    // time, not 675.
    if (t.endHz > 0) hz = t.hz * std::pow(t.endHz / t.hz, time / dur);
    if (t.vibratoSemis != 0) hz *= std::pow(2.0, t.vibratoSemis * std::sin(kTwoPi * t.vibratoHz * time) / 12.0);
    b.add(first + i, t.amp * static_cast<float>(t.env.at(time, dur)) * wave(t.wave, phase));
    // Phase is summed sample by sample because the pitch may change. Computing it as hz * time
    // would make the wave jump whenever hz moved.
    phase += hz / kRate;
  }
}

// Noise through a one-pole low-pass.
void noise(Buffer& b, double start, double dur, double cutoffHz, const Envelope& env, float amp, uint32_t seed) {
  Noise n(seed);
  // Share of the gap to the input closed on each sample: about 0.19 for a 1500 Hz cutoff and 0.028
  // for 200 Hz. A lower cutoff also makes the noise quieter, so amp is not its final peak.
  const double k = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
  double y = 0;
  const int64_t first = static_cast<int64_t>(start * kRate + 0.5);
  const int64_t count = static_cast<int64_t>(dur * kRate + 0.5);
  for (int64_t i = 0; i < count; ++i) {
    y += k * (n.next() - y);
    b.add(first + i, amp * static_cast<float>(env.at(static_cast<double>(i) / kRate, dur) * y));
  }
}

// A struck bar: inharmonic partials, each dying at its own rate.
void bell(Buffer& b, double start, double dur, double hz, float amp) {
  static const double ratio[] = {1.0, 2.0, 3.0, 4.2};
  static const float level[] = {1.f, 0.5f, 0.25f, 0.12f};
  static const double decay[] = {0.5, 0.3, 0.2, 0.12};
  for (int k = 0; k < 4; ++k) {
    Tone t;
    t.hz = hz * ratio[k];
    t.env = {0.002, 0, decay[k], 0.01};
    t.amp = amp * level[k];
    tone(b, start, dur, t);
  }
}

// Filters in place with the same one-pole step as noise(). The state starts at zero, so the first
// samples are pulled towards silence.
void lowpass(std::vector<float>& s, double cutoffHz) {
  const double k = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
  double y = 0;
  for (float& v : s) {
    y += k * (v - y);
    v = static_cast<float>(y);
  }
}

// Subtracts the mean so the wave swings evenly about zero. It has to run before normalise, since
// shifting the samples changes their peak.
void removeOffset(std::vector<float>& s) {
  if (s.empty()) return;
  double sum = 0;
  for (float v : s) sum += v;
  const float mean = static_cast<float>(sum / static_cast<double>(s.size()));
  for (float& v : s) v -= mean;
}

// Scales so that the largest absolute sample equals peak, whether that means louder or quieter. A
// silent buffer is left as it is, which avoids dividing by zero.
void normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::abs(v));
  if (m <= 0) return;
  const float g = peak / m;
  for (float& v : s) v *= g;
}

// Folds the extra `fadeSeconds` rendered past the loop's end back over its
// start, so the loop point cannot click.
void foldLoop(std::vector<float>& s, double loopSeconds, double fadeSeconds) {
  // For a 1 s loop with a 0.1 s fade, n is 44100 and f is 4410. The fade is cut to what was really
  // rendered past n, and is 0 when there is nothing extra.
  const size_t n = static_cast<size_t>(loopSeconds * kRate + 0.5);
  const size_t f = std::min(static_cast<size_t>(fadeSeconds * kRate + 0.5), s.size() > n ? s.size() - n : 0);
  for (size_t i = 0; i < f; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(f);
    // At i = 0 the result is s[n], the sample that naturally follows s[n - 1], so the jump from
    // end to start is continuous. The weight then moves over to the original start.
    s[i] = s[i] * w + s[n + i] * (1.f - w);
  }
  s.resize(n);
}

// A sine with a half-millisecond attack. The decay sets how long it is heard, while the duration
// given to tone() only bounds it.
Tone click(double hz, double decay, float amp = 1) {
  Tone t;
  t.hz = hz;
  t.env = {0.0005, 0, decay, 0.004};
  t.amp = amp;
  return t;
}

// Takes a note number where click and sweep take Hz. The 20 ms release lies inside the duration
// given to tone(), so it does not lengthen the note.
Tone pluck(Wave w, double note, double decay, float amp) {
  Tone t;
  t.wave = w;
  t.hz = midiHz(note);
  t.env = {0.003, 0, decay, 0.02};
  t.amp = amp;
  return t;
}

Tone sweep(double fromHz, double toHz, double decay, float amp = 1) {
  Tone t;
  t.hz = fromHz;
  t.endHz = toHz;
  t.env = {0.001, 0, decay, 0.01};
  t.amp = amp;
  return t;
}

// ---- interface sounds ------------------------------------------------------

std::vector<float> buttonClick() {
  Buffer b(0.06);
  tone(b, 0, 0.06, click(1900, 0.012));
  tone(b, 0, 0.06, click(3800, 0.008, 0.35f));
  // A 4 ms burst of noise over the two sines gives the contact its edge.
  noise(b, 0, 0.004, 6000, {0.0002, 0, 0, 0.001}, 0.3f, 11);
  normalise(b.s, 0.55f);
  return b.s;
}

std::vector<float> softTick() {
  Buffer b(0.08);
  Tone t = sweep(1300, 1000, 0.02);
  tone(b, 0, 0.08, t);
  normalise(b.s, 0.45f);
  return b.s;
}

std::vector<float> backClick() {
  Buffer b(0.12);
  tone(b, 0, 0.045, pluck(Wave::Triangle, 81, 0.03, 1));
  // Starts 5 ms after the first note has ended, and falls from 880 Hz to about 659 Hz.
  tone(b, 0.05, 0.065, pluck(Wave::Triangle, 76, 0.04, 1));
  normalise(b.s, 0.45f);
  return b.s;
}

std::vector<float> doubleClick() {
  Buffer b(0.1);
  tone(b, 0, 0.04, click(1500, 0.01));
  tone(b, 0.045, 0.05, click(1500, 0.012, 0.8f));
  normalise(b.s, 0.5f);
  return b.s;
}

std::vector<float> chestOpen() {
  Buffer b(0.7);
  noise(b, 0, 0.2, 2500, {0.08, 0, 0.1, 0.02}, 0.25f, 23);
  const double notes[] = {84, 88, 91, 96};
  // The starts are 60 ms apart but each note lasts 0.3 s, so they overlap into a chord. The last
  // one runs from 0.30 to 0.60 s, inside the 0.7 s buffer.
  for (int i = 0; i < 4; ++i) tone(b, 0.12 + 0.06 * i, 0.3, pluck(Wave::Triangle, notes[i], 0.12, 0.5f));
  normalise(b.s, 0.55f);
  return b.s;
}

std::vector<float> winJingle() {
  Buffer b(1.3);
  const double run[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) tone(b, 0.11 * i, 0.12, pluck(Wave::SoftSquare, run[i], 0.1, 0.4f));
  for (double n : {72.0, 76.0, 79.0, 84.0}) {
    Tone t = pluck(Wave::Triangle, n, 0.45, 0.35f);
    t.env.attack = 0.005;
    // The third run note starts at 0.22 and lasts 0.12 s, so the chord enters just as it ends.
    tone(b, 0.34, 0.9, t);
  }
  normalise(b.s, 0.6f);
  return b.s;
}

std::vector<float> failSting() {
  Buffer b(1.25);
  tone(b, 0, 0.22, pluck(Wave::SoftSquare, 67, 0.2, 0.4f));
  tone(b, 0.24, 0.22, pluck(Wave::SoftSquare, 63, 0.2, 0.4f));
  Tone last = pluck(Wave::SoftSquare, 60, 0.5, 0.4f);
  last.vibratoSemis = 0.3;
  tone(b, 0.48, 0.75, last);
  tone(b, 0.48, 0.75, pluck(Wave::Triangle, 48, 0.5, 0.5f));
  // Softens the upper harmonics of the square waves; it comes before normalise because filtering
  // lowers the peak.
  lowpass(b.s, 3500);
  normalise(b.s, 0.55f);
  return b.s;
}

std::vector<float> pop() {
  Buffer b(0.1);
  tone(b, 0, 0.1, sweep(350, 1000, 0.04));
  normalise(b.s, 0.55f);
  return b.s;
}

std::vector<float> doublePop() {
  Buffer b(0.22);
  tone(b, 0, 0.09, sweep(400, 1100, 0.035));
  tone(b, 0.09, 0.12, sweep(600, 1500, 0.04));
  normalise(b.s, 0.5f);
  return b.s;
}

std::vector<float> cageClank() {
  Buffer b(0.5);
  const double hz[] = {523, 1187, 1729, 2593, 3311};
  const float amp[] = {1.f, 0.6f, 0.45f, 0.3f, 0.2f};
  const double decay[] = {0.18, 0.12, 0.09, 0.06, 0.05};
  // The frequencies are not multiples of one another, which makes the sum sound like metal rather
  // than a note. Higher partials fade faster.
  for (int i = 0; i < 5; ++i) {
    Tone t;
    t.hz = hz[i];
    t.env = {0.0005, 0, decay[i], 0.02};
    t.amp = amp[i];
    tone(b, 0, 0.48, t);
  }
  noise(b, 0, 0.012, 5000, {0.0002, 0, 0.004, 0.002}, 0.5f, 37);
  tone(b, 0.2, 0.04, click(2400, 0.008, 0.5f));
  normalise(b.s, 0.6f);
  return b.s;
}

std::vector<float> completeChime() {
  Buffer b(1.0);
  // Starts are 0.12 s apart and the lengths shrink to match, so all three bells fade out between
  // 0.95 and 0.99 s, before the buffer ends.
  bell(b, 0, 0.95, midiHz(83), 0.5f);
  bell(b, 0.12, 0.85, midiHz(88), 0.5f);
  bell(b, 0.24, 0.75, midiHz(92), 0.45f);
  normalise(b.s, 0.55f);
  return b.s;
}

std::vector<float> coin() {
  Buffer b(0.55);
  tone(b, 0, 0.085, pluck(Wave::SoftSquare, 83, 0.1, 0.5f));
  // Enters 5 ms before the first note is over, so no gap is heard between them.
  tone(b, 0.08, 0.45, pluck(Wave::SoftSquare, 88, 0.22, 0.5f));
  lowpass(b.s, 6000);
  normalise(b.s, 0.5f);
  return b.s;
}

// ---- vehicle sounds --------------------------------------------------------

// About 30 firings a second, each a damped low thump with a breath of noise,
// over a steady low rumble.
std::vector<float> engineLoop() {
  const double loop = 1.0, fade = 0.1;
  Buffer b(loop + fade);
  Noise jitter(5);
  double t = 0;
  int k = 0;
  // Firing goes on into the fade, because foldLoop needs real sound past the loop point. Tails
  // beyond the buffer are dropped by add.
  while (t < loop + fade) {
    const float accent = (k % 2 == 0) ? 1.f : 0.8f;
    Tone thump;
    thump.hz = 62;
    thump.env = {0.002, 0, 0.018, 0.005};
    thump.amp = accent;
    // A thump lasts 60 ms while firings are about 33 ms apart, so neighbours overlap and the sound
    // does not break up.
    tone(b, t, 0.06, thump);
    Tone body = thump;
    body.hz = 124;
    body.amp = 0.5f * accent;
    body.env.decay = 0.01;
    tone(b, t, 0.04, body);
    // The seed changes with k, otherwise each burst would repeat the same noise and be heard as a
    // tone.
    noise(b, t, 0.03, 900, {0.001, 0, 0.008, 0.005}, 0.5f * accent, 100 + static_cast<uint32_t>(k));
    // The jitter varies the gap by up to 3 percent, about 32.3 to 34.3 ms, so the idle is not
    // perfectly even.
    t += (1.0 / 30.0) * (1.0 + 0.03 * jitter.next());
    ++k;
  }
  // An all-zero envelope means full level throughout, so the rumble has no fade at either end to
  // show up in the loop.
  noise(b, 0, loop + fade, 200, {0, 0, 0, 0}, 0.25f, 77);
  // Filtering has to come before folding. The filter starts from zero, so running it on the
  // finished loop would put a step back at the loop point.
  lowpass(b.s, 1500);
  foldLoop(b.s, loop, fade);
  removeOffset(b.s);  // the thumps all start upwards
  normalise(b.s, 0.6f);
  return b.s;
}

std::vector<float> horn() {
  Buffer b(0.8);
  for (double hz : {220.0, 277.2}) {
    Tone t;
    t.wave = Wave::Saw;
    t.hz = hz;
    t.vibratoSemis = 0.05;
    t.vibratoHz = 6;
    // With no decay the horn holds full level until the last 80 ms.
    t.env = {0.03, 0, 0, 0.08};
    t.amp = 0.5f;
    tone(b, 0, 0.8, t);
  }
  lowpass(b.s, 2500);
  normalise(b.s, 0.7f);
  return b.s;
}

std::vector<float> siren() {
  const double loop = 2.0, fade = 0.05;
  Buffer b(loop + fade);
  double phase = 0;
  const size_t n = b.s.size();
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Starts at its lowest, 550 Hz, peaks at 1250 Hz after 1 s and is back at 550 Hz at 2 s. The
    // mean of 900 Hz makes 1800 whole cycles per loop, so the overlap meets the start in phase.
    const double hz = 900 + 350 * std::sin(kTwoPi * t / loop - kTwoPi / 4);
    const double p = kTwoPi * phase;
    b.s[i] = static_cast<float>(std::sin(p) + 0.3 * std::sin(2 * p) + 0.15 * std::sin(3 * p));
    phase += hz / kRate;
  }
  foldLoop(b.s, loop, fade);
  normalise(b.s, 0.5f);
  return b.s;
}

std::vector<float> crash() {
  Buffer b(0.9);
  Tone thud = sweep(90, 35, 0.22);
  thud.env.release = 0.05;
  tone(b, 0, 0.9, thud);
  noise(b, 0, 0.5, 800, {0.001, 0, 0.12, 0.05}, 0.7f, 41);
  Noise when(43);
  for (int i = 0; i < 6; ++i) {
    // The noise value of -1 to 1 maps to a start between 0 and 0.25 s, so the debris bursts
    // scatter over the first quarter second. The fixed seed keeps their pattern the same.
    const double at = 0.125 + 0.125 * when.next();
    noise(b, at, 0.06, 3000, {0.0005, 0, 0.02, 0.01}, 0.3f, 50 + static_cast<uint32_t>(i));
  }
  normalise(b.s, 0.85f);
  return b.s;
}

std::vector<float> reverseBeeper() {
  Buffer b(1.0);
  Tone t;
  t.hz = 1050;
  t.env = {0.005, 0, 0, 0.01};
  // Only the first 0.45 s is written. The zeros up to 1 s are the rest between beeps and must stay
  // in the clip for it to loop in rhythm.
  tone(b, 0, 0.45, t);
  Tone third = t;
  third.hz = 3150;
  third.amp = 0.2f;
  tone(b, 0, 0.45, third);
  normalise(b.s, 0.45f);
  return b.s;
}

// ---- menu music ------------------------------------------------------------

// 120 beats a minute, C - Am - F - G, one chord a bar: bass, a soft pad, an
// arpeggio in eighths and a short tune on top.
std::vector<float> menuMusic() {
  const double beat = 0.5;
  // 16 beats of 0.5 s make 8 s. The last tune note starts at 7.5 s and lasts 0.7 s, so its final
  // 0.2 s wraps to the start.
  Buffer b(16 * beat, true);
  const double chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const double bass[4] = {48, 45, 41, 43};
  const int arp[8] = {0, 1, 2, 3, 2, 1, 0, 1};
  for (int bar = 0; bar < 4; ++bar) {
    const double at = bar * 4 * beat;
    for (int i : {0, 2}) tone(b, at + i * beat, 0.9, pluck(Wave::Triangle, bass[bar], 0.35, 0.28f));
    // A quieter bass note an octave up, half a beat before the bar ends, leads into the next
    // chord.
    tone(b, at + 3.5 * beat, 0.4, pluck(Wave::Triangle, bass[bar] + 12, 0.2, 0.14f));
    for (double n : chords[bar]) {
      Tone pad;
      pad.hz = midiHz(n);
      // The pad fills the 2 s bar exactly, swelling for 0.3 s and fading over the last 0.4 s, so
      // chords do not blur together.
      pad.env = {0.3, 0, 0, 0.4};
      pad.amp = 0.05f;
      tone(b, at, 4 * beat, pad);
    }
    for (int e = 0; e < 8; ++e) {
      // Indexes 0 to 2 pick a chord note one octave up; 3 has no chord entry and means the root
      // two octaves up. The first bar plays 72, 76, 79, 84, 79, 76, 72, 76.
      const double note = arp[e] == 3 ? chords[bar][0] + 24 : chords[bar][arp[e]] + 12;
      tone(b, at + e * beat / 2, 0.3, pluck(Wave::Triangle, note, 0.12, 0.08f));
    }
  }
  struct Note {
    double beat, note, beats;
  };
  const Note tune[] = {{0, 72, 1}, {1, 76, 1}, {2, 79, 1},  {3, 76, 1},  {4, 76, 2},  {6, 72, 1},  {7, 69, 1},
                       {8, 69, 1}, {9, 72, 1}, {10, 77, 1}, {11, 76, 1}, {12, 74, 2}, {14, 79, 1}, {15, 71, 1}};
  for (const Note& n : tune) {
    Tone t;
    t.hz = midiHz(n.note);
    t.vibratoSemis = 0.08;
    t.env = {0.02, 0, 0.6, 0.05};
    t.amp = 0.16f;
    // The extra 0.2 s lets each note ring into the next one.
    tone(b, n.beat * beat, n.beats * beat + 0.2, t);
    Tone octave = t;
    octave.hz *= 2;
    octave.amp = 0.04f;
    tone(b, n.beat * beat, n.beats * beat + 0.2, octave);
  }
  normalise(b.s, 0.5f);
  return b.s;
}

using Recipe = std::vector<float> (*)();
// The one table behind both public functions; its order is the order of generatedSoundNames. A new
// sound needs a recipe and an entry here.
const std::vector<std::pair<std::string, Recipe>>& recipes() {
  static const std::vector<std::pair<std::string, Recipe>> r{{"ui0", buttonClick},
                                                             {"ui1", softTick},
                                                             {"ui2", backClick},
                                                             {"ui3", doubleClick},
                                                             {"ui4", chestOpen},
                                                             {"ui5", winJingle},
                                                             {"ui6", failSting},
                                                             {"ui7", pop},
                                                             {"ui8", doublePop},
                                                             {"ui9", cageClank},
                                                             {"ui10", completeChime},
                                                             {"coin", coin},
                                                             {"engine_loop", engineLoop},
                                                             {"horn", horn},
                                                             {"siren", siren},
                                                             {"crash", crash},
                                                             {"reverse_beeper", reverseBeeper},
                                                             {"menu_music", menuMusic}};
  return r;
}

}  // namespace

const std::vector<std::string>& generatedSoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& [name, fn] : recipes()) n.push_back(name);
    return n;
  }();
  return names;
}

AudioClipPtr generateSound(std::string_view name) {
  for (auto& [n, fn] : recipes()) {
    if (n != name) continue;
    auto clip = std::make_shared<AudioClip>();
    clip->name = n;
    clip->rate = kRate;
    // The recipe runs here, so the cost of synthesis falls on the caller each time, and each clip
    // owns its samples.
    clip->samples = fn();
    return clip;
  }
  return nullptr;
}

}  // namespace engine
