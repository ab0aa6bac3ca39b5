/*
 * Stores ad events in the order they were added and gives them back filtered by name, as short
 * text lines, or as JSON.
 */
#include "engine/services/AdsRecord.h"

namespace engine {

void AdsRecord::add(AdRecordEntry entry) { entries_.push_back(std::move(entry)); }

std::vector<AdRecordEntry> AdsRecord::withEvent(std::string_view event) const {
  std::vector<AdRecordEntry> out;
  for (const auto& e : entries_)
    if (e.event == event) out.push_back(e);
  return out;
}

std::vector<std::string> AdsRecord::timeline() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  // A loaded interstitial gives "loaded interstitial".
  for (const auto& e : entries_) out.push_back(e.event + " " + adKindName(e.kind));
  return out;
}

nlohmann::json AdsRecord::toJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : entries_) {
    nlohmann::json j = {{"realtime", e.realtime}, {"event", e.event}, {"kind", adKindName(e.kind)}};
    if (!e.unitId.empty()) j["unitId"] = e.unitId;
    if (e.adId) j["adId"] = e.adId;
    // Keywords and extras are written for requests even when empty, while the unit id, ad id and
    // detail are left out when empty or 0.
    if (e.event == "request") {
      j["keywords"] = e.keywords;
      j["extras"] = e.extras;
    }
    if (!e.detail.empty()) j["detail"] = e.detail;
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace engine
