#pragma once
// The console: plain lines at two levels, normal and error. Every line is kept in
// memory (the headless report and the tests read them back), echoed to stderr
// unless echo is off, and appended to a file when a sink is set.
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

  static void setEcho(bool on);
  // Appends every later line to the file; an empty path closes the sink.
  static bool setFileSink(const std::string& path);
  // Lines kept in memory are capped; the oldest go first.
  static void setMemoryLimit(size_t lines);
};

}  // namespace engine
