/*
 * Writes log lines to memory, stderr and an optional file, and folds repeats of recent lines into
 * a count. write() first looks for the line among the recent ones; a match only raises its
 * counter, anything else goes out through emit() and joins the list. Pending counts are written
 * when they reach the reporting threshold, when the line drops off the list, or on flushRepeats().
 * All of it shares one static state, with no locking here.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

// How many distinct recent lines are watched for repeats, and how often a
// line that keeps repeating reports its count anyway.
constexpr size_t kRecentLines = 8;
constexpr size_t kReportEvery = 1000;

// Level and text together identify a line, so the same text as info and as error is counted
// separately.
struct Recent {
  LogLevel level;
  std::string text;
  size_t repeats = 0;
};

struct LogState {
  std::vector<LogLine> lines;
  std::vector<Recent> recent;  // newest last
  size_t limit = 100000;
  bool echo = true;
  FILE* sink = nullptr;
  ~LogState() {
    if (sink) std::fclose(sink);
  }
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Normal, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

namespace {

void emit(LogState& s, LogLevel level, std::string_view text) {
  // A full memory loses its older half in one go, 50000 lines at the default limit, so the costly
  // shift is rare.
  if (s.lines.size() >= s.limit && !s.lines.empty()) {
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<long>(s.lines.size() / 2));
  }
  s.lines.push_back({level, std::string(text)});
  const char* prefix = level == LogLevel::Error ? "error: " : "";
  // A string_view need not end in a null, so the length is passed along.
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  if (s.sink) {
    std::fprintf(s.sink, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    // Flushed after each line, so that the file is up to date if the program stops abruptly.
    std::fflush(s.sink);
  }
}

// The summary goes straight to emit(), not write(), so it never enters the recent list and leaves
// references into that list valid.
void reportRepeats(LogState& s, Recent& r) {
  if (r.repeats == 0) return;
  const size_t n = r.repeats;
  r.repeats = 0;
  emit(s, r.level, r.text + " \u2026 repeated " + std::to_string(n) + (n == 1 ? " time" : " times"));
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  for (Recent& r : s.recent)
    if (r.level == level && r.text == text) {
      // The first writing is not a repeat: the summary comes with the 1001st identical line, and
      // counting starts again at 0.
      if (++r.repeats >= kReportEvery) reportRepeats(s, r);
      return;
    }
  emit(s, level, text);
  if (s.recent.size() >= kRecentLines) {
    // Moved out before the erase, so its count can still be reported. A repeat does not move a
    // line back, so the one that joined first leaves first.
    Recent oldest = std::move(s.recent.front());
    s.recent.erase(s.recent.begin());
    reportRepeats(s, oldest);
  }
  s.recent.push_back({level, std::string(text), 0});
}

// Also forgets the recent lines, so the next identical one is written out in full again.
void Log::flushRepeats() {
  LogState& s = state();
  std::vector<Recent> recent = std::move(s.recent);
  s.recent.clear();
  for (Recent& r : recent) reportRepeats(s, r);
}

const std::vector<LogLine>& Log::lines() { return state().lines; }
// Pending repeat counts are dropped without a summary.
void Log::clear() {
  state().lines.clear();
  state().recent.clear();
}

bool Log::contains(std::string_view text) {
  for (const auto& l : state().lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

bool Log::containsError(std::string_view text) {
  for (const auto& l : state().lines)
    if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
  return false;
}

void Log::setEcho(bool on) { state().echo = on; }

// An empty path just closes the current file and counts as success. A new file is opened for
// appending, so earlier contents stay.
bool Log::setFileSink(const std::string& path) {
  LogState& s = state();
  if (s.sink) {
    std::fclose(s.sink);
    s.sink = nullptr;
  }
  if (path.empty()) return true;
  s.sink = std::fopen(path.c_str(), "a");
  return s.sink != nullptr;
}

// At least 2, because emit() drops half of the lines, and half of 1 rounds down to none.
void Log::setMemoryLimit(size_t lines) { state().limit = lines < 2 ? 2 : lines; }

}  // namespace engine
