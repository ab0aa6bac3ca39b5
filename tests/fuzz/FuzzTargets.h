#pragma once
// The game's readers of outside input, as fuzz targets: each takes one input
// and must neither crash nor let an exception out, whatever the bytes are.
// A target may throw FuzzFinding when the reader gave a wrong answer.
//
//   scene     the scene and template loader (JSON text -> object trees)
//   script    the headless script runner (read, then played a few frames)
//   config    the game's configuration readers (assets/config.json)
//   settings  the settings store's row reader (rows of a saved file)
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct FuzzFinding : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Target {
 public:
  virtual ~Target() = default;
  virtual void run(std::string_view input) = 0;
  // The real files that seed this target.
  virtual std::vector<std::string> seedFiles() const = 0;
  // How far the inputs got (for the closing line), e.g. "812 built".
  virtual std::string summary() const { return {}; }
};

// Null for an unknown name. Sets up what the target needs (a runtime, a
// scratch folder) for as long as it lives.
std::unique_ptr<Target> makeTarget(std::string_view name);
const std::vector<std::string>& targetNames();

}  // namespace fuzz
