/*
 * Lets a test play the ad network by hand: requests stay in the base class's open list until they
 * are completed or failed, and the showing ad changes state when a method here is called. The
 * answers and events go through the base class, which queues the game's callbacks, so a true
 * result here means the step was accepted and not that the game has heard of it.
 */
#include "engine/services/AdsScripted.h"

namespace engine {

void ScriptedAdsSdk::setReply(Reply reply, AdError error) {
  // A reply for all kinds wipes the replies set per kind, so set the general one first and the
  // exceptions after it.
  all_ = {reply, std::move(error)};
  byKind_.clear();
}

void ScriptedAdsSdk::setReply(AdKind kind, Reply reply, AdError error) { byKind_[kind] = {reply, std::move(error)}; }

std::vector<ScriptedAdsSdk::Pending> ScriptedAdsSdk::pending() const {
  std::vector<Pending> out;
  for (const auto& r : openRequests()) out.push_back({r.id, r.kind, r.unitId, r.request});
  return out;
}

std::vector<ScriptedAdsSdk::Pending> ScriptedAdsSdk::pending(AdKind kind) const {
  std::vector<Pending> out;
  for (const auto& r : openRequests())
    if (r.kind == kind) out.push_back({r.id, r.kind, r.unitId, r.request});
  return out;
}

std::optional<uint64_t> ScriptedAdsSdk::oldest(std::optional<AdKind> kind) const {
  for (const auto& r : openRequests())
    if (!kind || r.kind == *kind) return r.id;
  return std::nullopt;
}

ResponseInfo ScriptedAdsSdk::nextInfo() {
  ResponseInfo info;
  info.responseId = "scripted-" + std::to_string(++responses_);
  info.adapter = "scripted";
  return info;
}

bool ScriptedAdsSdk::completeNext(std::optional<AdKind> kind) {
  auto id = oldest(kind);
  return id && complete(*id);
}

bool ScriptedAdsSdk::failNext(std::optional<AdKind> kind, AdError error) {
  auto id = oldest(kind);
  return id && fail(*id, std::move(error));
}

bool ScriptedAdsSdk::complete(uint64_t requestId) { return fulfil(requestId, nextInfo()); }
bool ScriptedAdsSdk::fail(uint64_t requestId, AdError error) { return reject(requestId, std::move(error)); }

// Ends because fulfil takes each request out of the open list at once, before its callback runs.
int ScriptedAdsSdk::completeAll() {
  int n = 0;
  while (completeNext()) ++n;
  return n;
}

void ScriptedAdsSdk::requestIssued(const Request& r) {
  auto it = byKind_.find(r.kind);
  // A kind's own entry wins even when it is Hold: with Fill for all and Hold for Banner, banner
  // requests wait.
  const Standing& s = it != byKind_.end() ? it->second : all_;
  if (s.reply == Reply::Fill) complete(r.id);
  else if (s.reply == Reply::Fail) fail(r.id, s.error);
}

void ScriptedAdsSdk::presentAd(const AdState& ad) {
  if (autoOpen_) open();
}

bool ScriptedAdsSdk::open() {
  if (!isShowing()) return false;
  reportOpened(showingId());
  reportImpression(showingId());
  return true;
}

bool ScriptedAdsSdk::earnReward() {
  if (!isShowing() || !isRewardedKind(showingKind())) return false;
  reportReward(showingId());
  return true;
}

bool ScriptedAdsSdk::click() {
  if (!isShowing()) return false;
  reportClicked(showingId());
  return true;
}

bool ScriptedAdsSdk::pay(AdValue value) {
  if (!isShowing()) return false;
  reportPaid(showingId(), std::move(value));
  return true;
}

bool ScriptedAdsSdk::close() {
  if (!isShowing()) return false;
  // The ad stops showing at once, so a second close returns false even before onClosed has run.
  reportClosed(showingId());
  return true;
}

bool ScriptedAdsSdk::failToOpen(AdError error) {
  if (!isShowing()) return false;
  reportFailedToOpen(showingId(), std::move(error));
  return true;
}

}  // namespace engine
