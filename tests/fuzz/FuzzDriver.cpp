// truckgame-fuzz: a bounded mutation driver over the fuzz targets, for builds
// without libFuzzer (GCC, with or without the sanitizers).
//
//   truckgame-fuzz TARGET [--seconds S] [--runs N] [--seed N] [--regressions DIR] [--save DIR]
//
// Runs every kept regression input and every seed file once, then mutated
// seeds until S seconds (default 8) or N inputs have gone by. An input that
// crashes the process, lets an exception out or makes the target report a
// wrong answer is written to the save folder (default: the current one) so it
// can be kept under tests/fuzz/regressions/TARGET/. Exit 0 when nothing was
// found, 1 when something was, 2 on bad usage.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "engine/scene/Assets.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Mutator.h"

#if defined(__SANITIZE_ADDRESS__)
#define TRUCKGAME_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRUCKGAME_FUZZ_ASAN 1
#endif
#endif
#ifdef TRUCKGAME_FUZZ_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

namespace {

// The input being run, kept where a dying process can still write it out.
std::string g_current;
char g_crashPath[4096] = {0};

void writeCurrent() {
  const int fd = open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  size_t done = 0;
  while (done < g_current.size()) {
    const ssize_t n = write(fd, g_current.data() + done, g_current.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  const char msg[] = "\ntruckgame-fuzz: the input that crashed is in ";
  (void)!write(2, msg, sizeof msg - 1);
  (void)!write(2, g_crashPath, strlen(g_crashPath));
  (void)!write(2, "\n", 1);
}

#ifndef TRUCKGAME_FUZZ_ASAN
void onFatalSignal(int sig) {
  writeCurrent();
  signal(sig, SIG_DFL);
  raise(sig);
}
#endif

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string hashName(const std::string& text) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

int usage(const std::string& problem) {
  std::cerr << "truckgame-fuzz: " << problem
            << "\nusage: truckgame-fuzz scene|script|config|settings [--seconds S] [--runs N] [--seed N]"
               " [--regressions DIR] [--save DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage("no target");
  const std::string name = argv[1];
  double seconds = 8;
  long long runs = -1;
  uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::string regressions, save = ".";
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage(a + " needs a value");
    const std::string v = argv[++i];
    if (a == "--seconds") seconds = std::atof(v.c_str());
    else if (a == "--runs") runs = std::atoll(v.c_str());
    else if (a == "--seed") seed = std::strtoull(v.c_str(), nullptr, 10);
    else if (a == "--regressions") regressions = v;
    else if (a == "--save") save = v;
    else return usage("unknown option " + a);
  }
  if (const char* env = std::getenv("TRUCKGAME_FUZZ_SECONDS"); env && *env) seconds = std::atof(env);

  auto target = fuzz::makeTarget(name);
  if (!target) return usage("unknown target \"" + name + "\"");
  std::error_code ec;
  fs::create_directories(save, ec);
  std::snprintf(g_crashPath, sizeof g_crashPath, "%s/%s-crash-%d.json", save.c_str(), name.c_str(), getpid());
#ifdef TRUCKGAME_FUZZ_ASAN
  __sanitizer_set_death_callback(writeCurrent);  // the sanitizer keeps its own signal handlers
#else
  static char altStack[1 << 16];  // a stack overflow still gets to write the input
  stack_t ss{};
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_handler = onFatalSignal;
  sa.sa_flags = SA_ONSTACK;
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &sa, nullptr);
  std::set_terminate([] {
    writeCurrent();
    std::abort();
  });
#endif

  // Kept regressions first: each must pass before anything new is tried.
  std::vector<fuzz::Seed> seeds;
  std::vector<std::string> kept;
  if (!regressions.empty())
    for (auto& e : fs::directory_iterator(regressions, ec))
      if (e.is_regular_file()) kept.push_back(e.path().string());
  std::sort(kept.begin(), kept.end());
  for (const std::string& file : target->seedFiles()) seeds.push_back({file, readFile(file), std::nullopt});
  for (const std::string& file : kept) seeds.push_back({file, readFile(file), std::nullopt});
  for (auto& s : seeds) {
    std::string err;
    s.tree = engine::Assets::parseJson(s.text, s.name, err);
  }
  if (seeds.empty()) return usage("no seed files");

  long long tried = 0, found = 0;
  auto runOne = [&](const std::string& input, const std::string& what) {
    g_current = input;
    ++tried;
    try {
      target->run(input);
      return;
    } catch (const fuzz::FuzzFinding& f) {
      std::cerr << "truckgame-fuzz: " << name << ": " << what << ": wrong answer: " << f.what() << "\n";
    } catch (const std::exception& e) {
      std::cerr << "truckgame-fuzz: " << name << ": " << what << ": an exception escaped: " << e.what() << "\n";
    }
    ++found;
    const std::string file = save + "/" + name + "-" + hashName(input) + ".json";
    std::ofstream(file, std::ios::binary) << input;
    std::cerr << "truckgame-fuzz: the input is in " << file << "\n";
  };

  const auto start = std::chrono::steady_clock::now();
  for (const auto& s : seeds) runOne(s.text, s.name);
  const long long asIs = tried;

  fuzz::Mutator m(seed);
  // Small seeds are picked more often than big ones: they run faster and
  // their mutations hit a larger share of what they hold. Seeds that are no
  // JSON (kept crashing inputs) only take text mutations, which seldom make
  // readable JSON again: they are picked less.
  std::vector<double> weights;
  for (const auto& s : seeds)
    weights.push_back((s.tree ? 1.0 : 0.1) / std::sqrt(1.0 + static_cast<double>(s.text.size())));
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  std::mt19937_64 picker(seed ^ 0x9e3779b97f4a7c15ull);
  double slowest = 0;
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  while (elapsed() < seconds && (runs < 0 || tried - asIs < runs)) {
    const fuzz::Seed& a = seeds[pick(picker)];
    const fuzz::Seed& b = seeds[pick(picker)];
    const std::string input = m.mutate(a, b);
    const double before = elapsed();
    runOne(input, "a mutation of " + fs::path(a.name).filename().string());
    slowest = std::max(slowest, elapsed() - before);
  }
  const std::string got = target->summary();
  std::printf(
      "truckgame-fuzz %s: %lld inputs (%lld seeds and kept cases as they are, %lld mutations%s%s) in %.1f s, "
      "slowest %.3f s, seed %llu: %lld found\n",
      name.c_str(), tried, asIs, tried - asIs, got.empty() ? "" : "; ", got.c_str(), elapsed(), slowest,
      static_cast<unsigned long long>(seed), found);
  return found ? 1 : 0;
}
