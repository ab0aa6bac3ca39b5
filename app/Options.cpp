/*
 * Turns the words of the command line into one Options value, or into a reason why they are wrong.
 * A sub-command in first place takes a short path of its own, which picks out two directory
 * options and hands on the remaining words as they are. Otherwise a loop matches one flag at a
 * time, and two small helpers that share its index and the error text fetch and check the values.
 * Texts such as a scene name or a resolution are stored here without a check.
 */
#include "app/Options.h"

#include <cstdlib>

namespace app {

const char* usageText() {
  return R"(usage: truckgame [options]
       truckgame settings dump | get KEY | set KEY int|float|string VALUE | remove KEY
       truckgame scene-check [FILES]
       truckgame analytics export
       truckgame notifications list

Plays the truck game in a window. With no display it says so and plays the
headless demo instead.

options:
  --headless           run without a window, with a fixed 1/60 s frame
  --fast               headless: run as fast as the machine allows (else real time)
  --frames N           stop after N frames
  --script FILE        headless: play a script of taps, waits and checks
  --report FILE        headless: write a JSON report of the run
  --scene NAME         start in this scene instead of the first of the build list
  --data-dir DIR       keep the saved game in DIR (default $XDG_DATA_HOME/truckgame)
  --assets DIR         read the game's data from DIR
  --screenshot FILE    write a PNG of the last frame
  --log FILE           also write the console to FILE
  --debug-paths        draw the waypoint paths of the traffic
  --memory-mb N        pretend the device has N MB of memory
  --language CODE      pretend the system language is CODE
  --online, --offline  pretend the network is reachable or not
  --resolution WxH     pretend the screen has this size
  --now "YYYY-MM-DD HH:MM:SS"   pretend the local clock shows this time
  --help               show this text
)";
}

// A repeated flag overwrites the earlier value, so the last one wins. Help does not end the
// parsing: a mistake after --help still returns the error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  size_t i = 0;
  // Moves the index onto the value, so the loop's own increment then passes it. The next word is
  // taken whatever it looks like: in "--script --fast" the script is named "--fast".
  auto value = [&](const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return std::nullopt;
    }
    return args[++i];
  };
  auto number = [&](const std::string& flag, const std::string& text, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves end at the x and is
    // refused. Empty text needs its own test because it would read as 0.
    if (text.empty() || *end != '\0' || out < 0) {
      error = flag + " needs a whole number, not \"" + text + "\"";
      return false;
    }
    return true;
  };

  // Only the first word is compared: in "--headless settings" the second word reaches the loop
  // below and is an unknown option.
  if (!args.empty()) {
    const std::string& first = args[0];
    const std::pair<const char*, Options::Command> commands[] = {
        {"settings", Options::Command::Settings},
        {"scene-check", Options::Command::SceneCheck},
        {"analytics", Options::Command::Analytics},
        {"notifications", Options::Command::Notifications},
    };
    for (auto& [word, cmd] : commands)
      if (first == word) {
        o.command = cmd;
        // Global options may still come first in the rest (--data-dir, --assets).
        for (size_t k = 1; k < args.size(); ++k) {
          // Both options are found anywhere after the sub-command: "settings --data-dir d get k"
          // leaves "get" and "k" as its words. As the last word, with no value after it, the flag
          // is passed on like the others.
          if ((args[k] == "--data-dir" || args[k] == "--assets") && k + 1 < args.size()) {
            (args[k] == "--data-dir" ? o.dataDir : o.assetsDir) = args[k + 1];
            ++k;
          } else {
            o.commandArgs.push_back(args[k]);
          }
        }
        return o;
      }
  }

  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string> v;
    long n = 0;
    if (a == "--help" || a == "-h") o.command = Options::Command::Help;
    else if (a == "--headless") o.headless = true;
    else if (a == "--fast") o.fast = true;
    else if (a == "--debug-paths") o.debugPaths = true;
    else if (a == "--online") o.online = true;
    else if (a == "--offline") o.online = false;
    else if (a == "--frames") {
      if (!(v = value(a)) || !number(a, *v, n)) return std::nullopt;
      o.frames = n;
    } else if (a == "--memory-mb") {
      if (!(v = value(a)) || !number(a, *v, n)) return std::nullopt;
      o.memoryMb = static_cast<int>(n);
    } else {
      std::string* target = nullptr;
      if (a == "--data-dir") target = &o.dataDir;
      else if (a == "--assets") target = &o.assetsDir;
      else if (a == "--scene") target = &o.scene;
      else if (a == "--script") target = &o.script;
      else if (a == "--report") target = &o.report;
      else if (a == "--screenshot") target = &o.screenshot;
      else if (a == "--log") target = &o.logFile;
      else if (a == "--language") target = &o.language;
      else if (a == "--resolution") target = &o.resolution;
      else if (a == "--now") target = &o.now;
      // Tested before the value is fetched, so a misspelt flag at the end is called unknown
      // instead of lacking a value.
      if (!target) {
        error = "unknown option \"" + a + "\"";
        return std::nullopt;
      }
      if (!(v = value(a))) return std::nullopt;
      *target = *v;
    }
  }
  return o;
}

}  // namespace app
