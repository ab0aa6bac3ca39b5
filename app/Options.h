#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  enum class Command { Play, Help, Settings, SceneCheck, Analytics, Notifications };
  Command command = Command::Play;
  std::vector<std::string> commandArgs;  // words after a sub-command

  bool headless = false;
  bool fast = false;
  bool debugPaths = false;
  std::optional<long> frames;
  std::string dataDir;
  std::string assetsDir;
  std::string scene;
  std::string script;
  std::string report;
  std::string screenshot;
  std::string logFile;
  std::optional<int> memoryMb;
  std::string language;
  std::optional<bool> online;
  std::string resolution;
  std::string now;
};

// Parses argv; on a mistake returns nothing and puts the reason in `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usageText();

}  // namespace app
