/*
 * Places a car from a named template in the scene, retyping its AICarScriptStraight component
 * first when another driver is asked for; an unknown template fails an expectation and yields
 * null.
 */
#include "TrafficScene.h"

#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"

namespace traffictest {

GameObject* TrafficScene::car(const char* templateName, glm::vec3 position, float heading, const char* driverType) {
  TemplateRef t = Templates::get(templateName);
  EXPECT_TRUE(t) << templateName;
  if (!t) return nullptr;
  if (driverType) {
    // Edited as a copy, so the template under the plain name keeps its driver.
    json data = *t.data;
    for (json& c : data["components"])
      if (c["type"] == "AICarScriptStraight") c["type"] = driverType;
    // For example TrafficCarWheeledAsMainMenuAiCar.
    const std::string name = std::string(templateName) + "As" + driverType;
    Templates::add(name, data);
    t = Templates::get(name);
  }
  return instantiate(t, position, eulerToQuat({0, heading, 0}));
}

}  // namespace traffictest
