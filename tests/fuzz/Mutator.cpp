/*
 * Makes a new input from one seed, with a second seed as a source of text to splice in. mutate
 * works on a copy of the parsed JSON when there is one, which keeps the result readable so that it
 * gets past the parser, or else on the raw text, which tests the parser itself. Some inputs get
 * both, the tree edits first. The choices are drawn through below, so the order of the draws is
 * part of what a random seed reproduces.
 */
#include "tests/fuzz/Mutator.h"

#include <algorithm>

namespace fuzz {
using nlohmann::json;

namespace {

// Text that readers have choked on, or that sits on an edge of some range.
const char* const kTokens[] = {
    "1e999",
    "-1e999",
    "1e39",
    "-1e-400",
    "2147483648",
    "-2147483649",
    "4294967296",
    "18446744073709551616",
    "9223372036854775808",
    "-0",
    "0.0",
    "null",
    "true",
    "[]",
    "{}",
    "\"\"",
    "\"#@x:y\"",
    "\"#@1:1\"",
    "\"#@:\"",
    "\"#\"",
    "\"@\"",
    "\"#id/\"",
    "\"#a:\"",
    "\"\\u0000\"",
    "\"\\ud800\"",
    "\"\\\\\"",
    "/*",
    "//",
    "\"type\"",
    "\"template\"",
    "\"children\"",
    "\"components\"",
    "\"objects\"",
    ",",
    ":",
    "\"",
    "{\"a\":1,\"a\":2}",
};

}  // namespace

// The whole numbers sit at the 64-bit limits or one step outside the 32-bit range, and 1e300 and
// -1e39 fit a double but not a float. The last two cases wrap the given value instead of replacing
// it.
json Mutator::oddValue(const json& around) {
  switch (below(18)) {
    case 0:
      return nullptr;
    case 1:
      return below(2) == 0;
    case 2:
      return std::numeric_limits<int64_t>::max();
    case 3:
      return std::numeric_limits<int64_t>::min();
    case 4:
      return 2147483648ll;
    case 5:
      return -2147483649ll;
    case 6:
      return std::numeric_limits<uint64_t>::max();
    case 7:
      return 1e300;
    case 8:
      return -1e39;
    case 9:
      return 0.5;
    case 10:
      return "";
    case 11:
      return "#@x:y";
    case 12:
      return "@" + std::string(300, 'x');
    case 13:
      return std::string(below(2) ? 5000 : 40, 'z');
    case 14:
      return json::array();
    case 15:
      return json::object();
    case 16:
      return json::array({around});
    default:
      return json{{"children", json::array({around})}};
  }
}

// Makes one edit at a random node. The list of nodes is rebuilt for each call because it holds
// pointers into the tree, which an edit can leave dangling.
void Mutator::mutateTree(json& root) {
  // Every node, with the container that holds it.
  struct Node {
    json* value;
    json* parent;
    std::string key;
    size_t index;
  };
  std::vector<Node> nodes{{&root, nullptr, {}, 0}};
  std::vector<std::string> strings;
  // The list grows while it is walked, level by level from the root, so it is read by index and
  // the pointer is copied out before anything is added. The limit is checked once per node, so one
  // wide container can overshoot it.
  for (size_t i = 0; i < nodes.size() && nodes.size() < 200000; ++i) {
    json* v = nodes[i].value;
    if (v->is_object())
      for (auto it = v->begin(); it != v->end(); ++it) nodes.push_back({&it.value(), v, it.key(), 0});
    else if (v->is_array())
      for (size_t k = 0; k < v->size(); ++k) nodes.push_back({&(*v)[k], v, {}, k});
    else if (v->is_string() && strings.size() < 5000) strings.push_back(v->get<std::string>());
  }
  {  // one edit: any change may free nodes of the list
    Node n = nodes[below(nodes.size())];
    switch (below(7)) {
      case 0:
      case 1:
        *n.value = oddValue(*n.value);
        break;
      case 2:  // a string swapped for another one of the same file (ids, type names, references)
        // The chosen node need not be a string itself: a number or a whole object can be replaced
        // as well.
        if (!strings.empty()) *n.value = strings[below(strings.size())];
        break;
      case 3:  // a number nudged over an edge
        // 3000 becomes 3000000001, past the 32-bit range, or about -3e33, and 0 becomes 1. The
        // result is a double even for a whole number.
        if (n.value->is_number()) *n.value = n.value->get<double>() * (below(2) ? -1e30 : 1e6) + 1;
        else *n.value = oddValue(*n.value);
        break;
      case 4:  // drop it
        // The root has no parent, so dropping or copying it does nothing.
        if (n.parent && n.parent->is_object()) n.parent->erase(n.key);
        else if (n.parent && n.parent->is_array() && n.index < n.parent->size()) n.parent->erase(n.index);
        break;
      case 5:  // copy it beside itself
        // In an array the copy goes to the end. In an object "id" is copied to "id_", replacing a
        // member of that name.
        if (n.parent && n.parent->is_array()) n.parent->push_back(*n.value);
        else if (n.parent && n.parent->is_object()) (*n.parent)[n.key + "_"] = *n.value;
        break;
      default:  // nest it deeper, several times over
        for (size_t d = 1 + below(40); d > 0; --d) *n.value = json::array({*n.value});
        break;
    }
  }
}

// Each edit draws its position anew because the length changes. The position may equal the length,
// so text can be added at the end or to an empty input.
void Mutator::mutateText(std::string& text, const std::string& other) {
  const int edits = 1 + static_cast<int>(below(4));
  for (int e = 0; e < edits; ++e) {
    const size_t at = below(text.size() + 1);
    switch (below(7)) {
      case 0:
        if (!text.empty()) text[below(text.size())] ^= static_cast<char>(1u << below(8));
        break;
      case 1:
        if (!text.empty()) text[below(text.size())] = static_cast<char>(below(256));
        break;
      case 2: {  // cut a span
        // The length is limited to what is left after the position, so at the very end nothing is
        // cut.
        const size_t len = std::min(text.size() - at, 1 + below(64));
        text.erase(at, len);
        break;
      }
      case 3: {  // copy a span elsewhere
        if (text.empty()) break;
        // substr stops at the end of the text, so the span may be shorter than drawn. It is copied
        // out before the insert moves the text.
        const size_t from = below(text.size());
        const std::string span = text.substr(from, 1 + below(128));
        text.insert(below(text.size() + 1), span);
        break;
      }
      case 4: {  // splice in a span of another seed
        if (other.empty()) break;
        const size_t from = below(other.size());
        text.insert(at, other.substr(from, 1 + below(256)));
        break;
      }
      case 5:
        text.insert(at, kTokens[below(std::size(kTokens))]);
        break;
      default: {  // deep nesting at a random place
        // Either 150 to 249 levels or 20000, with no closing brackets. A run of '[' is valid JSON
        // as far as it goes, while '{' already fails at the second one.
        const size_t depth = below(2) ? 150 + below(100) : 20000;
        text.insert(at, std::string(depth, below(2) ? '[' : '{'));
        break;
      }
    }
  }
}

std::string Mutator::mutate(const Seed& seed, const Seed& other) {
  std::string text;
  // Seeds that are no JSON have no tree and take the text path each time. The others take the tree
  // path about two times in three.
  if (seed.tree && below(3) != 0) {
    json copy = *seed.tree;
    for (size_t edits = 1 + below(3); edits > 0; --edits) mutateTree(copy);
    // With the replace handler, bytes that are not valid UTF-8 are written as a replacement
    // character, where the default would throw.
    text = copy.dump(-1, ' ', false, json::error_handler_t::replace);
    if (below(4) == 0) mutateText(text, other.text);
  } else {
    text = seed.text;
    mutateText(text, other.text);
  }
  if (text.size() > (1u << 22)) text.resize(1u << 22);  // keep inputs within a few MB
  return text;
}

}  // namespace fuzz
