#pragma once
// What the platform services saw during a run, for the headless report:
//   {"ads": [...the ads SDK's record...], "analytics": [...events...],
//    "notificationsPending": [...], "notificationsShown": [...],
//    "links": [...], "vibrations": [...],
//    "activitySpinner": {"spinning": false, "style": "small"}}
// Call it while the run's Runtime still exists.
#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json servicesReport();

}  // namespace engine
