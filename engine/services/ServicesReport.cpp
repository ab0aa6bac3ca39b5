/*
 * Gathers what each service recorded into one JSON object, asking the services one after another
 * and keeping no state of its own.
 */
#include "engine/services/ServicesReport.h"

#include "engine/core/Runtime.h"
#include "engine/services/ActivitySpinner.h"
#include "engine/services/AdsRecord.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Analytics.h"
#include "engine/services/Links.h"
#include "engine/services/Notifications.h"
#include "engine/services/Vibration.h"

namespace engine {

nlohmann::json servicesReport() {
  nlohmann::json out;
  // The ads SDK is only asked while a Runtime exists; otherwise the key still appears, with an
  // empty array.
  out["ads"] = Runtime::exists() ? Ads::sdk().record().toJson() : nlohmann::json::array();
  nlohmann::json events = nlohmann::json::array();
  for (const auto& e : Analytics::events()) events.push_back(Analytics::toJson(e));
  out["analytics"] = std::move(events);
  nlohmann::json pending = nlohmann::json::array();
  // This call does not poll: it leaves out one-offs whose time has passed, and the shown list
  // below holds only what poll() has already recorded.
  for (const auto& n : Notifications::pending()) pending.push_back(Notifications::toJson(n));
  out["notificationsPending"] = std::move(pending);
  out["notificationsShown"] = Notifications::shownJson();
  out["links"] = Links::toJson();
  out["vibrations"] = Vibration::toJson();
  out["activitySpinner"] = {{"spinning", ActivitySpinner::isSpinning()},
                            {"style", spinnerStyleName(ActivitySpinner::style())}};
  return out;
}

}  // namespace engine
