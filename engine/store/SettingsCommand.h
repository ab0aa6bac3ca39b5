#pragma once
// `truckgame settings ...`: look at and change the saved settings from a shell.
//
//   settings dump                          every key as key<TAB>type<TAB>value, sorted
//   settings get KEY                       the value; exit 1 when the key is absent
//   settings set KEY int|float|string VALUE
//   settings remove KEY                    exit 1 when the key is absent
//
// In dump lines a backslash, tab, newline or carriage return inside a key or a
// string value is written as \\, \t, \n or \r so that every entry stays on one line.
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// args are the words after "settings" (a leading "settings" is skipped too).
// Returns the process exit code: 0 done, 1 absent key or failed write, 2 bad usage.
int runSettingsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                       std::ostream& err);

}  // namespace engine
