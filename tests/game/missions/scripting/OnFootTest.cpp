// Boarding the truck on foot: the door button follows the entry volume, the
// door cannot open before the truck's cab is known, and the boarding hands
// over to driving 3 s after the tap.
#include "ScriptingTestKit.h"

#include "engine/vehicle/VehicleController.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/onfoot/OnFootEntry.h"

using scriptingtest::ScriptingTest;

namespace {

// Checks boarding by calling the character's trigger callbacks and Entertruck directly, with
// play() letting game time pass between the calls. SetUp wires a manager on an inactive object,
// which serves as a holder of references, to a truck and a walking character. The character
// reaches the door button through GmScript and the truck through the manager's CurrentTrucks.
// Objects that a test expects to appear start inactive, so that a later activeSelf() proves the
// change.
class OnFoot : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    // a manager standing by: only its objects are used
    gm = make("Manager", false)->addComponent<GameManagerzz>();
    gm->OpenDoorBtn = make("OpenDoorBtn", false);
    gm->OpenDoorArrow = make("OpenDoorArrow", false);
    gm->DrivingControls = make("DrivingControls", false);
    gm->VehicleCamera = make("VehicleCamera", false);
    gm->PauseBtn = make("PauseBtn", false);
    engine::GameObject* truck = make("Truck");
    cab = truck->addComponent<CarCharacterController>();
    cab->SitCharacter = make("Seated", false, truck);
    cab->CamCharacter_View = make("BoardingCamera", false, truck);
    cab->CarTriggerObj = make("EntryVolume", true, truck);
    gm->CurrentTrucks = truck;
    engine::GameObject* walker = make("Character");
    character = walker->addComponent<CharacterControl>();
    character->GmScript = gm;
    character->CharacterControllerObj = walker;
    // The tag is what makes this collider count as the entry volume: the "Wall" collider in the
    // first test leaves the door button off.
    entry = tagged("Entry", "CarController");
  }
  GameManagerzz* gm = nullptr;
  CarCharacterController* cab = nullptr;
  CharacterControl* character = nullptr;
  engine::Collider* entry = nullptr;
};

TEST_F(OnFoot, TheDoorButtonFollowsTheEntryVolumeButOpensNothingInTheFirstTwoSeconds) {
  play(0.5);
  character->onTriggerEnter(*entry);
  EXPECT_TRUE(gm->OpenDoorBtn->activeSelf());
  EXPECT_TRUE(gm->OpenDoorArrow->activeSelf());
  character->Entertruck();
  EXPECT_TRUE(character->gameObject().activeSelf()) << "the cab is not known yet";
  EXPECT_FALSE(cab->SitCharacter->activeSelf());
  character->onTriggerExit(*entry);
  EXPECT_FALSE(gm->OpenDoorBtn->activeSelf());
  EXPECT_FALSE(gm->OpenDoorArrow->activeSelf());
  character->onTriggerEnter(*tagged("Kerb", "Wall"));
  EXPECT_FALSE(gm->OpenDoorBtn->activeSelf()) << "only the entry volume counts";
  // With the 0.5 s played above this makes 2.5 s, past the two seconds after which
  // CharacterControlScript holds the cab.
  play(2);
  character->onTriggerEnter(*entry);
  EXPECT_TRUE(gm->OpenDoorBtn->activeSelf()) << "re-entering shows it again";
  EXPECT_EQ(character->CharacterControlScript.get(), cab);
}

TEST_F(OnFoot, BoardingSeatsTheDriverAndDrivingStartsThreeSecondsLater) {
  play(2.1);
  character->onTriggerEnter(*entry);
  character->Entertruck();
  EXPECT_FALSE(character->gameObject().activeSelf());
  EXPECT_TRUE(cab->SitCharacter->activeSelf());
  EXPECT_TRUE(cab->CamCharacter_View->activeSelf());
  EXPECT_FALSE(cab->CarTriggerObj->activeSelf());
  EXPECT_FALSE(gm->OpenDoorBtn->activeSelf());
  EXPECT_TRUE(gm->PauseBtn->activeSelf());
  // 2.9 s and then 3.1 s after the tap bracket the hand-over at 3 s. The walker's own object is
  // inactive by now, so the wait must not depend on it staying active.
  play(2.9);
  EXPECT_FALSE(gm->DrivingControls->activeSelf());
  play(0.2);
  EXPECT_TRUE(gm->DrivingControls->activeSelf());
  EXPECT_TRUE(gm->VehicleCamera->activeSelf());
  EXPECT_FALSE(cab->SitCharacter->activeSelf());
  EXPECT_FALSE(cab->CamCharacter_View->activeSelf());
  EXPECT_TRUE(engine::VehicleController::canControl);
}

}  // namespace
