#!/usr/bin/env python3
"""Writes the animal rescue mode.

    python3 tools/regen.py     (or this file on its own, with tools/ on the path)

Outputs (all generated; edit this file and run it again instead):
    assets/scenes/AnimalRescue.scene.json   the mode: the shared rigs, the interface and the eight levels
    assets/scenes/AnimalLvl0..7.scene.json  each level's jungle, added to the mode's scene when it starts
    assets/templates/RangerJeep.template.json  the rangers' jeep parked at each level's start

One row of LEVELS per level. Every level plays the same three phases, joined
by skippable cutscenes:

  shoot  the rifle stands at the level's hide; the animals stand ahead of it
         at the row's bearings. Zoom, aim and fire darts until all are asleep;
         the last one fades the scene out, and under the dark the sleeping
         animals lie in a cage beside the crane and the crane takes over.
  crane  the cage stands under the crane's hook (the crane's boom points to
         the right); lower the hook onto it, lift it, turn the crane half
         round: the cage comes down on the truck parked on the left.
  drive  drive the truck up the jungle track to the finish. The truck is
         parked at the unloading place beside a second crane stand (the crane
         is moved there) with its cage under the hook again: lower, lift,
         turn half round onto the release pad, open the cage and watch the
         animals run off into the jungle.

The first level teaches zoom and shoot, and shows the crane's buttons one by
one. The crane's geometry is the crane generator's (crane_tip), so the hook,
the cages, the truck bed and the pads agree with what the scripts do.
"""
import math
import os
import sys

try:
    import scenegen  # noqa: F401
except ImportError:
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
HERE = os.path.dirname(os.path.abspath(__file__))
for sub in ("machinery", "missions", "traffic", "animals"):
    sys.path.insert(0, os.path.join(HERE, "..", sub))

from scenegen import (AMBER, DARK, DIM, GLASS, GREEN, PANEL, RED, STEEL, WHITE, at, button, call, canvas,  # noqa: E402
                      fill, group, label, mesh, panel, rect, solid, ui, wheel, write_json)
import make_animal_assets as animalgen  # noqa: E402
import make_crane_assets as cranegen  # noqa: E402

MADE_BY = "game/animalrescue/make_rescue_assets.py"

GM = "#rescueManager/GameManagerRescue"
UIM = "#rescueUi/UiManagerRescue"
CRANE = "#crane/MobileCraneController"
DRIVE = "#driveCanvas/DrivingInput"
RIFLE = "#rifle/RifleRig"
CUTCAM = "cutCam"

BED_TAG = "RescueBed"
PAD_TAG = "RescueRelease"
LEAF = [0.16, 0.42, 0.18, 1]
BARK = [0.36, 0.24, 0.14, 1]
MUD = [0.42, 0.33, 0.22, 1]
CAGE_BARS = [0.25, 0.26, 0.28, 1]
CAGE_FLOOR = [0.55, 0.42, 0.25, 1]

# ---- the levels ----------------------------------------------------------------------------
# animals: (kind, bearing in degrees right of the rifle's heading, distance m[, walk: m it walks in towards
# the hide along its bearing during the opening, slowing to a stop when the opening ends])
# grass, leaf: the jungle's colours; track: the drive's length (m); trees: how dense the jungle is.
LEVELS = [
    # the tutorial: one lion straight ahead, zoom and shoot are taught
    dict(title="Lion of the plains", animals=[("Lion", 0, 26)], grass=[0.45, 0.55, 0.25, 1], leaf=LEAF, track=70,
         trees=18, tutorial=True, intro="A lion has wandered near the village. Calm it and take it home."),
    # two zebras side by side
    dict(title="Zebra crossing", animals=[("Zebra", -8, 30), ("Zebra", 8, 30)], grass=[0.5, 0.6, 0.3, 1],
         leaf=[0.2, 0.45, 0.2, 1], track=85, trees=22, intro="Two zebras are stuck by the farm fence."),
    # a tiger in the dark jungle
    dict(title="Tiger in the teak", animals=[("Tiger", 5, 34)], grass=[0.3, 0.45, 0.2, 1], leaf=[0.1, 0.32, 0.12, 1],
         track=95, trees=34, intro="A tiger hides in the teak forest. It needs two darts."),
    # a gorilla on the hill
    dict(title="Mountain gorilla", animals=[("Gorilla", -6, 28)], grass=[0.28, 0.4, 0.22, 1],
         leaf=[0.12, 0.36, 0.16, 1], track=100, trees=30, intro="A gorilla came down from the mountain."),
    # a rhino by the river
    dict(title="Rhino at the river", animals=[("Rhino", 4, 36)], grass=[0.48, 0.5, 0.3, 1], leaf=[0.25, 0.45, 0.2, 1],
         track=110, trees=20, river=True, intro="A rhino blocks the river ford."),
    # an elephant: four darts
    dict(title="The lost elephant", animals=[("Elephant", 0, 40, 9)], grass=[0.5, 0.52, 0.32, 1],
         leaf=[0.22, 0.4, 0.18, 1], track=120, trees=24, intro="A young elephant lost its herd. It takes four darts."),
    # lion and tiger
    dict(title="Big cats", animals=[("Lion", -10, 30), ("Tiger", 10, 32)], grass=[0.4, 0.5, 0.24, 1],
         leaf=[0.14, 0.38, 0.14, 1], track=130, trees=36, intro="A lion and a tiger roam the plantation."),
    # a rhino and a gorilla, seven darts: the longest job
    dict(title="The heavy lift", animals=[("Gorilla", -9, 36), ("Rhino", 9, 38)], grass=[0.46, 0.48, 0.28, 1],
         leaf=[0.2, 0.42, 0.2, 1], track=150, trees=40, river=True,
         intro="A rhino and a gorilla need a new home far from the road."),
]
LEVEL_SPACING = 600.0  # m between the levels' areas along x
HP = {"Lion": 80, "Tiger": 80, "Elephant": 160, "Gorilla": 120, "Rhino": 140, "Zebra": 60}
SIZE = {"Lion": (0.9, 2.3), "Tiger": (0.9, 2.3), "Elephant": (2.0, 4.1), "Gorilla": (1.1, 1.6),
        "Rhino": (1.4, 3.5), "Zebra": (0.7, 2.3)}  # (width, length) of each kind
DART_DAMAGE = 40

# ---- geometry (crane-local: the crane's root, its heading +z) -------------------------------
CRANE_Y = cranegen.SPAWN[1]
BOOM_START = cranegen.START_BOOM
REACH = cranegen.crane_tip(90, BOOM_START, cranegen.RETRACTED)  # with the boom turned right
RIGHT = (REACH[0] - cranegen.SPAWN[0], REACH[2] - cranegen.SPAWN[2])  # the hook over the right side (x, z)
LEFT = (-RIGHT[0], RIGHT[1])
HANG = 1.0  # a cage's top below the hook's centre
TRIGGER_RIM = 0.6
BED_TOP = 1.45  # the truck bed's top above the truck's root
TRUCK_AT = (LEFT[0], 0.3, LEFT[1] + 2.0)  # the truck's root: its bed centre (truck-local z -2) under the hook
TRUCK_FORWARD_CLEAR = 12.0


def r3(v):
    return [round(c, 3) for c in v]


def animal_height(kind):
    """The top of a kind's collider (the animal generator's template box)."""
    k = next(k for k in animalgen.KINDS if k["name"] == kind)
    w, h, l, front, back, body_y = animalgen.dims(k)
    return body_y + h / 2 + max(0.0, k["head_up"] + k["head"][1] / 2 - h * 0.25)


def cage_size(kinds):
    """A cage round the level's animals side by side, clear of their heads."""
    w = sum(SIZE[k][0] for k in kinds) + 0.5 * len(kinds) + 0.4
    length = max(SIZE[k][1] for k in kinds) + 0.6
    h = max(animal_height(k) for k in kinds) + 0.4
    return (round(max(2.0, w), 2), round(max(2.0, h), 2), round(max(2.4, length), 2))


# ---- pieces ------------------------------------------------------------------------------

def pose(name, oid, pos, yaw=0.0):
    return {"name": name, "id": oid, "position": r3(pos), "rotation": [0, yaw, 0]}


def tree(name, pos, h, leaf):
    return group(name, [mesh("Trunk", [0, h * 0.3, 0], [0.5, h * 0.6, 0.5], BARK, "Cylinder"),
                        mesh("Crown", [0, h * 0.75, 0], [h * 0.55, h * 0.5, h * 0.55], leaf, "Sphere"),
                        mesh("Crown2", [h * 0.15, h * 0.95, -h * 0.1], [h * 0.35, h * 0.3, h * 0.35], leaf, "Sphere")],
                 pos=r3(pos))


def cage_bars(size, door_id):
    w, h, d = size
    bars = [mesh("Floor", [0, 0.08, 0], [w, 0.16, d], CAGE_FLOOR), mesh("Roof", [0, h - 0.06, 0], [w, 0.12, d], DARK)]
    for i, x in enumerate(x * w / 2 for x in (-1, -0.5, 0, 0.5, 1)):
        bars.append(mesh("BarB%d" % i, [x, h / 2, -d / 2], [0.08, h, 0.08], CAGE_BARS))
    for i in range(5):
        z = -d / 2 + d * i / 4
        bars.append(mesh("BarL%d" % i, [-w / 2, h / 2, z], [0.08, h, 0.08], CAGE_BARS))
        bars.append(mesh("BarR%d" % i, [w / 2, h / 2, z], [0.08, h, 0.08], CAGE_BARS))
    # the door: the front face, hinged at its left edge
    door = {"name": "Door", "id": door_id, "position": [-w / 2, 0, d / 2], "children": [
        mesh("Bar%d" % i, [w * f, h / 2, 0], [0.09, h - 0.1, 0.09], AMBER) for i, f in enumerate((0.1, 0.3, 0.5, 0.7, 0.9))
    ] + [mesh("Rail", [w / 2, h * 0.5, 0], [w, 0.1, 0.1], AMBER)]}
    return bars + [door]


def sleepers(prefix, kinds, state, run=None):
    """The level's animals lying in their cage, side by side, heads to the door (+z)."""
    xs, x = [], -(sum(SIZE[k][0] for k in kinds) + 0.5 * (len(kinds) - 1)) / 2
    for k in kinds:
        xs.append(x + SIZE[k][0] / 2)
        x += SIZE[k][0] + 0.5
    out = []
    for i, (k, px) in enumerate(zip(kinds, xs)):
        o = {"name": "%s%d" % (k, i), "id": "%s%d" % (prefix, i), "template": "@" + k, "position": [round(px, 3), 0.16, 0],
             "components": [{"type": "AnimalController", "start_Animation": state}]}
        out.append(o)
    return out


def crane_cage(L, n, kinds):
    """The cage the crane lifts onto the truck: it comes on with the animals asleep in it."""
    size = cage_size(kinds)
    cid = "cage%d" % n
    lvl = "#level%d/RescueLevel" % n
    pick = [call(lvl, "ChangeTarget", "#bed")]
    if L.get("tutorial"):
        pick += [call("#level%d/CustomCraneTutorial" % n, "ActiveUpButton", True), call("#lift%d" % n, "SetActive", True)]
    return {"name": "Cage", "id": cid, "active": False, "position": r3((RIGHT[0], 0, RIGHT[1])),
            "components": [
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 800},
                {"type": "BoxCollider", "size": r3(size), "center": [0, size[1] / 2, 0]},
                {"type": "BoxCollider", "isTrigger": True, "size": r3((size[0] + 0.6, size[1] + TRIGGER_RIM, size[2] + 0.6)),
                 "center": [0, round((size[1] + TRIGGER_RIM) / 2, 3), 0]},
                {"type": "CranePickable", "tagOfClaw": "craneHook", "tagOfDestination": BED_TAG,
                 "pickplacment": [0, round(-HANG - size[1], 3), 0], "OffsetPlacement": [0, 0.05, 0],
                 "onPickup": pick, "onDrop": [call("#%s/CranePickable" % cid, "OnDropWithdelay", 1.0)],
                 "OnDropWithDelay": [
                     call(CRANE, "CompleteTask"), call(lvl, "ActiveCraneUI", False),
                     call(lvl, "ActiverenderLineObject", False),
                     call("#" + cid, "SetActive", False), call("#tcage%d" % n, "SetActive", True),
                     call("#level%d/TransportLevel" % n, "PlaceAllCagesInTruck"),
                     call("#driveCut%d/TimeLineManager" % n, "PlayTimeLine")]},
            ],
            "children": cage_bars(size, "cage%dDoor" % n) + sleepers("sleep%d_" % n, kinds, "Rest")}


def transport_cage(L, n, kinds):
    """The cage as it rides on the truck and the crane sets it down at the release pad."""
    size = cage_size(kinds)
    cid = "tcage%d" % n
    tl = "#level%d/TransportLevel" % n
    pick = [call(tl, "ChangeTarget", "#pad%d" % n)]
    if L.get("tutorial"):
        pick += [call("#level%d/CustomCraneTutorial" % n, "ActiveUpButton", True), call("#lift%db" % n, "SetActive", True)]
    animator = {"type": "Animator", "defaultState": "closed", "states": [
        {"name": "closed", "loop": False, "tracks": []},
        {"name": "cageopen", "length": 1.2, "loop": False,
         "tracks": [{"path": "Door", "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.2, "value": [0, -110, 0]}]}]},
    ]}
    return {"name": "TransportCage", "id": cid, "active": False, "position": [0, 0, 0],
            "components": [
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 800},
                {"type": "BoxCollider", "size": r3(size), "center": [0, size[1] / 2, 0]},
                {"type": "BoxCollider", "isTrigger": True, "size": r3((size[0] + 0.6, size[1] + TRIGGER_RIM, size[2] + 0.6)),
                 "center": [0, round((size[1] + TRIGGER_RIM) / 2, 3), 0]},
                animator,
                {"type": "CranePickable", "tagOfClaw": "craneHook", "tagOfDestination": PAD_TAG,
                 "pickplacment": [0, round(-HANG - size[1], 3), 0], "OffsetPlacement": [0, 0.05, 0],
                 "onPickup": pick,
                 "onDrop": [call(CRANE, "CompleteTask"), call(tl, "ActiveCraneUI", False),
                            call(tl, "ActiverenderLineObject", False), call(tl, "ActivateOpenCageButton"),
                            call(UIM, "ShowMsg", "Open the cage and set them free")]},
            ],
            "children": cage_bars(size, cid + "Door") + sleepers("free%d_" % n, kinds, "Rest")}


# ---- the shared rigs ---------------------------------------------------------------------------

def rescue_truck():
    """The rescue truck: a cab, a flat bed with the bed volume the crane sets cages down in, six wheels."""
    r = 0.55
    body = [
        mesh("Chassis", [0, 0.95, -0.6], [2.4, 0.4, 10.0], DARK),
        mesh("Cab", [0, 2.15, 3.4], [2.5, 2.1, 2.2], [0.92, 0.55, 0.1, 1]),
        mesh("Windscreen", [0, 2.65, 4.51], [2.2, 0.8, 0.05], GLASS),
        mesh("Bed", [0, BED_TOP - 0.15, -2.0], [3.0, 0.3, 6.4], [0.3, 0.32, 0.2, 1]),
        mesh("RailL", [-1.5, BED_TOP + 0.2, -2.0], [0.1, 0.4, 6.4], AMBER),
        mesh("RailR", [1.5, BED_TOP + 0.2, -2.0], [0.1, 0.4, 6.4], AMBER),
        mesh("Stripe", [0, 1.2, 4.52], [2.3, 0.15, 0.04], GREEN),
        mesh("Bumper", [0, 0.85, 4.7], [2.5, 0.3, 0.25], STEEL),
    ]
    wheels = [wheel("RWheelFL", [-1.15, 0.85, 3.3], r, 0.45), wheel("RWheelFR", [1.15, 0.85, 3.3], r, 0.45),
              wheel("RWheelML", [-1.15, 0.85, -2.2], r, 0.5), wheel("RWheelMR", [1.15, 0.85, -2.2], r, 0.5),
              wheel("RWheelRL", [-1.15, 0.85, -4.2], r, 0.5), wheel("RWheelRR", [1.15, 0.85, -4.2], r, 0.5)]
    bed = {"name": "BedVolume", "id": "bed", "tag": BED_TAG, "position": [0, BED_TOP, -2.0],
           "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.2, 8.0, 5.0], "center": [0, 4.0, 0]}]}
    return {
        "name": "RescueTruck", "id": "rtruck", "tag": "Player", "position": [0, 0.3, 0],
        "components": [
            {"type": "Rigidbody", "mass": 9000, "angularDrag": 0.8, "centerOfMass": [0, 0.9, -0.5]},
            {"type": "BoxCollider", "size": [2.5, 1.0, 11.0], "center": [0, BED_TOP - 0.5, -1.0]},
            {"type": "BoxCollider", "size": [2.5, 2.1, 2.2], "center": [0, 2.15, 3.4]},
            {"type": "AudioSource", "clip": "engine_loop", "loop": True, "volume": 0.55},
            {"type": "VehicleController", "steerWheels": ["#RWheelFL/WheelCollider", "#RWheelFR/WheelCollider"],
             "driveWheels": ["#RWheelML/WheelCollider", "#RWheelMR/WheelCollider", "#RWheelRL/WheelCollider",
                             "#RWheelRR/WheelCollider"],
             "maxMotorTorque": 4200, "maxBrakeTorque": 12000, "handbrakeTorque": 12000, "engineBraking": 600,
             "maxSteerAngle": 30, "highSpeedSteerAngle": 8, "steerSpeed": 45, "maxSpeed": 55, "maxReverseSpeed": 15,
             "gearCount": 6},
            {"type": "DrivePlayerController", "p_rigid": "#rtruck/Rigidbody"},
        ],
        "children": [group("Body", body), group("Wheels", wheels), bed,
                     pose("CagePos", "cagePos", (0, BED_TOP + 0.05, -2.0))],
    }


def rescue_crane():
    """The crane generator's crane, on the rescue interface's buttons, its boom turned to the right."""
    c = cranegen.crane()
    c["children"] = [ch for ch in c["children"] if ch.get("name") != "CraneCanvas"]
    c["components"] = [x for x in c["components"] if x["type"] != "GameControllers"]
    c["tag"] = "Untagged"
    c["position"] = [0, CRANE_Y, -300]
    ctl = next(x for x in c["components"] if x["type"] == "MobileCraneController")
    ctl["controllerCanvas"] = "#craneCanvas/Canvas"
    ctl["toOpen"] = ["#craneCam"]

    def turn(o):
        if o.get("id") == "craneBody":
            o["rotation"] = [0, 0, 0]
        elif o.get("id") == "hook":
            p = o["position"]
            o["position"] = r3((RIGHT[0], p[1], RIGHT[1]))
        for ch in o.get("children", []):
            turn(ch)
    turn(c)
    return c


# The crane's buttons on the rescue interface: (name, value, label, key, anchor, x, y, CraneUI field).
# The d-pad presses the arrow keys; the pad buttons hold the others (CranePadButton).
CRANE_BUTTONS = [
    ("BodyLeftBtn", 1, "TURN\nLEFT", "left", [0, 0], 130, 300, "b_left", ""),
    ("BodyRightBtn", 2, "TURN\nRIGHT", "right", [0, 0], 430, 300, "b_right", ""),
    ("BoomUpBtn", 3, "BOOM\nUP", "up", [0, 0], 280, 450, None, ""),
    ("BoomDownBtn", 4, "BOOM\nDOWN", "down", [0, 0], 280, 150, None, ""),
    ("ExtendBtn", 5, "EXTEND", "e", [1, 0], -140, 450, "b_forward", "gamepad rb"),
    ("RetractBtn", 6, "RETRACT", "q", [1, 0], -330, 450, "b_backward", "gamepad lb"),
    ("RopeDownBtn", 9, "HOOK\nDOWN", "s", [1, 0], -140, 280, "b_down", "gamepad a"),
    ("RopeUpBtn", 10, "HOOK\nUP", "w", [1, 0], -330, 280, "b_up", "gamepad b"),
]


def crane_canvas():
    kids = [panel("Title", at([0.5, 0], 0, 60, 520, 70), [label("Text", fill(), "CRANE", 34, AMBER, True)], color=DIM),
            button("PauseBtn", at([0, 1], 100, -250, 140, 140), "II", key="escape", size=60,
                   click=[call(CRANE, "stopOperating"), call(UIM, "CranePaused")])]
    for name, value, text, key, anchor, x, y, _, pad in CRANE_BUTTONS:
        b = button(name, at(anchor, x, y, 170, 150), text, key=key, color=cranegen.YELLOW, size=30, oid="r" + name,
                   down=[call(CRANE, "startOperating", value)], up=[call(CRANE, "stopOperating")])
        if pad:
            b["components"].append({"type": "CranePadButton", "padKey": pad})
        # the tutorial's pointing hand comes first among the button's children
        b["children"].insert(0, ui("Hand", rect([0, 0], [1, 1], [-12, -12], [12, 12]),
                                   [{"type": "Image", "color": [1, 1, 1, 0.5], "raycastTarget": False}],
                                   [label("Text", rect([0, 0], [1, 0.3], [0, 2], [0, 0]), "HOLD", 24,
                                          [0.1, 0.08, 0.02, 1], True)], active=False))
        kids.append(b)
    c = canvas("CraneCanvas", kids, order=3, oid="craneCanvas", active=False)
    c["components"][0]["enabled"] = False  # the crane's operation enables it
    return c


def rifle_rig():
    """The rifle: the shooter root (moved to each level's hide), the aiming rig on it, and its controls."""
    hint = lambda name, oid, r, text: label(name, r, text, 40, AMBER, True, oid=oid, active=False)  # noqa: E731
    controls = canvas("ShootingCanvas", [
        ui("DragPad", fill(), [{"type": "DragPad", "color": [0, 0, 0, 0]}], oid="dragPad"),
        ui("Crosshair", at([0.5, 0.5], 0, 0, 90, 90), [], [
            ui(bar, r, [{"type": "Image", "color": [1, 0.2, 0.2, 0.9], "raycastTarget": False}])
            for bar, r in (("Top", rect([0.47, 0.62], [0.53, 1], [0, 0], [0, 0])),
                           ("Bottom", rect([0.47, 0], [0.53, 0.38], [0, 0], [0, 0])),
                           ("Left", rect([0, 0.47], [0.38, 0.53], [0, 0], [0, 0])),
                           ("Right", rect([0.62, 0.47], [1, 0.53], [0, 0], [0, 0])))]),
        ui("Scope", fill(), [{"type": "Image", "color": [0, 0, 0, 0.35], "raycastTarget": False}], oid="scope"),
        button("FireBtn", at([1, 0], -170, 190, 240, 240), "FIRE", color=RED, oid="fireBtn", click=[call(RIFLE, "Fire")]),
        button("ZoomBtn", at([1, 0], -430, 150, 200, 160), "ZOOM", key="z", oid="zoomBtn", click=[call(RIFLE, "Zoom")]),
        ui("ZoomSlider", at([1, 0.5], -90, 60, 80, 460),
           [{"type": "Slider", "direction": "BottomToTop", "value": 0.3, "onValueChanged": [call(RIFLE, "SetZoom")]}],
           oid="zoomSlider"),
        button("PauseBtn", at([0, 1], 100, -250, 140, 140), "II", key="escape", size=60,
               click=[call(UIM, "ShootingPause")]),
        panel("HealthBar", at([0.5, 1], 0, -240, 520, 46), [
            ui("Fill", rect([0, 0], [1, 1], [5, 5], [-5, -5]),
               [{"type": "Image", "color": GREEN, "imageType": "Filled", "fillMethod": "Horizontal"}], oid="health")]),
        hint("ZoomMsg", "zoomMsg", at([1, 0], -430, 330, 700, 80), "Tap ZOOM to look through the scope"),
        ui("ZoomHand", at([1, 0], -430, 150, 230, 190), [{"type": "Image", "color": [1, 0.8, 0.2, 0.35],
                                                          "raycastTarget": False}], oid="zoomHand", active=False),
        hint("SliderMsg", "sliderMsg", at([1, 0.5], -420, 60, 600, 80), "Slide to zoom closer"),
        ui("SliderHand", at([1, 0.5], -90, 60, 110, 490), [{"type": "Image", "color": [1, 0.8, 0.2, 0.35],
                                                           "raycastTarget": False}], oid="sliderHand", active=False),
        hint("DragMsg", "dragMsg", at([0.5, 0.5], 0, -200, 900, 80), "Drag the screen to aim"),
        hint("ShootMsg", "shootMsg", at([1, 0], -420, 380, 760, 80), "Tap FIRE when the cross is on it"),
        ui("ShootIndicator", at([1, 0], -170, 190, 270, 270), [{"type": "Image", "color": [1, 0.8, 0.2, 0.35],
                                                               "raycastTarget": False}], oid="shootHand", active=False),
    ], order=2, oid="rifleControls")
    camera = {"name": "RifleCamera", "id": "rifleCam", "position": [0, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 60, "depth": 10, "farClipPlane": 900},
                             {"type": "AudioListener"}]}
    laser = group("Laser", [
        mesh("Beam", [0, 0, 0], [0.02, 0.02, 1], [1, 0.1, 0.1, 0.8]) | {"id": "laserBeam"},
        mesh("Dot", [0, 0, 0], [0.25, 0.25, 0.25], [1, 0.1, 0.1, 1], "Sphere") | {"id": "laserDot"},
    ], oid="laser", components=[{"type": "LaserPointer", "rig": RIFLE, "beam": "#laserBeam", "dot": "#laserDot",
                                 "muzzle": "#muzzle"}])
    pivot = {"name": "Pitch", "id": "ripitch", "children": [
        camera, mesh("Barrel", [0.25, -0.25, 0.8], [0.08, 0.08, 1.2], DARK) | {"id": "muzzleMesh"},
        {"name": "Muzzle", "id": "muzzle", "position": [0.25, -0.25, 1.45]}]}
    rig = {"name": "Rifle", "id": "rifle",
           "components": [{"type": "RifleRig", "pitchPivot": "#ripitch", "aimCamera": "#rifleCam/Camera",
                           "dragPad": "#dragPad/DragPad", "zoomSlider": "#zoomSlider/Slider", "scopeOverlay": "#scope",
                           "dartDamage": DART_DAMAGE, "yawLimit": 80, "turnSpeed": TURN_SPEED, "zoomLevel": 0.3,
                           "audioSource": "#rifle/AudioSource", "shootSound": "rifle_shot",
                           "fallbackHitSound": "ui1", "dartTemplate": "@Dart"},
                          {"type": "AudioSource", "playOnAwake": False}],
           "children": [pivot, laser]}
    return {"name": "Shooter", "id": "shooter", "active": False, "position": [0, 1.6, -300],
            "children": [rig, controls]}


def drive_canvas():
    def held(op):
        return {"down": [call(DRIVE, op + "Pressed")], "up": [call(DRIVE, op + "Released")]}
    kids = [
        button("GasBtn", at([1, 0], -170, 190, 220, 300), "GAS", key="w", color=GREEN, **held("Gas")),
        button("BrakeBtn", at([1, 0], -420, 150, 220, 220), "BRAKE", key="s", color=RED, **held("Brake")),
        button("LeftBtn", at([0, 0], 150, 150, 220, 220), "<", key="a", size=90, **held("Left")),
        button("RightBtn", at([0, 0], 400, 150, 220, 220), ">", key="d", size=90, **held("Right")),
        ui("SteeringWheel", at([0, 0], 280, 230, 400, 400), [{"type": "SteeringWheel", "color": [0.15, 0.15, 0.17, 0.9]}],
           oid="rSteeringWheel", active=False),
        button("PauseBtn", at([0, 1], 100, -250, 140, 140), "II", key="escape", size=60,
               click=[call(DRIVE, "ReleaseAll"), call(UIM, "DrivePaused")]),
    ]
    c = canvas("DriveCanvas", kids, order=1, oid="driveCanvas", active=False)
    c["components"].append({"type": "DrivingInput"})
    c["components"].append({"type": "SteeringWheelView", "Wheel": "#rSteeringWheel"})
    return c


# ---- the interface -----------------------------------------------------------------------------

def wide(name, y, text, click, key=None, color=AMBER, oid=None):
    return button(name, at([0.5, 0.5], 0, y, 620, 110), text, click=click, key=key, color=color, oid=oid, size=44)


def screens():
    small = lambda name, x, y, text, click, oid=None: button(  # noqa: E731
        name, at([0.5, 0.5], x, y, 190, 100), text, click=click, oid=oid, size=30, color=WHITE)
    pause = panel("PausePanel", fill(), [
        label("Title", at([0.5, 0.5], 0, 380, 900, 120), "PAUSED", 90, AMBER, True),
        wide("ResumeBtn", 240, "RESUME", [], key="return", color=GREEN, oid="resumeBtn"),
        wide("RestartBtn", 110, "RESTART", [call(UIM, "RestartClick")]),
        wide("HomeBtn", -20, "HOME", [call(UIM, "HomeClick")], key="h"),
        label("VolumeLabel", at([0.5, 0.5], -420, -140, 300, 60), "VOLUME", 34, WHITE, True),
        ui("Volume", at([0.5, 0.5], 80, -140, 600, 50),
           [{"type": "Slider", "value": 0.5, "onValueChanged": [call(UIM, "Sound_VolumeController")]}], oid="volume"),
        small("GfxHigh", -220, -250, "HIGH", [call(UIM, "GraphicsController", 0)], "gfx0"),
        small("GfxMedium", 0, -250, "MEDIUM", [call(UIM, "GraphicsController", 1)], "gfx1"),
        small("GfxLow", 220, -250, "LOW", [call(UIM, "GraphicsController", 2)], "gfx2"),
        small("CtlTouch", -220, -370, "BUTTONS", [call(UIM, "SetTouchControls")], "ctl0"),
        small("CtlSteering", 0, -370, "WHEEL", [call(UIM, "SetSteeringControls")], "ctl1"),
        small("CtlTilt", 220, -370, "TILT", [call(UIM, "SetTiltControls")], "ctl2"),
    ], oid="pausePanel", active=False, color=[0.03, 0.05, 0.08, 0.88])
    complete = panel("CompletePanel", fill(), [
        label("Title", at([0.5, 0.5], 0, 300, 1200, 140), "ANIMALS RESCUED!", 96, GREEN, True),
        wide("NextBtn", 120, "NEXT", [call(UIM, "NextClick")], key="return", color=GREEN),
        wide("RestartBtn", -10, "RESTART", [call(UIM, "RestartClick")], key="r"),
        wide("HomeBtn", -140, "HOME", [call(UIM, "HomeClick")], key="h"),
    ], oid="completePanel", active=False, color=[0.03, 0.08, 0.05, 0.96])
    fail = panel("FailPanel", fill(), [
        label("Title", at([0.5, 0.5], 0, 300, 1200, 140), "RESCUE FAILED", 96, RED, True),
        wide("RestartBtn", 120, "RESTART", [call(UIM, "RestartClick")], key="r"),
        wide("HomeBtn", -10, "HOME", [call(UIM, "HomeClick")], key="h"),
    ], oid="failPanel", active=False)
    loading = panel("LoadingPanel", fill(), [label("Text", fill(), "LOADING...", 80, WHITE, True)],
                    oid="loadingPanel", active=False, color=[0, 0, 0, 1])
    instruction = panel("InstructionPanel", at([0.5, 0.5], 0, 60, 1300, 420), [
        label("Text", rect([0, 0.35], [1, 1], [40, 0], [-40, -30]), "", 46, WHITE, True, oid="instructionText"),
        button("OkBtn", at([0.5, 0], -170, 90, 300, 110), "OK", key="return", color=GREEN, size=44,
               click=[call("#instructionPanel", "SetActive", False)]),
        button("ActionBtn", at([0.5, 0], 170, 90, 300, 110), "GO", color=AMBER, size=44, oid="instructionAction",
               click=[call("#instructionPanel", "SetActive", False)]),
    ], oid="instructionPanel", active=False)
    msg = panel("MsgPanel", at([0.5, 1], 0, -120, 1300, 110), [
        label("Text", fill(), "", 46, WHITE, True, oid="msgText")], oid="msgPanel", active=False, color=DIM)
    note = panel("CompleteNotification", at([0.5, 0.5], 0, 250, 1100, 160), [
        label("Text", fill(), "Well done! The animals are free.", 60, GREEN, True)],
        oid="completeNote", active=False, color=DIM)
    # T skips too (the cutscene's own key); Enter is the pad's A
    skip = button("SkipBtn", at([1, 1], -170, -250, 260, 110), "SKIP", key="return", oid="skipBtn", active=False,
                  size=44)
    cage_open = ui("CageOpen", at([0.5, 0], 0, 260, 560, 150), [], [
        button("OpenCageBtn", fill(), "OPEN CAGE", key="return", color=GREEN, oid="openCageBtn", size=50)],
        oid="cageOpen", active=False)
    signs = panel("SignPanel", at([1, 0.5], -220, 120, 360, 260), [
        ui("Sign", rect([0.1, 0.3], [0.9, 1], [0, 0], [0, -10]), [{"type": "Image", "color": AMBER}], oid="signImage"),
        label("Text", rect([0, 0], [1, 0.3], [0, 0], [0, 0]), "", 32, WHITE, True, oid="signText"),
    ], oid="signPanel", active=False, color=DIM)
    music = button("MusicBtn", at([1, 1], -100, -100, 140, 140), "\u266a", key="m", size=60, oid="musicBtn",
                   click=[call(UIM, "ClickMusicButton")], active=False)
    fader = ui("Fader", fill(), [{"type": "Image", "color": [0, 0, 0, 0], "enabled": False, "raycastTarget": False}],
               oid="faderImage")
    return [
        canvas("Messages", [msg, note, signs, cage_open, music, skip, instruction], order=6),
        canvas("Screens", [pause, complete, fail, loading], order=8),
        canvas("FadeCanvas", [fader], order=10),
    ]


def interface():
    crane_ui = {"b_" + k: None for k in ()}
    for name, _, _, _, _, _, _, field, _ in CRANE_BUTTONS:
        if field:
            crane_ui[field] = "#r%s/Image" % name
    comp = {
        "type": "UiManagerRescue", "fader": "#rescueUi/UIFader", "skippTimeLineButton": "#skipBtn/Button",
        "shootingControls": "#rifleControls", "fireBtn": "#fireBtn/Button", "zoomBtn": "#zoomBtn/Button",
        "zoomSlider": "#zoomSlider/Slider", "touchTrackPad": "#dragPad",
        "zoomhandIndicator": "#zoomHand", "zoomMsg": "#zoomMsg", "sliderhandIndicator": "#sliderHand",
        "sliderMsg": "#sliderMsg", "dragMsg": "#dragMsg", "shootMsg": "#shootMsg", "ShootIndicator": "#shootHand",
        "craneCanvas": "#craneCanvas", "driveCanvas": "#driveCanvas", "animalHealth": "#health/Image",
        "pausePanel": "#pausePanel", "completePanel": "#completePanel", "failPanel": "#failPanel",
        "loadingPanel": "#loadingPanel", "resumeBtn": "#resumeBtn/Button", "musicBtn": "#musicBtn/Image",
        "instructionPanel": "#instructionPanel", "instruction_Action_Btn": "#instructionAction/Button",
        "InstructionText": "#instructionText/Text", "msgPanel": "#msgPanel", "msgText": "#msgText/Text",
        "CompleteNotification": "#completeNote", "signPanel": "#signPanel",
        "signManager": "#rescueUi/TraficSignManager", "cageOpenContainer": "#cageOpen",
        "cageDoorOpenBtn": "#openCageBtn/Button", "ButtonBtn": "#ctl0/Image", "SteeringBtn": "#ctl1/Image",
        "TiltBtn": "#ctl2/Image", "music": "#volume/Slider",
        "GraphicBtns": ["#gfx0/Image", "#gfx1/Image", "#gfx2/Image"],
        "TouchBtnSprite": "missions/touch_on", "WhiteTouchBtnSprite": "missions/touch_off",
        "SteeringBtnSprite": "missions/steering_on", "WhiteSteeringBtnSprite": "missions/steering_off",
        "TiltBtnSprite": "missions/tilt_on", "WhiteTiltBtnSprite": "missions/tilt_off", "btn_click": "ui0",
        "craneUI": crane_ui,
    }
    signs = {"type": "TraficSignManager", "SignImageContainer": "#signPanel", "SignboardImage": "#signImage/Image",
             "msgText": "#signText/Text",
             "signImage": [{"traficSign": "Right", "msg": "Turn right ahead"}, {"traficSign": "Left", "msg": "Turn left ahead"},
                           {"traficSign": "Wrong", "msg": "Wrong way"}, {"traficSign": "RightNow", "msg": "Turn right"},
                           {"traficSign": "LeftNow", "msg": "Turn left"},
                           {"traficSign": "DangerousCurve", "msg": "Slow: animals on the road"}]}
    return {"name": "RescueUI", "id": "rescueUi",
            "components": [comp, {"type": "UIFader", "img": "#faderImage/Image"}, signs,
                           {"type": "AudioSource", "playOnAwake": False}]}


# ---- a level -----------------------------------------------------------------------------------

def origin(n):
    return (n * LEVEL_SPACING, 0.0, 0.0)


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def layout(n, L):
    """World places of a level: the hide, the crane's two stands, the truck's places, the finish."""
    o = origin(n)
    crane1 = add(o, (-34.0, CRANE_Y, 14.0))  # left of the hide, out of its view
    truck1 = add(crane1, (TRUCK_AT[0], TRUCK_AT[1] - CRANE_Y, TRUCK_AT[2]))
    finish_z = truck1[2] + L["track"]
    crane2 = (crane1[0], CRANE_Y, finish_z + 24.0)
    truck2 = add(crane2, (TRUCK_AT[0], TRUCK_AT[1] - CRANE_Y, TRUCK_AT[2]))
    return dict(o=o, shoot=add(o, (0, 1.1, 0)), crane1=crane1, truck1=truck1, finish=(truck1[0], 0, finish_z),
                crane2=crane2, truck2=truck2, cage=add(crane1, (RIGHT[0], -CRANE_Y, RIGHT[1])),
                pad=add(crane2, (RIGHT[0], -CRANE_Y, RIGHT[1])))


def cutscene(name, oid, seconds, keys, subtitles=None, on_complete=(), props=None):
    """A skippable cutscene: the shared cutscene camera flies along `keys` (time, position, Euler)."""
    player = {"type": "TimelinePlayer", "playOnAwake": False, "duration": seconds,
              "activationTracks": [{"target": "#" + CUTCAM, "clips": [{"start": 0, "end": seconds}],
                                    "whenDone": "Inactive"}],
              "transformTracks": [{"target": "#" + CUTCAM,
                                   "position": [{"time": t, "value": r3(p), "ease": 2} for t, p, _ in keys],
                                   "rotation": [{"time": t, "value": r3(e), "ease": 2} for t, _, e in keys]}]}
    mgr = {"type": "TimeLineManager", "playableDirector": "#%s/TimelinePlayer" % oid, "onComplete": list(on_complete)}
    if subtitles:
        mgr["dialogContainer"] = "#%sText" % oid
    if props:
        mgr["currentTimeline"] = {"timeLineobjects": props}
    kids = []
    if subtitles:
        kids.append(canvas("Subtitles", [panel("Panel", at([0.5, 0], 0, 140, 1500, 150), [
            label("Text", fill(), subtitles, 44, WHITE, True)], color=DIM)], order=5, oid=oid + "Text", active=False))
    return {"name": name, "id": oid, "components": [player, mgr], "children": kids}


WALK_SPEED = 1.5  # m/s of an animal walking in during the opening


def animal(n, i, kind, bearing, dist, shoot, lvl, walk=0):
    b = math.radians(bearing)
    at_ = lambda d: add(shoot, (d * math.sin(b), -shoot[1], d * math.cos(b)))  # noqa: E731
    oid = "animal%d_%d" % (n, i)
    o = {"name": "%s%d" % (kind, i), "id": oid, "template": "@" + kind, "position": r3(at_(dist + walk)),
         "rotation": [0, round(180 + bearing + (25 if i % 2 else -25), 1), 0],
         "components": [{"type": "DamageManager", "hp": HP[kind],
                         "On_Death": [call("#%s/AnimalController" % oid, "PlayDead"),
                                      call("#%s/DamageManager" % oid, "SendSleepMsg", 1.0)]}]}
    if not walk:
        return [o]
    # it rides a track straight at the hide, so that where it stops it stands on the same bearing
    o["components"].append({"type": "DollyCart", "track": "#%sTrack/DollyTrack" % oid, "speed": WALK_SPEED})
    track = {"name": "%sTrack" % o["name"], "id": oid + "Track", "components": [{"type": "DollyTrack"}],
             "children": [{"name": "From", "position": r3(at_(dist + walk))}, {"name": "To", "position": r3(at_(dist))}]}
    return [o, track]


def level(n, L):
    P = layout(n, L)
    lvl = "#level%d/RescueLevel" % n
    tl = "#level%d/TransportLevel" % n
    tut = "#level%d/CustomCraneTutorial" % n
    kinds = [row[0] for row in L["animals"]]
    names = " and ".join(sorted(set(k.lower() + ("s" if kinds.count(k) > 1 else "") for k in kinds)))
    placed = [animal(n, i, *row[:3], P["shoot"], lvl, *row[3:]) for i, row in enumerate(L["animals"])]
    animals = [objs[0] for objs in placed]
    walkers = ["#" + objs[0]["id"] for objs in placed if len(objs) > 1]
    tutorial = L.get("tutorial", False)

    # what the level does, phase by phase
    start = [call(lvl, "SetCranePostion", "#cranePos%d" % n), call(lvl, "SetDrivePlayerPos", "#truckPos%d" % n),
             call(lvl, "SetShooterPosition", "#shootPos%d" % n),
             call("#introCut%d/TimeLineManager" % n, "PlayTimeline", "#introCut%d" % n)]
    start += [call(w + "/ElephantController", "PlayAnimation", "Walk") for w in walkers]
    shoot = [call("#introCut%d/TimeLineManager" % n, "DisableTimeObjects"),
             call("#introCut%d/TimeLineManager" % n, "AvtiveShootingControl"),
             call(UIM, "ShowMsg", "Put the %s to sleep: aim, zoom and fire" % names)]
    for w in walkers:
        shoot += [call(w + "/ElephantController", "StopElephant"), call(w + "/ElephantController", "PlayAnimation", "Idle")]
    if tutorial:
        shoot += [call(lvl, "AssignzoomTutorialtoZoomEvent"), call("#dragMsg", "SetActive", True)]
    asleep = [call(lvl, "ShootingToCraneSwitch")] + [call("#" + a["id"], "SetActive", False) for a in animals] + [
        call("#cage%d" % n, "SetActive", True), call(lvl, "ActiveCraneUI", True), call(CRANE, "Inititate", "#cage%d" % n),
        call(lvl, "ChangeTarget", "#cage%d" % n), call(lvl, "ActiverenderLineObject", True),
        call(UIM, "ShowMsg", "Lower the hook onto the cage, lift it and turn it onto the truck")]
    if tutorial:  # the crane's first use: an instruction first, its GO shows the guide line
        asleep = [x for x in asleep if x["call"] != "ActiverenderLineObject"]
        asleep += [call("#dragMsg", "SetActive", False), call(tut, "ActiveDownButton", True),
                   call(lvl, "ShowInstruction", "The lion sleeps. Hold the framed crane button: the hook goes down "
                                                 "onto the cage, then up, then the crane turns it onto the truck.")]
    drive = [call(tl, "ActiveDriveControl", True), call("#driveCam", "SetActive", True),
             call(UIM, "ShowMsg", "Drive the animals up the track to the jungle")]
    arrive = [call(tl, "ActiveCraneUI", True), call(CRANE, "Inititate", "#tcage%d" % n), call(tl, "ChangeTarget", "#tcage%d" % n),
              call(tl, "ActiverenderLineObject", True),
              call(UIM, "ShowMsg", "Lift the cage down onto the green pad")]
    if tutorial:
        arrive.append(call(tut, "ActiveDownButton", True))
    released = [call("#%s/AnimalController" % ("free%d_%d" % (n, i)), "RunToJungle", 1.0) for i in range(len(kinds))]
    released.append(call("#releaseCut%d/TimeLineManager" % n, "PlayTimeLine"))

    c1, c2, f = P["crane1"], P["crane2"], P["finish"]
    intro = cutscene("IntroCutscene", "introCut%d" % n, 5.0, [
        (0, add(P["shoot"], (18, 22, -26)), (28, -30, 0)),
        (3, add(P["shoot"], (6, 8, 4)), (14, -10, 0)),
        (5, add(P["shoot"], (0, 3, 14)), (6, 0, 0))],
        subtitles=L["intro"], on_complete=shoot, props="#introProps%d" % n)
    drive_cut = cutscene("DriveCutscene", "driveCut%d" % n, 3.5, [
        (0, add(c1, (-16, 9, -12)), (22, 40, 0)), (3.5, (f[0] + 6, 8, f[2] - 20), (14, -15, 0))],
        subtitles="Take them to the jungle", on_complete=drive)
    release_cut = cutscene("ReleaseCutscene", "releaseCut%d" % n, 5.0, [
        (0, add(P["pad"], (9, 5, -9)), (14, -45, 0)), (5, add(P["pad"], (6, 9, -14)), (24, -25, 0))],
        on_complete=[call(lvl, "CompleteLevel")])

    lift = lambda oid, at_, op: {  # noqa: E731 - the tutorial's "lifted clear" volume above a cage
        "name": "LiftCheck", "id": oid, "active": False, "position": r3((at_[0], 6.0, at_[2])),
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [5, 3, 5], "center": [0, 1.5, 0]},
                       {"type": "CustomTriggerEvent", "TriggerEvent": [call(tut, op, True)]}]}
    extra = []
    if tutorial:
        extra += [lift("lift%d" % n, P["cage"], "ActiveLeftButton"),
                  lift("lift%db" % n, add(P["truck2"], (0, BED_TOP, -2.0)), "ActiveRightButton")]
    sign = {"name": "Sign", "position": r3((f[0], 0, f[2] - L["track"] / 2)), "tag": "Arrow",
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [10, 4, 2], "center": [0, 2, 0]},
                           {"type": "SignTriggerObject", "traficsign": "DangerousCurve"}],
            "children": [mesh("Post", [5.5, 1.2, 0], [0.15, 2.4, 0.15], STEEL),
                         mesh("Board", [5.5, 2.6, 0], [1.2, 1.0, 0.08], AMBER, rot=[0, 0, 45])]}
    finish = {"name": "Finish", "tag": "Finish", "position": r3(f),
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [12, 5, 3], "center": [0, 2.5, 0]}],
              "children": [mesh("Line", [0, 0.03, 0], [8, 0.05, 1.2], GREEN),
                           mesh("ArchL", [-4.5, 2.5, 0], [0.4, 5, 0.4], BARK), mesh("ArchR", [4.5, 2.5, 0], [0.4, 5, 0.4], BARK),
                           mesh("ArchTop", [0, 5, 0], [9.4, 0.6, 0.6], BARK)]}
    pad = {"name": "ReleasePad", "id": "pad%d" % n, "tag": PAD_TAG, "position": r3(P["pad"]),
           "components": [{"type": "BoxCollider", "isTrigger": True, "size": [5, 8, 5.5], "center": [0, 4, 0]}],
           "children": [mesh("Marker", [0, 0.03, 0], [4.6, 0.06, 5], [0.2, 0.85, 0.35, 1])]}
    tcage = transport_cage(L, n, kinds)
    comps = [
        {"type": "RescueLevel", "animalCount": len(animals), "cage": ["#cage%d" % n], "OnstartLevel": start,
         "onAnimalSleep": asleep,
         "OnInstructionActionClick": [call(lvl, "ActiverenderLineObject", True)] if tutorial else []},
        {"type": "TransportLevel", "cages": [{"cage": "#tcage%d" % n, "cage_Trucks_Pos": "#cagePos",
                                              "cageAnimator": "#tcage%d/Animator" % n}],
         "truckPosJungle": "#truckJungle%d" % n, "cranePosJungle": "#craneJungle%d" % n, "OnArival": arrive,
         "OnCageOpen": released},
    ]
    if tutorial:
        comps.append({"type": "CustomCraneTutorial"})
    if L.get("river"):  # driving into the river ends the rescue (the river's water is the jungle scene's)
        z0, z1 = -60.0, P["crane2"][2] + 40
        extra.append({"name": "RiverDanger", "position": r3((P["o"][0] + 40, 0, (z0 + z1) / 2)),
                      "components": [{"type": "BoxCollider", "isTrigger": True, "size": [14, 3, z1 - z0],
                                      "center": [0, 1.5, 0]},
                                     {"type": "CustomTriggerEvent", "tagName": "Player",
                                      "TriggerEvent": [call(tl, "ActiveDriveControl", False),
                                                       call(UIM, "LevelFailed")]}]})
    jungle_cam = {"name": "JungleCamera", "position": r3(add(P["pad"], (-2, 7, -16))), "rotation": [18, 25, 0],
                  "components": [{"type": "Camera", "fieldOfView": 55, "depth": 1, "farClipPlane": 600}]}
    birds = group("Birds", [mesh("Bird%d" % i, [i * 3.0 - 4, 14 + i % 2, 30 + i * 2], [0.6, 0.1, 0.3], DARK)
                            for i in range(4)], oid="introProps%d" % n, pos=r3(P["o"]))
    return {"name": "Level%d" % n, "id": "level%d" % n, "active": False, "components": comps, "children": [
        pose("ShootPos", "shootPos%d" % n, P["shoot"]), pose("CranePos", "cranePos%d" % n, P["crane1"]),
        pose("TruckPos", "truckPos%d" % n, P["truck1"]), pose("CraneJungle", "craneJungle%d" % n, P["crane2"]),
        pose("TruckJungle", "truckJungle%d" % n, P["truck2"]),
        group("Animals", [o for objs in placed for o in objs]), crane_cage(L, n, kinds) | {"position": r3(P["cage"])}, tcage, birds,
        sign, finish, pad, jungle_cam, intro, drive_cut, release_cut] + extra}


# ---- the level scenes: each level's jungle ----------------------------------------------------------

def jungle(n, L):
    """What a level adds to the scene around it: its ground, the track, trees, rocks, a river."""
    P = layout(n, L)
    o, f = P["o"], P["finish"]
    z0, z1 = -60.0, P["crane2"][2] + 40
    objs = [mesh("Grass", r3((o[0], 0.005, (z0 + z1) / 2)), [160, 0.01, z1 - z0], L["grass"]),
            mesh("Track", r3((f[0], 0.02, (P["truck1"][2] + f[2]) / 2)), [7, 0.02, f[2] - P["truck1"][2] + 20], MUD),
            mesh("Yard", r3((P["crane1"][0] + 2, 0.015, P["crane1"][2])), [26, 0.01, 20], [0.5, 0.45, 0.35, 1]),
            mesh("Clearing", r3((P["crane2"][0] + 2, 0.015, P["crane2"][2])), [26, 0.01, 22], [0.5, 0.45, 0.35, 1])]
    # trees on both sides of the track and round the clearings, placed by a fixed rule (no randomness)
    for i in range(L["trees"]):
        side = -1 if i % 2 else 1
        z = z0 + (z1 - z0) * ((i * 0.618 + 0.13 * n) % 1.0)
        x = f[0] + side * (9 + (i * 7 + n * 3) % 18)
        if abs(x - P["shoot"][0]) < 16 and P["shoot"][2] - 5 < z < P["shoot"][2] + 50:
            x += side * 22  # keep the hide's view of the animals open
        objs.append(tree("Tree%d" % i, (x, 0, z), 6 + (i * 5 + n) % 7, L["leaf"]))
    for i in range(6):
        objs.append(mesh("Rock%d" % i, r3((o[0] + 30 + i * 9, 0.6, 20 + (i * 13) % 60)), [2.4, 1.3, 1.8],
                         [0.5, 0.5, 0.48, 1], "Sphere"))
    if L.get("river"):
        objs.append(mesh("River", r3((o[0] + 40, 0.03, (z0 + z1) / 2)), [14, 0.02, z1 - z0], [0.2, 0.42, 0.6, 1]))
    objs.append({"name": "LevelData", "components": [{"type": "AnimalLvlData", "spawnpoint": "#jeepSpot"}],
                 "children": [pose("JeepSpot", "jeepSpot", add(P["crane1"], (5, -CRANE_Y, -14)), 200)]})
    return {"objects": objs}


def jeep():
    return {"name": "RangerJeep", "children": [
        mesh("Body", [0, 0.9, 0], [1.9, 0.9, 4.2], [0.35, 0.42, 0.25, 1]),
        mesh("Cabin", [0, 1.65, -0.4], [1.8, 0.7, 2.0], [0.3, 0.36, 0.22, 1]),
        mesh("Glass", [0, 1.65, 0.62], [1.6, 0.5, 0.04], GLASS),
        mesh("Stripe", [0, 1.0, 2.12], [1.8, 0.12, 0.04], AMBER)] + [
        mesh("Tyre%d" % i, [x, 0.42, z], [0.84, 0.3, 0.84], [0.07, 0.07, 0.08, 1], "Cylinder", rot=[0, 0, 90])
        for i, (x, z) in enumerate(((-0.95, 1.4), (0.95, 1.4), (-0.95, -1.4), (0.95, -1.4)))]}


# ---- the mode's scene ------------------------------------------------------------------------------

def rescue_scene():
    manager = {
        "type": "GameManagerRescue", "Levels": ["#level%d" % i for i in range(len(LEVELS))],
        "shootingControl": "#shooter", "shooter": "#shooter", "shootingCamera": "#rifleCam",
        "fpsInputController": RIFLE, "laserpoint": "#laser/LaserPointer",
        "craneControl": "#craneCam", "crane": CRANE, "craneCamera": "#craneCam",
        "driveController": "#driveCanvas", "drivePlayer": "#rtruck/VehicleController",
        "drivePlayerControl": "#rtruck/DrivePlayerController", "driveCamera": "#driveCam",
        "cutsceneCamera": "#" + CUTCAM, "bgMusic": "#music/AudioSource", "animal_AD": "#animalVoice/AudioSource",
        "animalHit_Ad": "#animalHit/AudioSource", "activeCamera": "#overviewCam",
    }
    loader = {"type": "AnimalGameManager", "Trucks": ["@RangerJeep"]}
    objects = [
        {"name": "RescueManager", "id": "rescueManager", "components": [manager, loader]},
        interface(),
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.05}]},
        {"name": "Sky", "components": [{"type": "RenderSettings", "fog": True, "fogStartDistance": 120,
                                         "fogEndDistance": 480}]},
        solid("Ground", [LEVEL_SPACING * (len(LEVELS) - 1) / 2, -0.5, 100], [LEVEL_SPACING * len(LEVELS), 1, 700],
              [0.38, 0.5, 0.26, 1]),
        {"name": "OverviewCamera", "id": "overviewCam", "position": [0, 30, -60], "rotation": [20, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "depth": 0, "farClipPlane": 900}]},
        {"name": "CutsceneCamera", "id": CUTCAM, "active": False,
         "components": [{"type": "Camera", "fieldOfView": 55, "depth": 20, "farClipPlane": 900}]},
        {"name": "DriveCamera", "id": "driveCam", "active": False, "position": [0, 9, -22],
         "components": [{"type": "Camera", "fieldOfView": 60, "depth": 3, "farClipPlane": 900},
                        {"type": "VehicleCamera", "target": "#rtruck", "distance": 18, "height": 7, "lookAtHeight": 2}]},
        group("Sounds", [
            {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "clip": "menu_music", "loop": True,
                                                             "volume": 0.35}]},
            {"name": "AnimalVoice", "id": "animalVoice", "components": [{"type": "AudioSource", "playOnAwake": False}]},
            {"name": "AnimalHit", "id": "animalHit", "components": [{"type": "AudioSource", "clip": "dart_hit",
                                                                     "playOnAwake": False}]}]),
        rescue_crane(), rescue_truck(), rifle_rig(), crane_canvas(), drive_canvas(),
    ] + screens() + [group("Levels", [level(n, L) for n, L in enumerate(LEVELS)]), pose_viewer()]
    return {"objects": objects}


def pose_viewer():
    """A developer's look at the cage door's poses, off in play: switched on, each click steps the door's
    clips (AnimStepper) through seven poses."""
    size = (2.4, 2.2, 2.6)
    door = {"type": "LegacyAnimation", "playAutomatically": False, "clips": [
        {"name": "open", "length": 1.2, "tracks": [{"path": "Door", "rotation": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 1.2, "value": [0, -110, 0]}]}]},
        {"name": "rattle", "length": 0.6, "tracks": [{"path": "Door", "rotation": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [0, -8, 0]}, {"time": 0.6, "value": [0, 0, 0]}]}]}]}
    return {"name": "PoseViewer", "id": "poseViewer", "active": False, "position": [0, 0, -200], "children": [
        {"name": "Cage", "id": "viewerCage", "components": [door], "children": cage_bars(size, "viewerDoor")},
        {"name": "Stepper", "components": [{"type": "AnimStepper", "target": "#viewerCage"}]},
        {"name": "Camera", "position": [4, 2.5, 5], "rotation": [15, 215, 0],
         "components": [{"type": "Camera", "depth": 30}]}]}


# ---- the levels' headless playthroughs ----------------------------------------------------------

TURN_SPEED = 30.0  # the rifle's turn, degrees a second at a held key (RifleRig.turnSpeed below)


def playthrough(n, L):
    """Wins level n with the player's controls: keys aim the rifle, taps zoom and fire, the crane's buttons
    are held, the truck is driven with its gas button; then Next starts the following level."""
    lvl = "AnimalRescue:Levels/Level%d" % n
    nxt = (n + 1) % len(LEVELS)
    steps = [{"say": "rescue level %d: %s" % (n + 1, L["title"])},
             {"set": "SelectedLevel", "int": n}, {"set": "UnlockAnimalLevels", "int": n},
             {"load": "AnimalRescue"},
             {"expect": {"active": lvl}, "within": 3},
             {"say": "the opening cutscene, skipped"},
             {"expect": {"active": "SkipBtn"}, "within": 1}, {"wait": 0.5}, {"tap": "SkipBtn"},
             {"expect": {"active": "Shooter"}, "within": 3}]
    if L.get("tutorial"):
        steps += [{"say": "the tutorial: zoom, slide the zoom, fire"},
                  {"expect": {"active": "ZoomMsg"}}, {"tap": "ZoomBtn"},
                  {"expect": {"active": "SliderMsg"}, "within": 1},
                  {"joystick": "ZoomSlider", "x": 0, "y": 0.6, "seconds": 0.3},
                  {"expect": {"active": "ShootMsg"}, "within": 1}, {"wait": 0.5}]
    yaw = 0.0
    for kind, bearing, *_ in L["animals"]:
        turn = bearing - yaw
        if abs(turn) > 0.01:
            steps.append({"key": "right" if turn > 0 else "left", "seconds": round(abs(turn) / TURN_SPEED, 4)})
            steps.append({"wait": 0.2})
        yaw = bearing
        steps.append({"say": "darts for the %s" % kind.lower()})
        for _ in range(-(-HP[kind] // DART_DAMAGE)):
            steps += [{"tap": "FireBtn"}, {"wait": 1.0}]
    steps += [
        {"say": "all asleep: the crane lifts the cage onto the truck"},
        {"expect": {"active": "CraneCanvas"}, "within": 5}]
    if L.get("tutorial"):
        steps += [{"expect": {"active": "InstructionPanel"}, "within": 1},
                  {"tap": "Messages/InstructionPanel/ActionBtn"},
                  {"expect": {"active": "Crane/GuideLine/Line"}, "within": 1}]
    steps += [
        {"wait": 1.5},
        {"press": "CraneCanvas/RopeDownBtn"}, {"expect": {"active": "Crane/Hook/Cage"}, "within": 6},
        {"release": "CraneCanvas/RopeDownBtn"},
        {"hold": "CraneCanvas/RopeUpBtn", "seconds": 4},
        {"hold": "CraneCanvas/BodyLeftBtn", "seconds": 9.0},
        {"expect": {"active": "RescueTruck/TransportCage"}, "within": 1},
        {"say": "the drive cutscene, skipped; drive to the jungle"},
        {"expect": {"active": "SkipBtn"}, "within": 2}, {"tap": "SkipBtn"},
        {"expect": {"active": "DriveCanvas"}, "within": 3},
        {"press": "DriveCanvas/GasBtn"}, {"expect": {"active": "SignPanel"}, "within": 30},
        {"expect": {"active": "CraneCanvas"}, "within": 45},
        {"release": "DriveCanvas/GasBtn"},
        {"say": "at the jungle: the crane sets the cage on the pad"}, {"wait": 1.0},
        {"press": "CraneCanvas/RopeDownBtn"}, {"expect": {"active": "Crane/Hook/TransportCage"}, "within": 6},
        {"release": "CraneCanvas/RopeDownBtn"},
        {"hold": "CraneCanvas/RopeUpBtn", "seconds": 4},
        {"press": "CraneCanvas/BodyRightBtn"},
        {"expect": {"active": "%s/ReleasePad/TransportCage" % lvl}, "within": 12},
        {"release": "CraneCanvas/BodyRightBtn"},
        {"expect": {"active": "OpenCageBtn"}, "within": 1}, {"tap": "OpenCageBtn"},
        {"expect": {"active": "CompleteNotification"}, "within": 9},
        {"expect": {"active": "CompletePanel"}, "within": 3},
        {"expect": {"key": "UnlockAnimalLevels", "int": min(n + 1, 7)}},
        {"say": "Next: the following level"}, {"tap": "Screens/CompletePanel/NextBtn"},
        {"expect": {"key": "SelectedLevel", "int": nxt}},
        {"expect": {"active": "AnimalRescue:Levels/Level%d" % nxt}, "within": 5},
        {"expect": {"noLog": "Exception"}}]
    return steps


# The pictures of docs/screens.md: (file, level, the playthrough up to the step that says `until`, then these).
SCREENS = [
    ("60-rescue-intro", 0, "the opening cutscene, skipped", [{"wait": 2.5}]),
    ("61-rescue-tutorial", 0, "darts for the lion", [{"wait": 0.3}]),
    ("62-rescue-shoot", 5, "darts for the elephant", [{"tap": "FireBtn"}, {"wait": 1.0}, {"tap": "FireBtn"},
                                                       {"wait": 0.5}]),
    ("63-rescue-crane", 2, "the drive cutscene, skipped; drive to the jungle", []),
    ("64-rescue-drive", 6, "at the jungle: the crane sets the cage on the pad", []),
    ("65-rescue-release", 0, "Next: the following level", []),
]


def screen_script(level, until, then):
    steps = playthrough(level, LEVELS[level])
    cut = next(i for i, st in enumerate(steps) if st.get("say") == until)
    if until == "the drive cutscene, skipped; drive to the jungle":  # mid-swing, the cage over the truck's side
        cut = next(i for i, st in enumerate(steps) if st.get("hold") == "CraneCanvas/BodyLeftBtn")
        then = [{"hold": "CraneCanvas/BodyLeftBtn", "seconds": 6.5}]
    if until == "at the jungle: the crane sets the cage on the pad":  # on the track, the jungle ahead
        cut = next(i for i, st in enumerate(steps) if st.get("press") == "DriveCanvas/GasBtn")
        then = [{"hold": "DriveCanvas/GasBtn", "seconds": 6}]
    if until == "Next: the following level":  # the cage open, the animals running off
        cut = next(i for i, st in enumerate(steps) if st.get("tap") == "OpenCageBtn") + 1
        then = [{"wait": 2.5}]
    return [st for st in steps[:cut] if "say" not in st] + then


def main():
    note = "The animal rescue mode: eight levels of shoot, crane and drive (see the generator's notes)."
    write_json("assets/scenes/AnimalRescue.scene.json", rescue_scene(), MADE_BY, note)
    for n, L in enumerate(LEVELS):
        write_json("assets/scenes/AnimalLvl%d.scene.json" % n, jungle(n, L), MADE_BY,
                   "The jungle of rescue level %d (%s), added to AnimalRescue when it plays." % (n + 1, L["title"]))
    write_json("assets/templates/RangerJeep.template.json", jeep(), MADE_BY, "The rangers' jeep of the rescue levels.")
    for name, level_n, until, then in SCREENS:
        write_json("tools/screens/%s.script.json" % name, screen_script(level_n, until, then), MADE_BY,
                   "Screenshot: rescue level %d, %s." % (level_n + 1, name.split("-", 2)[2]))
    for n, L in enumerate(LEVELS):
        write_json("tests/e2e/rescue_level_%d.script.json" % n, playthrough(n, L), MADE_BY,
                   "Rescue level %d (%s) won headless with the player's controls." % (n + 1, L["title"]))


if __name__ == "__main__":
    main()
