#pragma once
// The console: plain lines at two levels, normal and error. Every line is kept in
// memory (the headless report and the tests read them back), echoed to stderr
// unless echo is off, and appended to a file when a sink is set.
//
// A line that repeats one of the last few distinct lines (a component that
// throws every frame) is counted instead of written again; the count comes
// out as "<line> … repeated N times" when the line drops out of the recent
// few, every thousand repeats, and at flushRepeats() (the end of a run).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Normal, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  static const std::vector<LogLine>& lines();
  static void clear();
  // True when some kept line contains the text (tests and script expectations).
  static bool contains(std::string_view text);
  static bool containsError(std::string_view text);

  // Writes the counts of repeated lines still held back.
  static void flushRepeats();

  static void setEcho(bool on);
  // Appends every later line to the file; an empty path closes the sink.
  static bool setFileSink(const std::string& path);
  // Lines kept in memory are capped; the oldest go first.
  static void setMemoryLimit(size_t lines);
};

}  // namespace engine
