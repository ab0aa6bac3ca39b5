#pragma once
// Small objects the level-scripting tests build in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"

namespace scriptingtest {

class ScriptingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::clear();
    engine::Log::setEcho(false);
    engine::Prefs::reset();
  }
  void TearDown() override {
    engine::Prefs::reset();
    engine::Log::setEcho(true);
  }

  engine::GameObject* make(const std::string& name, bool active = true, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = rt.createObject(name, parent ? &parent->transform() : nullptr);
    go->setActive(active);
    return go;
  }
  // An object with a trigger box and a tag, as a gate or a hook.
  engine::Collider* tagged(const std::string& name, const std::string& tag) {
    engine::GameObject* go = make(name);
    go->tag = tag;
    auto* box = go->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    return box;
  }
  // Frames of 1/60 s for that much game time.
  void play(double seconds) { rt.runFor(seconds); }

  engine::Runtime rt;
};

}  // namespace scriptingtest
