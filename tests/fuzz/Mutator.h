#pragma once
// A small mutation engine for JSON inputs: changes to the parsed tree (values
// of another kind, numbers at the edges, ids and names swapped, nodes dropped,
// copied or nested deeper) and to the text (bytes flipped, spans cut, copied
// or spliced from another seed, tokens that have hurt readers before).
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fuzz {

struct Seed {
  std::string name;
  std::string text;
  std::optional<nlohmann::json> tree;  // when the text is JSON
};

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}
  // One new input from a seed (another seed may lend it a span).
  std::string mutate(const Seed& seed, const Seed& other);
  size_t below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }

 private:
  void mutateTree(nlohmann::json& root);
  void mutateText(std::string& text, const std::string& other);
  nlohmann::json oddValue(const nlohmann::json& around);
  std::mt19937_64 rng_;
};

}  // namespace fuzz
