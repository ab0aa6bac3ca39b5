#pragma once
// An ads SDK for tests: nothing happens until the test says so.
//
// Requests wait (Hold) until the test completes or fails them, unless a
// standing reply says to answer every new request (of a kind) at once. A
// shown ad opens by itself (autoOpen; its impression follows) and then waits
// for the test to grant the reward, click, pay or close it. Like every SDK
// here, answers reach the game in the input phase of the next frame.
//
//   auto& sdk = rt.system<ScriptedAdsSdk>();
//   Ads::use(&sdk);
//   ... the game asks for an interstitial ...
//   sdk.completeNext();    rt.frame(1 / 60.0);   // loaded
//   ... the game shows it ...
//   sdk.close();           rt.frame(1 / 60.0);   // closed
#include <map>
#include <optional>

#include "engine/services/AdsSdkBase.h"

namespace engine {

class ScriptedAdsSdk final : public AdsSdkBase {
 public:
  enum class Reply { Hold, Fill, Fail };

  // The standing reply for new requests, for every kind or one kind.
  void setReply(Reply reply, AdError error = noFill());
  void setReply(AdKind kind, Reply reply, AdError error = noFill());

  struct Pending {
    uint64_t id;
    AdKind kind;
    std::string unitId;
    AdRequest request;
  };
  std::vector<Pending> pending() const;
  std::vector<Pending> pending(AdKind kind) const;

  // Answers one held request: the oldest (of a kind), or by id. False when
  // there is none.
  bool completeNext(std::optional<AdKind> kind = std::nullopt);
  bool failNext(std::optional<AdKind> kind = std::nullopt, AdError error = noFill());
  bool complete(uint64_t requestId);
  bool fail(uint64_t requestId, AdError error = noFill());
  // Answers every held request.
  int completeAll();

  // The showing ad.
  void setAutoOpen(bool on) { autoOpen_ = on; }
  bool open();
  bool earnReward();
  bool click();
  bool pay(AdValue value);
  bool close();
  bool failToOpen(AdError error);
  void setReward(AdReward r) { reward = std::move(r); }

  static AdError noFill() { return {AdError::kNoFill, "scripted", "No fill."}; }

 protected:
  void requestIssued(const Request& request) override;
  void presentAd(const AdState& ad) override;

 private:
  struct Standing {
    Reply reply = Reply::Hold;
    AdError error;
  };
  std::optional<uint64_t> oldest(std::optional<AdKind> kind) const;
  ResponseInfo nextInfo();

  Standing all_{Reply::Hold, noFill()};
  std::map<AdKind, Standing> byKind_;
  bool autoOpen_ = true;
  uint64_t responses_ = 0;
};

}  // namespace engine
