#pragma once
// What an ads SDK was asked and what it reported, in order: every request
// (kind, unit id, keywords, extras) and every event (loaded, failed, shown,
// opened, paid, impression, clicked, reward, closed, failed to open, banner
// shown, hidden, moved and destroyed). The headless report lists it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/AdsSdk.h"

namespace engine {

struct AdRecordEntry {
  double realtime = 0;  // engine real time when it happened
  std::string event;    // "request", "loaded", "loadFailed", "show", "opened", ...
  AdKind kind = AdKind::Banner;
  std::string unitId;
  uint64_t adId = 0;                          // which ad or banner view (0 for initialisation)
  std::vector<std::string> keywords;          // requests only
  std::map<std::string, std::string> extras;  // requests only
  std::string detail;                         // error text, reward, position, ...
};

class AdsRecord {
 public:
  void add(AdRecordEntry entry);
  const std::vector<AdRecordEntry>& entries() const { return entries_; }
  // The entries of one event name, in order.
  std::vector<AdRecordEntry> withEvent(std::string_view event) const;
  std::vector<AdRecordEntry> requests() const { return withEvent("request"); }
  // Event names in order, "event kind" each ("loaded interstitial"), for compact assertions.
  std::vector<std::string> timeline() const;
  void clear() { entries_.clear(); }

  nlohmann::json toJson() const;

 private:
  std::vector<AdRecordEntry> entries_;
};

}  // namespace engine
