/*
 * Hands a level scene's forklift loads, delivered copies and stop markers to the mission manager's
 * current record at start, then has that record show its first load.
 */
#include "game/machinery/ForkliftStops.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/LevelDataScript.h"

void ForkliftStops::start() {
  LevelDataScript* record = GameManagerzz::gm ? GameManagerzz::gm->currentRecord() : nullptr;
  if (!record) {
    engine::Log::info("The forklift stops of " + gameObject().name + " have no mission record to go to");
    return;
  }
  // Entries belong together by index, so the lengths should match. A mismatch, say 3 loads and 2
  // stops, is logged and the lists are handed over all the same.
  if (PickCar.size() != Truckstop.size() || DummyCar.size() != Truckstop.size())
    engine::Log::error("The forklift stops of " + gameObject().name + " differ in length: " +
                       std::to_string(PickCar.size()) + " loads, " + std::to_string(DummyCar.size()) +
                       " delivered copies, " + std::to_string(Truckstop.size()) + " stops");
  record->PickCar = PickCar;
  record->DummyCar = DummyCar;
  record->Truckstop = Truckstop;
  record->showFirstPickCar();
}

void ForkliftStops::reflect(engine::Reflector<ForkliftStops>& r) {
  r.field("PickCar", &ForkliftStops::PickCar)
      .field("DummyCar", &ForkliftStops::DummyCar)
      .field("Truckstop", &ForkliftStops::Truckstop);
}
REGISTER_COMPONENT(ForkliftStops)
