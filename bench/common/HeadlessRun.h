#pragma once
// Plays a script with the game's headless front end (--fast) and measures it:
// the game time the run reports against the wall time of the whole process.
// Returns the best multiple of real time over `rounds` runs, or 0 when a run
// fails (its log is printed).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace benchrun {

inline double headlessSpeed(const std::string& game, const std::string& script, int rounds = 3) {
  double best = 0;
  for (int round = 0; round < rounds; ++round) {
    char dir[] = "/tmp/bench_headless_XXXXXX";
    if (!mkdtemp(dir)) return 0;
    const std::string out = std::string(dir) + "/run.log";
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + game + "' --headless --fast --data-dir '" + dir +
                            "' --script '" + script + "' > '" + out + "' 2>&1";
    const auto a = std::chrono::steady_clock::now();
    const int rc = std::system(cmd.c_str());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    double gameSeconds = 0;
    bool failed = rc != 0;
    if (FILE* f = std::fopen(out.c_str(), "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, f)) {
        int frames = 0;
        double s = 0;
        if (std::sscanf(line, "Headless run ended after %d frames (%lf s of game time)", &frames, &s) == 2)
          gameSeconds = s;
        if (std::string(line).rfind("script failed", 0) == 0) {
          failed = true;
          std::fputs(line, stdout);
        }
      }
      std::fclose(f);
    }
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
    if (failed || gameSeconds <= 0) return 0;
    best = std::max(best, gameSeconds / wall);
  }
  return best;
}

}  // namespace benchrun
