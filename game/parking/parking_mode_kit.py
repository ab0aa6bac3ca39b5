"""What both scenes of the parking and forklift modes are made of, on top of
the generator kit (tools/scenegen): the manager's object with its level
records, the camera and the light, the driving display and the screens
(objective, pause, complete, fail, loading). A mode's generator lays out its
own levels and vehicles and calls mode_scene():

    from parking_mode_kit import *
    doc = mode_scene(records, trucks=["@ParkingTruck"], ground=[...])

Every level record is an object that starts off, with a LevelData component
(see level_record) and its props as children; the manager switches on the
one of "CurrentLevel". The menu's tiles count levels from 1 (tile n writes
"CurrentLevel" n and opens once the mode's unlock key reaches n), so the
records are the manager's LevelScript entries 1..N and entry 0 stays empty:
"CurrentLevel" 0 is no level and leads back to the menu."""
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import *  # noqa: F401,F403,E402
from scenegen import (AMBER, GREEN, RED, WHITE, at, button, call, canvas, fill, group,  # noqa: E402
                      label, panel, rect, ui)

GM = "#gm/ParkingGameManager"
DRIVE = "#drivingInput/DrivingInput"


# ---- level records ------------------------------------------------------------------------

def level_record(oid, name, spawn, spawn_yaw, objective, next_unlock, props, parking=True, forklift=False,
                 vehicle=0, arrows=(), finish_effect=None, extra=None, view=None):
    """One level: its record object (off until played) with the spawn point,
    the props and, when given, the guidance arrows (ids, the first shown), the
    finish effect (an id of one of the props) and the camera view it opens
    with (0 chase, 4 top-down)."""
    fields = {"type": "LevelData", "Spawnpoint": "#%sSpawn" % oid, "NextUnlockLevel": next_unlock,
              "Unlocklevels": parking, "ForkliftMode": forklift, "vechileType": vehicle,
              "Objective_Message": objective, "Arrows": ["#" + a for a in arrows]}
    if finish_effect:
        fields["FinishEffect"] = "#" + finish_effect
    fields.update(extra or {})
    spawn_obj = {"name": "Spawnpoint", "id": oid + "Spawn", "position": spawn, "rotation": [0, spawn_yaw, 0]}
    comps = [fields]
    if view is not None:
        comps.append({"type": "ParkingView", "camera": "#vehicleCamera/VehicleCamera", "startView": view})
    return {"name": name, "id": oid, "active": False, "components": comps, "children": [spawn_obj] + props}


# ---- the driving display --------------------------------------------------------------------

def hud(extra=()):
    """Pause button, level number, hits left, objective panel and the driving buttons."""
    def held(op):
        return {"down": [call(DRIVE, op + "Pressed")], "up": [call(DRIVE, op + "Released")]}
    drive = [
        button("GasBtn", at([1, 0], -170, 190, 220, 300), "GAS", key="w", color=GREEN, **held("Gas")),
        button("BrakeBtn", at([1, 0], -420, 150, 220, 220), "BRAKE", key="s", color=RED, **held("Brake")),
        button("HandBrakeBtn", at([1, 0], -420, 330, 220, 110), "HAND", key="space", color=AMBER, size=34,
               **held("Handbrake")),
        button("LeftBtn", at([0, 0], 150, 150, 220, 220), "<", key="a", size=90, oid="leftBtn", **held("Left")),
        button("RightBtn", at([0, 0], 400, 150, 220, 220), ">", key="d", size=90, oid="rightBtn", **held("Right")),
        ui("SteeringWheel", at([0, 0], 280, 230, 400, 400),
           [{"type": "SteeringWheel", "color": [0.15, 0.15, 0.17, 0.9]}], oid="steeringWheel", active=False),
    ]
    o = canvas("HUD", [
        {"name": "DrivingInput", "id": "drivingInput", "components": [{"type": "DrivingInput"}]},
        # below the banner band along the top edge
        button("PauseBtn", at([0, 1], 100, -250, 140, 140), "II", key="escape", size=60,
               click=[call(DRIVE, "ReleaseAll"), call(GM, "PauseBtn")]),
        panel("LevelPanel", at([1, 1], -500, -230, 300, 120), [
            label("LevelLabel", rect([0, 0.6], [1, 1], [0, 0], [0, -4]), "LEVEL", 30, AMBER, True),
            label("LevelText", rect([0, 0], [1, 0.62], [0, 4], [0, 0]), "0", 56, WHITE, True, oid="levelText")]),
        panel("HitsPanel", at([1, 1], -180, -230, 300, 120), [
            label("HitsLabel", rect([0, 0.6], [1, 1], [0, 0], [0, -4]), "HITS LEFT", 30, AMBER, True),
            label("HitsText", rect([0, 0], [1, 0.62], [0, 4], [0, 0]), "5", 56, WHITE, True, oid="hitsText")]),
        button("ViewBtn", at([0, 1], 100, -550, 140, 110), "VIEW", key="c", size=34,
               click=[call("#hud/ParkingView", "ToggleView")]),
        button("ObjectiveBtn", at([0, 1], 100, -410, 140, 110), "?", key="o", size=60,
               click=[call(GM, "ShowMsgPanel"), call(GM, "InvokeMsgpanel")]),
        panel("ObjMsgPanel", at([0.5, 0.5], 0, 160, 1300, 200), [
            label("Title", rect([0, 0.62], [1, 1], [0, 0], [0, -8]), "OBJECTIVE", 36, AMBER, True),
            label("ObjectiveMsgs", rect([0, 0], [1, 0.65], [20, 8], [-20, 0]), "", 44, WHITE, True,
                  oid="objectiveText")], oid="objMsgPanel", active=False),
        ui("DrivingControls", fill(), [{"type": "SteeringWheelView", "Wheel": "#steeringWheel"}], drive,
           oid="drivingControls"),
    ] + list(extra), order=0, oid="hud")
    o["components"] += [{"type": "DrivingKeyBindings"},
                        {"type": "ParkingView", "camera": "#vehicleCamera/VehicleCamera"}]
    return o


def direction_dialogues():
    """The parking course's short direction notes (ParkingCarCheckpoints finds them by name)."""
    def note(name, text, color):
        # under the banner band, left of the level and hits panels
        return panel(name, at([0.5, 1], -160, -230, 760, 110),
                     [label("Text", fill(), text, 44, color, True)], oid=name[0].lower() + name[1:], active=False)
    return canvas("Directions", [
        note("ParkForwardModeDialogue", "Drive forward into the bay", GREEN),
        note("ParkReverseModeDialogue", "Reverse into the bay (hold S)", AMBER),
        note("ReverseImage", "REVERSE", AMBER),
    ], order=2)


# ---- the screens ----------------------------------------------------------------------------

def wide(name, y, text, op, key=None, color=AMBER, oid=None, x=0, w=700):
    return button(name, at([0.5, 1], x, y, w, 110), text, click=[call(GM, op)], key=key, color=color, oid=oid)


def screens():
    controls = settings_rows(GM)
    pause = dialog("PausePanel", "pausePanel", "PAUSED", [
        wide("ResumeBtn", -210, "RESUME", "ResumeBtn", key="return", color=GREEN),
        wide("RestartBtn", -330, "RESTART", "RestartBtn", key="r", x=-185, w=330),
        wide("HomeBtn", -330, "MENU", "HomeBtn", key="m", x=185, w=330),
    ] + controls, height=860)
    # the end screens answer the gamepad too: A (Enter) next, Y (R) restart, Back (Esc) menu
    complete = dialog("MissionCompletePanel", "completePanel", "LEVEL COMPLETE", [
        label("Parked", at([0.5, 1], 0, -230, 900, 70), "Well parked!", 54, WHITE, True),
        wide("NextBtn", -350, "NEXT", "NextLevelBtn", key="return", color=GREEN, oid="nextBtn"),
        wide("RestartBtn", -470, "RESTART", "RestartBtn", key="r", x=-185, w=330),
        wide("HomeBtn", -470, "MENU", "HomeBtn", key="escape", x=185, w=330),
    ], height=640)
    fail = dialog("MissionFailPanel", "failPanel", "LEVEL FAILED", [
        label("Reason", at([0.5, 1], 0, -230, 900, 70), "Too many hits", 54, WHITE, True),
        wide("RestartBtn", -350, "RESTART", "RestartBtn", key="r", color=GREEN),
        wide("HomeBtn", -470, "MENU", "HomeBtn", key="escape"),
    ], height=640)
    loading = canvas("LoadingPanel", [
        ui("Back", fill(), [{"type": "Image", "color": [0.05, 0.07, 0.1, 1]}]),
        label("Loading", at([0.5, 0.5], 0, 0, 900, 120), "LOADING...", 80, WHITE, True)], order=30, oid="loadingPanel")
    return [pause, complete, fail, loading]


# ---- the whole scene ------------------------------------------------------------------------

def mode_scene(records, trucks, ground, special=None, camera=None, hud_extra=(), extra_objects=(),
               manager_fields=None):
    """The scene: manager, camera, light, ground (objects; one may carry the
    id "groundPlane" and one "groundSprite"), level records, display and screens.
    `special` maps the special vehicle fields (DriveTruck, ...) to templates."""
    cam = {"type": "VehicleCamera", "distance": 15, "height": 8, "lookAtHeight": 1.5, "thirdPersonDistance": 22,
           "thirdPersonHeight": 12}
    cam.update(camera or {})
    ids = {o.get("id") for o in ground}
    manager = {
        "type": "ParkingGameManager", "LevelScript": [None] + ["#%s/LevelData" % r["id"] for r in records],
        "trucks": trucks,
        "Current_Truck": 0, "LoadingPanel": "#loadingPanel", "PausePanel": "#pausePanel",
        "MissionCompletePanel": "#completePanel", "missionFail_Panel": "#failPanel", "NextBtn": "#nextBtn",
        "ObjMsgPanel": "#objMsgPanel", "ObjectiveMsgs": "#objectiveText/Text", "ShowCurrentLevel": "#levelText/Text",
        "HitsText": "#hitsText/Text", "SteeringBtn": "#ctlSteering/Image", "TiltBtn": "#ctlTilt/Image",
        "ButtonBtn": "#ctlTouch/Image", "TouchBtnSprite": "missions/touch_on",
        "WhiteTouchBtnSprite": "missions/touch_off",
        "SteeringBtnSprite": "missions/steering_on", "WhiteSteeringBtnSprite": "missions/steering_off",
        "TiltBtnSprite": "missions/tilt_on", "WhiteTiltBtnSprite": "missions/tilt_off",
        "GraphicBtns": ["#gfxHigh/Image", "#gfxMedium/Image", "#gfxLow/Image"], "music": "#volumeSlider/Slider",
        "LeftBtn": "#leftBtn", "RightBtn": "#rightBtn",
        "MainCamera": "#vehicleCamera", "MainCamera1": "#vehicleCamera/Camera",
        "DriveCamScript": "#vehicleCamera/VehicleCamera", "BackgroundMusic": "#music", "CrashIcon": "@CrashIcon",
    }
    if "groundPlane" in ids:
        manager["GroundPlane"] = "#groundPlane/MeshRenderer"
    if "groundSprite" in ids:
        manager["GroundSprite"] = "#groundSprite"
    manager.update(special or {})
    manager.update(manager_fields or {})
    objects = [
        {"name": "GameManager", "id": "gm", "components": [manager]},
        {"name": "Sun", "rotation": [55, -35, 0], "components": [{"type": "Light", "intensity": 1.05}]},
        {"name": "Sky", "components": [{"type": "RenderSettings", "fog": True, "fogStartDistance": 140,
                                         "fogEndDistance": 480}]},
        {"name": "VehicleCamera", "id": "vehicleCamera", "tag": "MainCamera", "position": [0, 9, -16],
         "rotation": [25, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 700}, {"type": "AudioListener"}, cam]},
        {"name": "Music", "id": "music", "active": False,
         "components": [{"type": "AudioSource", "clip": "menu_music", "loop": True, "volume": 0.5}]},
        group("Ground", list(ground)),
        group("Levels", list(records)),
    ] + list(extra_objects) + [hud(hud_extra), direction_dialogues()] + screens()
    return {"objects": objects}


def crash_icon():
    """The crash marker put over a hit obstacle: a red warning sign on a post."""
    return {"name": "CrashIcon", "children": [
        {"name": "Sign", "position": [0, 1.6, 0], "rotation": [0, 0, 45], "scale": [0.7, 0.7, 0.08],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": RED}]},
        {"name": "Mark", "position": [0, 1.6, -0.06], "scale": [0.12, 0.45, 0.02],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": WHITE}]}]}


__all__ = ["GM", "DRIVE", "level_record", "hud", "direction_dialogues", "dialog", "wide", "screens", "mode_scene",
           "crash_icon"]
