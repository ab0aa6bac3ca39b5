"""The gameplay scene BeginnerMode: the mission manager, the display, the
screens and the level records of both lists."""
from mission_assets_kit import *  # noqa: F401,F403
from level_plan import slots
from mission_assets_vehicles import TRUCKS, figure

# ---- configuration of the missions -----------------------------------------

TIME_LIMIT = 150            # seconds for every mission of the gameplay scene
REWARD_FIGURE = 2000        # the figure the complete screen counts up to
SPAWN = [0, 0.6, 0]         # where each level's truck starts, heading +z

# The level lists, one slot a level, indexed as "CurrentLevel" counts (the menu's
# tile n stores n). A slot is the level scene's name, or a dict with "scene" and
# further LevelDataScript fields (e.g. {"scene": "CraneLevel01", "CraneMode": True}),
# or None: a level not built yet (its tile shows SOON, its record is left out).
# They follow from the level plan's records (level_plan.py): a level is added there.
BEGINNER = slots("beginner")
EXTREME = slots("extreme")


def slot_scene(slot):
    """The level scene a slot names (None for a slot not built yet)."""
    return slot["scene"] if isinstance(slot, dict) else slot


def slot_fields(slot):
    """The further LevelDataScript fields a slot sets ("characterAt" is not one:
    it places the record's character spawn point, see record())."""
    return {k: v for k, v in slot.items() if k not in ("scene", "characterAt")} if isinstance(slot, dict) else {}


def built(slots):
    """Whether each slot holds a level."""
    return [s is not None for s in slots]


# ---- the gameplay scene -------------------------------------------------------------------

GM = "#gm/GameManagerzz"
MORE_MONEY_OFFER = "#gm/RewardedOffer"  # the no-cash panel's ad for more coins
DRIVE = "#drivingInput/DrivingInput"


def hud():
    """Timer, target time, pause and camera buttons, and the driving buttons."""
    def held(op):
        return {"down": [call(DRIVE, op + "Pressed")], "up": [call(DRIVE, op + "Released")]}
    drive = [
        # Held buttons: pressed sets the vehicle controller's input, released clears it.
        button("GasBtn", at([1, 0], -170, 190, 220, 300), "GAS", key="w", color=GREEN, oid="gasBtn",
               down=[call(DRIVE, "GasPressed"), call(GM, "TruckCameraAngles", True)],
               up=[call(DRIVE, "GasReleased"), call(GM, "TruckCameraAngles", False)]),
        button("BrakeBtn", at([1, 0], -420, 150, 220, 220), "BRAKE", key="s", color=RED, oid="brakeBtn",
               **held("Brake")),
        button("HandBrakeBtn", at([1, 0], -420, 330, 220, 110), "HAND", key="space", color=AMBER, size=34,
               oid="handBrakeBtn", **held("Handbrake")),
        button("LeftBtn", at([0, 0], 150, 150, 220, 220), "<", key="a", size=90, oid="leftBtn", **held("Left")),
        button("RightBtn", at([0, 0], 400, 150, 220, 220), ">", key="d", size=90, oid="rightBtn", **held("Right")),
        ui("SteeringWheel", at([0, 0], 280, 230, 400, 400),
           [{"type": "SteeringWheel", "color": [0.15, 0.15, 0.17, 0.9]}], oid="steeringWheel", active=False),
        button("HornBtn", at([1, 0], -170, 420, 150, 110), "HORN", key="h", size=32, click=[call(GM, "HornSound")]),
        # Speed and drive of the vehicle the player drives, at the bottom between wheel and pedals.
        ui("Speedometer", at([0.5, 0], 0, 95, 330, 150), [
            {"type": "Image", "color": PANEL},
            {"type": "Speedometer", "SpeedText": "#speedText/Text", "GearText": "#gearText/Text"}], [
            label("Speed", rect([0, 0.3], [0.68, 1], [10, 0], [0, -5]), "0", 76, WHITE, True, oid="speedText",
                  align="Right"),
            label("Unit", rect([0, 0], [0.68, 0.34], [10, 8], [0, 0]), "km/h", 28, AMBER, True, align="Right"),
            label("Gear", rect([0.7, 0.12], [0.97, 0.88], [0, 0], [0, 0]), "N", 80, AMBER, True, oid="gearText"),
        ], oid="speedometer"),
    ]
    o = canvas("HUD", [
        {"name": "DrivingInput", "id": "drivingInput", "components": [{"type": "DrivingInput"}]},
        # Banners take about 840 x 130 along the top edge (top left or top
        # centre): the timer and the pause button sit below that band.
        panel("TimerPanel", at([0.5, 1], 0, -230, 460, 150), [
            label("TimerLabel", rect([0, 0.62], [1, 1], [0, 0], [0, 0]), "TIME LEFT", 30, AMBER, True),
            label("TimerText", rect([0, 0.2], [1, 0.7], [0, 0], [0, 0]), "00:00:00", 64, WHITE, True, oid="timerText"),
            label("TargetLabel", rect([0, 0], [0.5, 0.25], [0, 0], [-10, 0]), "TARGET", 26, AMBER, True,
                  align="Right"),
            label("TargetTime", rect([0.5, 0], [1, 0.25], [10, 0], [0, 0]), "", 26, WHITE, oid="targetTime",
                  align="Left"),
        ], oid="timerPanel"),
        button("PauseBtn", at([0, 1], 100, -250, 140, 140), "II", key="escape", size=60, oid="pauseBtn",
               click=[call(DRIVE, "ReleaseAll"), call(GM, "PauseClick")]),
        button("CameraBtn", at([1, 1], -100, -100, 140, 140), "CAM", key="c", size=36, oid="cameraBtn",
               click=[call("#cameraSwitch/CameraControllers", "SetCameraOnOff")]),
        ui("DrivingControls", fill(), [{"type": "SteeringWheelView", "Wheel": "#steeringWheel"}], drive,
           oid="drivingControls"),
        ui("StartKillEngine", at([0.5, 1], 0, -380, 900, 100), [
            {"type": "Image", "color": PANEL}, {"type": "EngineStartButton", "Hint": "#engineHint"}], [
            label("Hint", rect([0, 0], [0.7, 1], [20, 0], [0, 0]), "Start the engine, then drive", 34, WHITE, True),
            button("EngineBtn", rect([0.72, 0.1], [0.98, 0.9], [0, 0], [0, 0]), "ENGINE", key="e", size=32,
                   color=GREEN, click=[call("#engineHint/EngineStartButton", "StartEngine")])],
           oid="engineHint", active=False),
        # below the timer panel and the engine hint
        label("StartingInfoMsg1", at([0.5, 0.5], 0, 40, 1400, 110), "Walk to the truck and get in", 52, WHITE, True,
              oid="infoMsg1", active=False),
        label("StartingInfoMsg2", at([0.5, 0.5], 0, 40, 1400, 110), "Take the machine to the marked place", 52, WHITE,
              True, oid="infoMsg2", active=False),
        label("BustedText", at([0.5, 0.5], 0, 150, 1200, 160), "BUSTED!", 120, RED, True, oid="bustedText",
              active=False),
        label("CrashText", at([0.5, 0.5], 0, 150, 1400, 160), "MISSION FAILED", 110, RED, True, oid="crashText",
              active=False),
        ui("CoinAnim", at([0.5, 1], 330, -230, 110, 110), [{"type": "Image", "color": AMBER}],
           [label("Plus", fill(), "+", 70, [0.3, 0.2, 0, 1], True)], oid="coinAnim", active=False),
        # Under the timer, clear of the banners of the top band; it empties from the right.
        panel("HealthBar", at([0.5, 1], 0, -335, 460, 40), [
            ui("Fill", rect([0, 0], [1, 1], [5, 5], [-5, -5]),
               [{"type": "Image", "color": GREEN, "imageType": "Filled", "fillMethod": "Horizontal"}],
               oid="carPower")],
              oid="healthBar", active=False),
        label("CopsAreGoneMsg", at([0.5, 0.5], 0, 0, 1400, 140), "The cops are gone!", 80, WHITE, True,
              oid="copsGone", active=False),
        # on foot: the door button comes in the truck's entry volume
        button("OpenDoorBtn", at([1, 0], -400, 300, 460, 130), "OPEN DOOR", key="return", size=44, color=GREEN,
               click=[call("#character/CharacterControl", "Entertruck")], oid="openDoorBtn", active=False),
        label("OpenDoorArrow", at([1, 0], -400, 420, 700, 80), "The driver's door: get in", 40, AMBER, True,
              oid="openDoorArrow", active=False),
        panel("JoystickTutorial", at([0, 0], 300, 560, 560, 170), [
            label("Hint", fill(), "Drag the stick to walk\n(or use the arrow keys)", 38, WHITE, True)],
              oid="joystickTutorial", active=False),
        # The forklift's hints (its fork joystick comes with the forklift).
        label("FingerUp", at([0.5, 0.5], 0, 160, 1500, 100), "Push the fork stick up (I) to lift the load", 48, AMBER,
              True, oid="fingerUp", active=False),
        label("FingerDown", at([0.5, 0.5], 0, 160, 1500, 100), "Pull the fork stick down (K) to set the load down", 48,
              AMBER, True, oid="fingerDown", active=False),
    ], order=0)
    # the key-bound buttons answer the driving keys the player chose
    o["components"].append({"type": "DrivingKeyBindings"})
    return o


def wide_button(name, y, text, click, key=None, color=AMBER, oid=None, x=0, w=700):
    return button(name, at([0.5, 1], x, y, w, 110), text, click=click, key=key, color=color, oid=oid)


def screens():
    controls = settings_rows(GM)
    links = [button("GameLink" + str(i), at([0.5, 1], -390 + (i - 1) * 260, -860, 240, 70), "GAME " + str(i),
                    size=28, color=[0.5, 0.7, 0.95, 1], click=[call(GM, "GameLink%d_Click" % i)]) for i in range(1, 5)]
    pause = dialog("PauseDialogue", "pauseDialogue", "PAUSED", [
        wide_button("ResumeBtn", -210, "RESUME", [call(GM, "Resume")], key="return", color=GREEN),
        wide_button("RestartBtn", -330, "RESTART", [call(GM, "RestartLevel")], key="r", x=-185, w=330),
        wide_button("MenuBtn", -330, "MENU", [call(GM, "MainMenu")], key="m", x=185, w=330),
    ] + controls + links, height=910)
    stars = [ui("Star%d" % (i + 1), at([0.5, 1], -110 + 110 * i, -205, 100, 100),
                [{"type": "Image", "color": WHITE, "sprite": "missions/star_off"}], oid="star%d" % i)
             for i in range(3)]
    complete = dialog("LevelCompleteDialogue", "completeDialogue", "LEVEL COMPLETE", stars + [
        label("RewardLabel", at([0.5, 1], -200, -290, 400, 70), "REWARD", 44, WHITE, True),
        label("RewardFigure", at([0.5, 1], 200, -290, 400, 90), "0", 70, AMBER, True, oid="rewardFigure"),
        label("YourTimeLabel", at([0.5, 1], -200, -375, 400, 60), "TIME LEFT", 36, AMBER, True),
        label("YourTime", at([0.5, 1], 200, -375, 400, 60), "", 40, WHITE, oid="yourTime"),
        label("TargetLabel", at([0.5, 1], -200, -430, 400, 50), "TARGET", 30, AMBER, True),
        label("TargetTime", at([0.5, 1], 200, -430, 400, 50), "", 30, WHITE, oid="completeTarget"),
        wide_button("NextBtn", -525, "NEXT", [call(GM, "Next")], key="n", color=GREEN, oid="nextBtn"),
        wide_button("RestartBtn", -645, "RESTART", [call(GM, "RestartLevel")], key="r", x=-185, w=330),
        wide_button("MenuBtn", -645, "MENU", [call(GM, "MainMenu")], key="m", x=185, w=330),
        wide_button("StuntsBtn", -770, "TRY STUNTS", [call(GM, "playNewThirdMode")], x=-185, w=330,
                    color=[0.5, 0.7, 0.95, 1]),
        wide_button("ParkingJamBtn", -770, "PARKING JAM", [call(GM, "playNewMode")], x=185, w=330,
                    color=[0.5, 0.7, 0.95, 1]),
    ], height=900)
    # the game's own stars by the time left (CompleteStars)
    complete["components"].append({"type": "CompleteStars", "Stars": ["#star%d/Image" % i for i in range(3)],
                                   "OnSprite": "missions/star_on", "OffSprite": "missions/star_off"})
    fail = dialog("LevelFailDialogue", "failDialogue", "LEVEL FAILED", [
        label("YourTimeLabel", at([0.5, 1], -200, -230, 400, 60), "TIME LEFT", 36, AMBER, True),
        label("YourTime", at([0.5, 1], 200, -230, 400, 60), "", 40, WHITE, oid="failYourTime"),
        label("BestTimeLabel", at([0.5, 1], -200, -290, 400, 60), "BEST TIME", 36, AMBER, True),
        label("BestTime", at([0.5, 1], 200, -290, 400, 60), "", 40, WHITE, oid="failBestTime"),
        wide_button("RestartBtn", -420, "RESTART", [call(GM, "RestartLevel")], key="r", color=GREEN),
        wide_button("MenuBtn", -540, "MENU", [call(GM, "MainMenu")], key="m"),
    ], height=680)
    offer = dialog("RewardAdTimeDialogue", "timeOffer", "TIME IS UP!", [
        label("Question", at([0.5, 1], 0, -240, 1000, 80), "Watch an ad for more time?", 48, WHITE),
        wide_button("YesBtn", -380, "YES", [call(GM, "Yes_Click")], key="y", color=GREEN, x=-185, w=330),
        wide_button("NoBtn", -380, "NO", [call(GM, "No_Click")], key="n", color=RED, x=185, w=330),
    ], height=520)
    arrest = dialog("ArrestedPanel", "arrestPanel", "ARRESTED!", [
        label("Offer", at([0.5, 1], 0, -240, 1000, 80), "Pay the police 2000 coins to go on?", 44, WHITE),
        wide_button("BribeBtn", -380, "PAY", [call(GM, "BribingCops")], key="return", color=GREEN, x=-185, w=330),
        wide_button("GiveUpBtn", -380, "GIVE UP", [call(GM, "CancelReward_FailLevel")], key="escape", color=RED,
                    x=185, w=330),
    ], height=520)
    no_cash = dialog("NoCashPanel", "noCashPanel", "NOT ENOUGH COINS", [
        label("Offer", at([0.5, 1], 0, -240, 1000, 80), "Watch an ad for 3000 coins?", 44, WHITE),
        # the coins come with the reward of the ad, not with the tap
        wide_button("MoreMoneyBtn", -380, "WATCH",
                    [call(GM, "ShowReward_For_More"), call(MORE_MONEY_OFFER, "Show")], key="return", color=GREEN,
                    x=-185, w=330),
        wide_button("GiveUpBtn", -380, "GIVE UP", [call(GM, "CancelReward_FailLevel")], key="escape", color=RED,
                    x=185, w=330),
    ], height=520)
    black = canvas("BlackScreen", [ui("Black", fill(), [{"type": "Image", "color": [0, 0, 0, 1]}])], order=15,
                   oid="blackScreen", active=False)
    loading = canvas("LoadingPanel", [
        ui("Back", fill(), [{"type": "Image", "color": [0.05, 0.07, 0.1, 1]}]),
        label("Loading", at([0.5, 0.5], 0, 0, 900, 120), "LOADING...", 80, WHITE, True)], order=30, oid="loadingPanel")
    return [pause, complete, fail, offer, arrest, no_cash, black, loading]


def sound(name, oid, clip, loop=False, volume=1.0):
    return {"name": name, "id": oid,
            "components": [{"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": False, "volume": volume}]}


# Seconds left at the win for two and three stars (the game's own rating); a
# slot may set its own TwoStarsTimeLeft / ThreeStarsTimeLeft.
TWO_STARS_LEFT = 40
THREE_STARS_LEFT = 75


def record(name, oid, slot, beginner, extreme):
    fields = {"type": "LevelDataScript", "Level_name": slot_scene(slot), "BeginnerLevel": beginner,
              "ExtremeLevel": extreme, "Spawnpoint": "#" + oid + "Spawn",
              "TwoStarsTimeLeft": TWO_STARS_LEFT, "ThreeStarsTimeLeft": THREE_STARS_LEFT}
    fields.update(slot_fields(slot))
    children = [{"name": "Spawnpoint", "id": oid + "Spawn", "position": SPAWN}]
    if isinstance(slot, dict) and "characterAt" in slot:
        # the level starts on foot: where the driver stands, and the arrows from
        # there to the truck's door
        x, y, z, yaw = slot["characterAt"]
        door = [-2.7, 0.05, 3.8]
        steps = 4
        arrows = [mesh("Arrow%d" % i, [x + (door[0] - x) * (i + 1) / (steps + 1), 0.06,
                                       z + (door[2] - z) * (i + 1) / (steps + 1)], [0.8, 0.03, 1.4], AMBER, "Wedge")
                  for i in range(steps)]
        children += [{"name": "CharacterSpawnpoint", "id": oid + "Character", "position": [x, y, z],
                      "rotation": [0, yaw, 0]},
                     group("CharacterArrows", arrows, oid=oid + "CharacterArrows", active=False)]
        fields.update({"CharacterSpawnpoint": "#%sCharacter/Transform" % oid,
                       "CharacterArrows": "#%sCharacterArrows" % oid})
    return {"name": name, "id": oid, "active": False, "components": [fields], "children": children}


def on_foot():
    """The driver walking to the truck in the levels that start on foot: his
    body, the camera behind him and the stick that walks him."""
    character = figure("Character", "character", [0, 0, 0])
    character["components"] = [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "CharacterControl", "CharacterControllerObj": "#character"},
        {"type": "CharacterWalker"}]
    character["children"] += [
        {"name": "CharacterCamera", "position": [0, 3.2, -6.5], "rotation": [16, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "depth": 4, "farClipPlane": 700}]},
        canvas("OnFootControls", [
            ui("WalkStick", at([0, 0], 300, 300, 380, 380),
               [{"type": "Joystick", "horizontalAxis": "WalkHorizontal", "verticalAxis": "WalkVertical"}],
               oid="walkStick")], order=2)]
    return group("OnFoot", [character], oid="onFoot", active=False)


def gameplay_scene():
    # The records run up to the last built slot; a slot not built below it keeps an
    # empty record so the indices still line up (its tile is covered in the menu).
    def records(slots, prefix, beginner):
        last = max(i for i, s in enumerate(slots) if s is not None)
        return [record("Level%d" % i, "%s%d" % (prefix, i), slots[i] if slots[i] is not None else "", beginner,
                       not beginner) for i in range(last + 1)]
    beginner = records(BEGINNER, "beginner", True)
    extreme = records(EXTREME, "extreme", False)
    police = [{"name": "PoliceCar%d" % i, "template": "@PoliceCar", "position": [-6 + 12 * i, 0.6, -25],
               "active": False, "id": "police%d" % i} for i in range(2)]
    manager = {
        "type": "GameManagerzz",
        "CarBustedtimer": TIME_LIMIT, "TempFinalScore": REWARD_FIGURE,
        "LevelScript": ["#beginner%d/LevelDataScript" % i for i in range(len(beginner))],
        "ExtremeLevelScript": ["#extreme%d/LevelDataScript" % i for i in range(len(extreme))],
        "LoadingPanel": "#loadingPanel", "PauseDialogue": "#pauseDialogue",
        "LevelCompleteDialogue": "#completeDialogue", "LevelFailDialogue": "#failDialogue",
        "RewardAdTimeDialogue": "#timeOffer", "PauseBtn": "#pauseBtn", "CameraBtn": "#cameraBtn",
        "TimerPanel": "#timerPanel", "GasBtn": "#gasBtn", "BrakeBtn": "#brakeBtn", "HandBrakeBtn": "#handBrakeBtn",
        "LeftBtn": "#leftBtn", "RightBtn": "#rightBtn", "DrivingControls": "#drivingControls",
        "BustedText": "#bustedText", "CrashText": "#crashText", "StartingInfoMsg1": "#infoMsg1",
        "StartingInfoMsg2": "#infoMsg2", "StartKillEngine": "#engineHint", "NextBtn": "#nextBtn",
        "CoinAnim": "#coinAnim", "DirectionalLight_BeginnerMode": "#sun", "ForkliftLevelScene": "ALevelForklift",
        "FingerUp": "#fingerUp", "FingerDown": "#fingerDown",
        "PoliceCars": ["#police0", "#police1"], "PoliceSiren": "#siren/AudioSource",
        "ArrestedPanel": "#arrestPanel", "NoCashPanel": "#noCashPanel", "CopsAreGoneMsg": "#copsGone",
        "BlackScreen": "#blackScreen", "CarPower": "#carPower/Image",
        "TruckHorn": "#truckHorn/AudioSource", "CarHorn": "#carHorn/AudioSource", "CoinSound": "#coinSound/AudioSource",
        "ClickSource": "#clickSource/AudioSource", "ButtonClickClip": "ui0",
        "VolumeSlider": "#volumeSlider/Slider",
        "GraphicsButtons": ["#gfxHigh/Image", "#gfxMedium/Image", "#gfxLow/Image"],
        "TouchControlImg": "#ctlTouch/Image", "SteeringControlImg": "#ctlSteering/Image",
        "TiltControlImg": "#ctlTilt/Image",
        "TouchSelectedSprite": "missions/touch_on", "TouchWhiteSprite": "missions/touch_off",
        "SteeringSelectedSprite": "missions/steering_on", "SteeringWhiteSprite": "missions/steering_off",
        "TiltSelectedSprite": "missions/tilt_on", "TiltWhiteSprite": "missions/tilt_off",
        "TimerText": "#timerText/Text", "TargetTimeText": ["#targetTime/Text", "#completeTarget/Text"],
        "YourTimeText": "#yourTime/Text", "GameOverYourTimeText": "#failYourTime/Text",
        "GameOverBestTimeText": "#failBestTime/Text", "ScoreText": "#rewardFigure/Text",
        "Trucks": ["@" + t["name"] for t in TRUCKS], "Forklift": "@Forklift", "Crane": "@Crane",
        "VehicleCamera": "#vehicleCamera",
        "ThirdpersonController": "#onFoot", "ThirdPersonControls": "#onFoot", "CurrentCharacter": "#character",
        "JoystickTutorial": "#joystickTutorial", "OpenDoorBtn": "#openDoorBtn", "OpenDoorArrow": "#openDoorArrow",
    }
    objects = [
        {"name": "GameManager", "id": "gm", "components": [
            manager, {"type": "RewardedOffer", "onRewarded": [call(GM, "RewardAfter_More_MoneyAd")]}]},
        {"name": "DirectionalLight_BeginnerMode", "id": "sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "intensity": 1.05}]},
        {"name": "Sky", "components": [{"type": "RenderSettings", "fog": True, "fogStartDistance": 120,
                                         "fogEndDistance": 520}]},
        {"name": "VehicleCamera", "id": "vehicleCamera", "tag": "MainCamera", "position": [0, 9, -22],
         "rotation": [15, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 900}, {"type": "AudioListener"},
                        {"type": "VehicleCamera", "distance": 25, "height": 8, "lookAtHeight": 2.5,
                         "thirdPersonDistance": 32, "thirdPersonHeight": 13}]},
        {"name": "CameraSwitch", "id": "cameraSwitch",
         "components": [{"type": "CameraControllers", "MainCamera": "#vehicleCamera"}]},
        group("LevelRecords", [group("Beginner", beginner), group("Extreme", extreme)]),
        group("PoliceCars", police),
        on_foot(),
        group("Sounds", [sound("TruckHorn", "truckHorn", "horn"), sound("CarHorn", "carHorn", "horn", volume=0.7),
                         sound("CoinSound", "coinSound", "coin"), sound("ClickSource", "clickSource", "ui0"),
                         sound("PoliceSiren", "siren", "siren", loop=True, volume=0.8)]),
        hud(),
    ] + screens()
    return {"objects": objects}
