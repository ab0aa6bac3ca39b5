/*
 * Cycles between timed play and a rewind pause using two shared flags. start() and PlayClick() arm
 * both flags and the timer, EndPlay() only raises GameOver, and the next update() brings up the
 * controls.
 */
#include "game/missions/GameGOD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"

bool GameGOD::GameOver = false;
bool GameGOD::SaveLastPos = false;
ENGINE_RESET_STATIC(GameGOD::GameOver = false; GameGOD::SaveLastPos = false);

namespace {
constexpr float kPlaySeconds = 4.5f;
}

void GameGOD::start() {
  SaveLastPos = true;
  GameOver = false;
  setActiveIf(SliderBtn, false);
  setActiveIf(PlayBtn, false);
  invoke("EndPlay", kPlaySeconds);
}

void GameGOD::EndPlay() { GameOver = true; }

void GameGOD::update() {
  engine::Log::info(std::string("GameOver:") + (GameOver ? "True" : "False"));
  // SaveLastPos makes this a one-time step: GameOver stays true during the pause, but clearing
  // SaveLastPos keeps later frames from showing the controls again until PlayClick() rearms it.
  if (GameOver && SaveLastPos) {
    setActiveIf(SliderBtn, true);
    setActiveIf(PlayBtn, true);
    SaveLastPos = false;
  }
}

void GameGOD::PlayClick() {
  setActiveIf(SliderBtn, false);
  setActiveIf(PlayBtn, false);
  SaveLastPos = true;
  GameOver = false;
  invoke("EndPlay", kPlaySeconds);
}

void GameGOD::reflect(engine::Reflector<GameGOD>& r) {
  r.field("SliderBtn", &GameGOD::SliderBtn)
      .field("PlayBtn", &GameGOD::PlayBtn)
      .method("PlayClick", &GameGOD::PlayClick)
      .method("EndPlay", &GameGOD::EndPlay);
}
REGISTER_COMPONENT(GameGOD)
