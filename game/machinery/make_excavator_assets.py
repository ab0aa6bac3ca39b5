#!/usr/bin/env python3
"""Writes the excavator levels.

    python3 game/machinery/make_excavator_assets.py

Outputs (generated; edit this file and run it again instead):
    assets/scenes/ExcavatorLevel28.scene.json   the building site: dump a tipper's sand, load a skip with the excavator
    assets/scenes/ExcavatorLevel32.scene.json   the sand pit: fill three holes from the pile
    assets/scenes/ExcavatorLevel33.scene.json   the timber yard: carry two felled trees to their drop places
    assets/scenes/ExcavatorLevel34.scene.json   the quarry: truck, excavator and drill, crusher, bulldozer in turn
    assets/templates/StoneSet.template.json     a dumped load of stones
    assets/templates/BrokenBoulder.template.json   the quarry's boulder drilled apart

The sand pit lies along one track (+z). The pile stands at its north end; the
three holes lie south of it, further and further away. The excavator works
facing north: at the pile it digs in front of itself, at each hole it stands
just south of it and reaches back over it. So the drive rig only ever goes
forwards (to the pile, and to the finish bay past the pile) and backwards (to
the holes), the machine never has to turn, and the player's attention is on
the arm.
"""
import math
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import (AMBER, DARK, GLASS, GREEN, PANEL, RED, WHITE, at, button, call, canvas, group,  # noqa: E402
                      label, mesh, panel, rect, solid, ui, wheel, write_json, write_png, ROOT)

MADE_BY = "game/machinery/make_excavator_assets.py"

YELLOW = [0.95, 0.72, 0.1, 1]
EARTH = [0.55, 0.42, 0.28, 1]
SAND = [0.88, 0.76, 0.5, 1]
PIT = [0.25, 0.19, 0.14, 1]
GRAVEL = [0.6, 0.58, 0.55, 1]

X = 20.0              # the track's x: clear of where the mission puts its truck
PILE_Z = 8.0          # the pile's middle, in front of the rig at the pile marker
HOLES = [-18.0, -34.0, -50.0]   # the holes' middles
REACH = 7.0           # how far in front of the rig (or, at a hole, behind the hole) the bucket works
FINISH_Z = 34.0
# The arm's starting pose (degrees about each joint's X; negative raises): the
# boom a little above its lowest, the stick folded down, the bucket turned so
# that with the boom lowered it stands level.
BOOM, STICK, BUCKET = -16.0, 30.0, -19.5


def write(rel, doc):
    write_json(rel, doc, MADE_BY)


# The gamepad beside the keys: each machine button held by a pad button, its
# name printed under the label. The left stick and the triggers drive (the
# vehicle controller reads them), so the arm keeps to the shoulders and faces.
PAD = {"i": ("gamepad rb", "RB"), "k": ("gamepad lb", "LB"), "j": ("gamepad x", "X"), "l": ("gamepad b", "B"),
       "u": ("gamepad rt", "RT"), "o": ("gamepad lt", "LT"), "g": ("gamepad y", "Y"), "f": ("gamepad a", "A"),
       "h": ("gamepad a", "A")}
# The bulldozer drives with the triggers, so its blade's tip takes the face buttons.
DOZER_PAD = {"i": PAD["i"], "k": PAD["k"], "o": ("gamepad x", "X"), "u": ("gamepad b", "B")}


def padded(b, key, pads=None):
    """The button with its gamepad binding and the pad button's name under its label."""
    pad, hint = (pads or PAD)[key]
    b["components"].append({"type": "CranePadButton", "padKey": pad})
    b.setdefault("children", []).append(label("PadHint", rect([0, 0], [1, 0.24], [0, 4], [0, 0]), hint, 20,
                                              [0.1, 0.1, 0.12, 0.9]))
    return b


def pad_button(name, r, text, key, pads=None, **kw):
    return padded(button(name, r, text, key=key, **kw), key, pads)


# ---- the machine -------------------------------------------------------------------------

def tracks(y=0.55):
    return [mesh("TrackL", [-1.25, y, 0], [0.7, 1.0, 4.2], DARK), mesh("TrackR", [1.25, y, 0], [0.7, 1.0, 4.2], DARK)]


def house():
    return [mesh("House", [0, 1.6, -0.4], [2.6, 1.1, 3.0], YELLOW),
            mesh("Cab", [-0.7, 2.6, 0.5], [1.1, 1.1, 1.2], YELLOW),
            mesh("Window", [-0.7, 2.7, 1.12], [0.95, 0.7, 0.04], GLASS),
            mesh("Counterweight", [0, 1.5, -2.0], [2.5, 0.9, 0.5], DARK)]


def bucket_sand(oid, active=False):
    return mesh("BucketSand", [0, 0.05, 0.45], [1.1, 0.35, 0.8], SAND, oid=oid, active=active)


# The arm's joint classes: the two-button ones by default; a rig may put slider joints in their place.
ARM = {"Boom": "ExcuvatorSandPart1Move", "Stick": "ExcuvatorPartMove3", "Bucket": "ExcuvatorSandPart3"}
SPRING_SLIDERS = ("ExcuvatorHand1", "ExcuvatorPartMove2Drop")
TURN_KEYS = {"Boom": ("i", "k"), "Stick": ("j", "l"), "Bucket": ("o", "u")}  # each joint's negative, positive key
ANGLE_SLIDERS = ("ExcuvatorHand2", "ExcuvatorHand3")


def arm(prefix, interactive, classes=None):
    """Boom, stick and bucket, each a joint turning about its local X axis."""
    cls = {prefix + part: c for part, c in dict(ARM, **(classes or {})).items()}

    def held(joint, down_op, up_op, name, key, text, r):
        return pad_button(name, r, text, key, size=34, color=AMBER,
                          down=[call("#%s/%s" % (joint, cls[joint]), down_op)],
                          up=[call("#%s/%s" % (joint, cls[joint]), up_op)])

    def comps(part):
        if not interactive:
            return []
        c = cls[prefix + part]
        if c in SPRING_SLIDERS:
            return [{"type": c, "SliderUPDown": "#%s%sSlider/Slider" % (prefix, part)}]
        if c in ANGLE_SLIDERS:
            return [{"type": c, "SliderUPDown2": "#%s%sSlider/Slider" % (prefix, part)}]
        return [{"type": c, "ForwardImage": "#" + prefix + "Fwd", "NeutralImage": "#" + prefix + "Mid",
                 "ReverseImage": "#" + prefix + "Rev"}]
    bucket = {"name": "Bucket", "id": prefix + "Bucket", "position": [0, 0, 3.0], "rotation": [BUCKET, 0, 0],
              "components": comps("Bucket"),
              "children": [mesh("Shell", [0, -0.2, 0.45], [1.2, 0.7, 0.9], DARK),
                           mesh("Teeth", [0, -0.55, 0.9], [1.2, 0.12, 0.15], [0.4, 0.4, 0.42, 1])]}
    stick = {"name": "Stick", "id": prefix + "Stick", "position": [0, 0, 4.6], "rotation": [STICK, 0, 0],
             "components": comps("Stick"),
             "children": [mesh("StickBeam", [0, 0, 1.5], [0.35, 0.45, 3.0], YELLOW), bucket]}
    boom = {"name": "Boom", "id": prefix + "Boom", "position": [0.6, 2.2, 0.8], "rotation": [BOOM, 0, 0],
            "components": comps("Boom"),
            "children": [mesh("BoomBeam", [0, 0, 2.3], [0.45, 0.6, 4.6], YELLOW), stick]}
    return boom, held, cls


def joint_slider(prefix, part, cls, keys, r):
    """A held slider for a slider joint, with its keys and pad buttons (low end first)."""
    (low_key, low_pad, low_hint), (high_key, high_pad, high_hint), caption = keys
    joint = "#%s%s/%s" % (prefix, part, cls)
    return ui(part + "Slider", r, [
        {"type": "Slider", "value": 0.5, "handleSize": 60,
         "onPointerDown": [call(joint, "BtnClickDown")], "onPointerUp": [call(joint, "BtnClickUp")]},
        {"type": "SliderKeys", "lowKeys": [low_key, low_pad], "highKeys": [high_key, high_pad]}],
        [label("Caption", rect([0, 1], [1, 1], [0, 4], [0, 44]), caption, 28, WHITE, True),
         label("Keys", rect([0, 0], [1, 0], [0, -34], [0, -2]),
               "%s/%s  <   >  %s/%s" % (low_key.upper(), low_hint, high_key.upper(), high_hint), 22,
               WHITE)],
        oid="%s%sSlider" % (prefix, part))


# ---- the level ---------------------------------------------------------------------------------

def work_rig(cycle, drive_call, hint, start_z, active=True, x=X, tool=None, p="w", rig="workRig",
             name="ExcavatorWork", drive_text="DRIVE", yaw=0, classes=None):
    """The excavator as the player works its arm: stationary, with its buttons and camera.
    A level with more than one work rig names the others' ids by their prefix `p`."""
    def wid(base):
        return base if p == "w" else p + base[0].upper() + base[1:]
    boom, held, cls = arm(p, True, classes)
    bucket = boom["children"][1]["children"][1]
    bucket["children"].append(bucket_sand(wid("workBucketSand")) if tool is None else tool)
    # The bucket digs and drops through its own trigger volume, on a body that only follows it.
    if cycle:
        bucket["components"] += [{"type": "BoxCollider", "size": [1.2, 0.8, 1.0], "center": [0, -0.2, 0.45]},
                                 {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                 cycle]
    joints = [(p + "Boom", "UPBtnClickDown", "UPBtnClickUp", "BoomUpBtn", "i", "BOOM UP", 0, 1),
              (p + "Boom", "DOWNBtnClickDown", "DOWNBtnClickUp", "BoomDownBtn", "k", "BOOM DOWN", 0, 0),
              (p + "Stick", "UPBtnClickDown", "UPBtnClickUp", "StickInBtn", "j", "STICK IN", 1, 1),
              (p + "Stick", "DOWNBtnClickDown", "DOWNBtnClickUp", "StickOutBtn", "l", "STICK OUT", 1, 0),
              (p + "Bucket", "UPBtnClickDown", "UPBtnClickUp", "BucketCurlBtn", "u", "CURL", 2, 1),
              (p + "Bucket", "DownBtnClickDown", "DownBtnClickUp", "BucketDumpBtn", "o", "DUMP", 2, 0)]
    # One group a joint: the gear buttons the machine's panels show while it is worked; a
    # slider joint has one held slider (keys as its buttons would have) instead of two buttons.
    def controls(c):
        part = ("Boom", "Stick", "Bucket")[c]
        if cls[p + part] in SPRING_SLIDERS + ANGLE_SLIDERS:
            # A spring slider's low end turns the joint the negative way; an angle slider's
            # table gives its low end the larger angle.
            neg, pos = TURN_KEYS[part]
            low, high = (neg, pos) if cls[p + part] in SPRING_SLIDERS else (pos, neg)
            keys = [(k, PAD[k][0], PAD[k][1]) for k in (low, high)]
            return [joint_slider(p, part, cls[p + part], (keys[0], keys[1], part.upper()),
                                 at([1, 0], -520 + 190 * c, 205, 175, 110))]
        return [held(j, d, u, n, k, t, at([1, 0], -520 + 190 * col, 130 + 150 * row, 175, 130))
                for j, d, u, n, k, t, col, row in joints if col == c]
    gears = [group(("BoomButtons", "StickButtons", "BucketButtons")[c], controls(c), oid=wid("gear%d" % (c + 1)))
             for c in range(3)]
    hud = canvas("WorkControls", gears + [
        pad_button("DriveBtn", at([0, 0], 190, 150, 300, 130), drive_text, "g", color=GREEN, size=40, oid=wid("switchToBtn"),
               active=False, click=[drive_call]) if drive_call else ui("NoDrive", at([0, 0], 0, 0, 1, 1)),
        panel("Indicator", at([0.5, 0], 0, 120, 260, 70), [
            label("Fwd", rect([0, 0], [1, 1], [0, 0], [0, 0]), "MOVING", 30, GREEN, True, oid=p + "Fwd", active=False),
            label("Mid", rect([0, 0], [1, 1], [0, 0], [0, 0]), "STILL", 30, WHITE, True, oid=p + "Mid"),
            label("Rev", rect([0, 0], [1, 1], [0, 0], [0, 0]), "MOVING", 30, AMBER, True, oid=p + "Rev", active=False)]),
        label("Hint", at([0.5, 1], 0, -400, 1300, 70), hint, 30, WHITE),
    ], order=4)
    cam = {"name": "WorkCamera", "position": [-7, 6, -4], "rotation": [28, 38, 0],
           "components": [{"type": "Camera", "fieldOfView": 60, "depth": 6}]}
    out = {"name": name, "id": rig, "position": [x, 0, start_z], "active": active,
           "children": [group("Body", tracks() + house()), boom, cam, hud]}
    if yaw:
        out["rotation"] = [0, yaw, 0]
    return out


def drive_rig(controls, p="", x=X):
    """The drivable excavator: it drives like a slow car; the arm rides folded."""
    boom, _, _ = arm("d", False)
    boom["children"][1]["children"][1]["children"].append(bucket_sand("driveBucketSand"))
    wheels = track_wheels(((p + "WheelFL", [-1.25, 0.5, 1.5]), (p + "WheelFR", [1.25, 0.5, 1.5]),
                           (p + "WheelRL", [-1.25, 0.5, -1.5]), (p + "WheelRR", [1.25, 0.5, -1.5])), 0.5, 320000, 30000,
                          1.6)
    return {"name": "ExcavatorDrive", "id": "driveRig", "tag": "ExcuvatorTag", "position": [x, 0.3, 0],
            "active": False,
            "components": machine_body(p=p, mass=14000, angular_drag=2.0, centre=[0, 0.6, -0.3], size=[3.2, 1.8, 4.4], box_centre=[0, 1.3, 0],
                                       motor=9000, brake=30000, engine_braking=9000, steer=20, steer_fast=10, top=18,
                                       reverse=16, gears=2),
            "children": [group("Body", tracks(0.65) + house()), boom, controls] + wheels}


def sand_cycle():
    return {"type": "SandPick", "EcuvatorHandObj": "#wBucket", "EcuvatorSandPickFillHandSand": "#workBucketSand",
            "EcuvatorCarFillHandSand": "#driveBucketSand", "StaticSandDumb1": "#pile1", "StaticSandDumb2": "#pile2",
            "StaticSandDumb3": "#pile3", "SwitchToBtn": "#switchToBtn", "ExcuvatorCarControls": "#driveRig",
            "ExcuvatorPickControls": "#workRig", "MainCarCamera": "#driveCamera",
            "SandDropCollider": "#holePoint1", "SandDropCollider2": "#holePoint2", "SandDropCollider3": "#holePoint3",
            "SandUpTarget": "#sandTarget1", "SandDropPoint1AreaCollider": "#holeArea1",
            "SandUpTarget2": "#sandTarget2", "SandDropPoint2AreaCollider2": "#holeArea2",
            "SandUpTarget3": "#sandTarget3", "SandDropPoint3AreaCollider3": "#holeArea3",
            "SandDropPosition": "#wBucket", "SandPickCollider": "#pilePoint", "FinalParkCollider": "#finish",
            "DisplayMsg": "#parkMsg", "Sand3dModel": "#holeSand1", "Sand3dModel2": "#holeSand2",
            "Sand3dModel3": "#holeSand3", "SandUpspeed": 0.5}


def finish_bay(z, tag="FinishLine", comps=()):
    """The green bay that ends a level once its task is done (off until then)."""
    bay = {"name": "FinishBay", "id": "finish", "tag": tag, "position": [X, 0, z], "active": False,
           "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 4, 5], "center": [0, 2, 0]}] + list(comps),
           "children": [mesh("Bay", [0, 0.05, 0], [6, 0.04, 5], [0.2, 0.8, 0.3, 1]),
                        mesh("PostL", [-3.2, 2, 0], [0.3, 4, 0.3], WHITE), mesh("PostR", [3.2, 2, 0], [0.3, 4, 0.3], WHITE),
                        mesh("Banner", [0, 4.2, 0], [6.7, 0.6, 0.2], [0.2, 0.8, 0.3, 1])]}
    if not tag:
        del bay["tag"]
    return bay


def track_wheels(specs, radius, spring, damper, grip):
    """A tracked machine's wheels: colliders only, the tracks stand for their models."""
    wheels = [wheel(n, p, radius, 0.6, suspension=0.3, spring=spring, damper=damper, grip=grip) for n, p in specs]
    for w in wheels:
        w["children"] = []
        w["components"][0].pop("model", None)
    return wheels


def machine_body(mass, angular_drag, centre, size, box_centre, motor, brake, engine_braking, steer, steer_fast, top,
                 reverse, gears, p=""):
    """A drivable machine's body and drive: front wheels steer at 40 degrees a second, rear wheels drive."""
    return [{"type": "Rigidbody", "mass": mass, "angularDrag": angular_drag, "centerOfMass": centre},
            {"type": "BoxCollider", "size": size, "center": box_centre},
            {"type": "GameControllers"},
            {"type": "VehicleController", "maxMotorTorque": motor, "maxBrakeTorque": brake,
             "engineBraking": engine_braking, "maxSteerAngle": steer, "highSpeedSteerAngle": steer_fast,
             "steerSpeed": 40, "maxSpeed": top, "maxReverseSpeed": reverse, "gearCount": gears,
             "steerWheels": ["#%sWheelFL/WheelCollider" % p, "#%sWheelFR/WheelCollider" % p],
             "driveWheels": ["#%sWheelRL/WheelCollider" % p, "#%sWheelRR/WheelCollider" % p]}]


def approach(name, oid, z, comp, active=True, x=X, size=(6, 3, 4)):
    return {"name": name, "id": oid, "position": [x, 1.5, z], "active": active,
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}, comp]}


def rigs(btn):
    return {"ExcuvatorCarControls": "#driveRig", "ExcuvatorPickControls": "#workRig", "MainCarCamera": "#driveCamera",
            btn[0]: btn[1]}


def site():
    ground = [solid("Ground", [X, -0.5, -10], [60, 1, 140], EARTH),
              mesh("TrackBed", [X, 0.02, -10], [7, 0.04, 120], GRAVEL)]
    pile = group("Pile", [
        mesh("Size1", [X, 1.4, PILE_Z], [6, 2.8, 5], SAND, "Sphere", oid="pile1"),
        mesh("Size2", [X, 1.0, PILE_Z], [5, 2.0, 4], SAND, "Sphere", oid="pile2", active=False),
        mesh("Size3", [X, 0.6, PILE_Z], [3.6, 1.2, 3], SAND, "Sphere", oid="pile3", active=False),
        # the bucket starts above it: lowering the boom takes it in
        {"name": "PileVolume", "tag": "SandObj", "position": [X, 0.7, PILE_Z + 1],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [5, 2.4, 5]}]}])
    holes = []
    for i, z in enumerate(HOLES):
        n = i + 1
        holes.append(group("Hole%d" % n, [
            mesh("Pit", [X, 0.03, z], [4.2, 0.04, 4.2], PIT),
            mesh("Rim", [X, 0.08, z - 2.2], [4.6, 0.16, 0.25], [0.9, 0.3, 0.1, 1]),
            mesh("RimFar", [X, 0.08, z + 2.2], [4.6, 0.16, 0.25], [0.9, 0.3, 0.1, 1]),
            {"name": "Sand", "id": "holeSand%d" % n, "position": [X, -1.2, z],
             "children": [mesh("Fill", [0, 0, 0], [4.0, 0.3, 4.0], SAND)]},
            {"name": "SandTarget", "id": "sandTarget%d" % n, "position": [X, -0.1, z]},
            {"name": "DropVolume", "id": "holeArea%d" % n, "tag": "SandDropObj", "position": [X, 1.2, z + 1],
             "active": False,
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [5, 4, 5]}]},
            {"name": "WorkMarker", "id": "holeMarker%d" % n, "position": [X, 0, z - REACH]},
            mesh("Number", [X + 3.2, 1.0, z], [0.3, 2.0, 0.3], WHITE),
        ]))
    finish = finish_bay(FINISH_Z)
    points = [approach("PilePoint", "pilePoint", 0.5, {"type": "ControlChnageExcuvatorCarToSandPick",
                                                      "ExcuvatorPickControlsTempPosition": "#pileMarker",
                                                      **rigs(("SandPickBtn", "#sandPickBtn"))}, active=False),
              {"name": "PileMarker", "id": "pileMarker", "position": [X, 0, PILE_Z - REACH]}]
    for i, z in enumerate(HOLES):
        n = i + 1
        points.append(approach("HolePoint%d" % n, "holePoint%d" % n, z - REACH,
                               {"type": "SandDropsOnHolePoint%d" % n,
                                "ExcuvatorPickControlsTempPosition": "#holeMarker%d" % n,
                                "SandDropPoint1AreaCollider": "#holeArea%d" % n,
                                **rigs(("SandDropBtn", "#sandDropBtn%d" % n))}, active=False))
    return group("Environment", ground + [pile] + holes + [finish] + points, oid="environment")


def sand_buttons():
    out = [pad_button("SandPickBtn", at([0.5, 0], 0, 330, 420, 120), "DIG HERE", "f", color=GREEN, size=40,
                  oid="sandPickBtn", active=False,
                  click=[call("#pilePoint/ControlChnageExcuvatorCarToSandPick", "SandPickBtnClick")])]
    for n in (1, 2, 3):
        out.append(pad_button("SandDropBtn%d" % n, at([0.5, 0], 0, 330, 420, 120), "FILL HOLE %d" % n, "f",
                          color=GREEN, size=40, oid="sandDropBtn%d" % n, active=False,
                          click=[call("#holePoint%d/SandDropsOnHolePoint%d" % (n, n), "SandDropBtnClick")]))
    return out


def level_canvas(handovers, park_text):
    driving = ui("ExcavatorDriving", rect([0, 0], [1, 1], [0, 0], [0, 0]), [], pedals("levelInput"),
                 oid="excavatorDriving")
    msg = label("ParkMsg", at([0.5, 1], 0, -330, 1200, 80), park_text, 40, GREEN, True, oid="parkMsg", active=False)
    return canvas("ExcavatorHud", handovers + [msg], order=4), canvas("DriveControls", [driving], order=4)


def drive_camera():
    return {"name": "DriveCamera", "id": "driveCamera", "active": False, "position": [X, 6, -10],
            "components": [{"type": "Camera", "fieldOfView": 60, "depth": 6},
                           {"type": "VehicleCamera", "target": "#driveRig", "distance": 11, "height": 6,
                            "lookAtHeight": 1.5}],
            "children": []}


def level_data():
    return {"name": "LevelData", "id": "levelData",
            "components": [{"type": "AdditivteLevelData", "vechileType": 1, "Truckstop": ["#finish"],
                            "Enviornment": "#environment"}, {"type": "MachineLevel"}]}


def level32():
    hud, controls = level_canvas(sand_buttons(), "All three holes are full: drive to the green bay")
    work = work_rig(sand_cycle(), call("#wBucket/SandPick", "CarControlsBtnClick"),
                    "Hold the bucket level in the pile to fill it; tip it over a hole to empty it", PILE_Z - REACH)
    # The work rig's gear buttons show exactly while the arm is worked.
    gears = {"name": "GearButtonsCheck", "components": [
        {"type": "EcuvatorButtonsCheck", "GearButton1": "#gear1", "GearButton2": "#gear2", "GearButton3": "#gear3"}]}
    return {"objects": [site(), work, drive_rig(controls), drive_camera(), hud, gears, level_data()]}


# ---- the timber yard (level 33) ------------------------------------------------------------------
# Two felled trees lie north of the start; their drop places lie south. The
# excavator drives up to a tree, the arm lifts it (LIFT TREE), the machine
# backs down to the drop place and lays it there (DROP TREE).

TREES = [12.0, 30.0]      # the felled trees' middles
DROPS = [-16.0, -32.0]    # the drop places' middles
TREE_FINISH_Z = -48.0
WOOD = [0.45, 0.3, 0.18, 1]
LEAF = [0.2, 0.45, 0.2, 1]


def log_model(name, oid, pos, active=True, lying=True):
    return {"name": name, "id": oid, "position": pos, "active": active, "rotation": [0, 90, 0] if lying else [0, 0, 0],
            "children": [mesh("Trunk", [0, 0.45, 0], [0.9, 6.0, 0.9], WOOD, "Cylinder", [90, 0, 0]),
                         mesh("Crown", [0, 0.9, 3.6], [2.4, 1.8, 2.4], LEAF, "Sphere")]}


def tree_cycle():
    return {"type": "TreePick", "TreePickBtn": "#treeLiftBtn", "ExcuvatorCarControls": "#driveRig",
            "ExcuvatorPickControls": "#workRig", "MainCarCamera": "#driveCamera",
            "TreePick1AreaCollider": "#treeArea1", "TreeDropModel": "#tree1", "TreeDropModel2": "#tree2",
            "TreePick2AreaCollider": "#treeArea2", "TreeDrop2Collider": "#dropPlace2", "TreeChildModel": "#carriedTree",
            "TreeDropColloder": "#dropPlace1", "DropColiderScript": "#dropPlace1/TreeDropCollider",
            "GearButton1": "#gear1", "GearButton2": "#gear2", "GearButton3": "#gear3"}


def timber_site():
    ground = [solid("Ground", [X, -0.5, -10], [60, 1, 140], [0.35, 0.5, 0.25, 1]),
              mesh("TrackBed", [X, 0.02, -10], [7, 0.04, 120], GRAVEL)]
    trees = []
    for i, z in enumerate(TREES):
        n = i + 1
        trees.append(log_model("Tree%d" % n, "tree%d" % n, [X, 0, z]))
        trees.append({"name": "TreeArea%d" % n, "id": "treeArea%d" % n, "tag": "SandDropObj", "position": [X, 0.7, z],
                      "active": n == 1,
                      "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 2.4, 5]}]})
        trees.append({"name": "TreeMarker%d" % n, "id": "treeMarker%d" % n, "position": [X, 0, z - REACH - 1]})
    common = {"ExcuvatorCarControls": "#driveRig", "ExcuvatorPickControls": "#workRig", "MainCarCamera": "#driveCamera",
              "GearButton1": "#gear1", "GearButton2": "#gear2", "GearButton3": "#gear3",
              "ArrowPick": "#arrowPick", "ArrowDrop": "#arrowDrop"}
    points = [approach("TreePoint1", "treePoint1", TREES[0] - REACH - 1,
                       dict(common, type="ControlChnageExcuvatorCarToTreePick", TreePickBtn="#treeBtn1",
                            ExcuvatorPickControlsTempPosition="#treeMarker1")),
              approach("TreePoint2", "treePoint2", TREES[1] - REACH - 1,
                       dict(common, type="ControlChnageExcuvatorCarToTreePick2", TreePickBtn="#treeBtn2",
                            ExcuvatorPickControlsTempPosition="#treeMarker2", TreeDrop="#droppedTree1",
                            TreeChild="#carriedTree"), active=False)]
    drops = []
    for i, z in enumerate(DROPS):
        n = i + 1
        drops.append(mesh("DropMark%d" % n, [X + 4.2, 0.05, z], [3, 0.04, 7], [0.9, 0.8, 0.2, 1]))
        drops.append(log_model("DroppedTree%d" % n, "droppedTree%d" % n, [X + 4.2, 0, z], active=False, lying=False))
    drops.append({"name": "DropPlace1", "id": "dropPlace1", "position": [X, 1.5, DROPS[0]], "active": False,
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 4]},
                                 {"type": "TreeDropCollider", "TreeDropBtn": "#dropBtn1", "TreeChild": "#carriedTree",
                                  "TreeDrop": "#droppedTree1", "TreePickCollider2": "#treePoint2",
                                  "TreePick2AreaCollider2": "#treeArea2", "ArrowPick": "#arrowPick",
                                  "ArrowDrop": "#arrowDrop"}]})
    drops.append({"name": "DropPlace2", "id": "dropPlace2", "position": [X, 1.5, DROPS[1]], "active": False,
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 4]},
                                 {"type": "TreeDropCollider2", "TreeDropBtn": "#dropBtn2", "TreeChild": "#carriedTree",
                                  "TreeDrop": "#droppedTree2", "LevelClearCollider": "#finish", "ParkMsg": "#parkMsg",
                                  "ArrowPick": "#arrowPick", "ArrowDrop": "#arrowDrop"}]})
    arrows = [mesh("ArrowPick", [X, 3.5, TREES[0]], [1.2, 0.6, 1.6], AMBER, "Wedge", rot=[180, 0, 0], oid="arrowPick"),
              mesh("ArrowDrop", [X + 4.2, 3.5, DROPS[0]], [1.2, 0.6, 1.6], GREEN, "Wedge", rot=[180, 0, 0],
                   oid="arrowDrop", active=False)]
    finish = finish_bay(TREE_FINISH_Z)
    return group("Environment", ground + trees + points + drops + arrows + [finish], oid="environment")


def tree_buttons():
    out = [pad_button("TreeBtn%d" % n, at([0.5, 0], 0, 330, 420, 120), "WORK THE ARM", "f", color=GREEN, size=40,
                  oid="treeBtn%d" % n, active=False,
                  click=[call("#treePoint%d/%s" % (n, cls), "TreePickBtnClick")])
           for n, cls in ((1, "ControlChnageExcuvatorCarToTreePick"), (2, "ControlChnageExcuvatorCarToTreePick2"))]
    out += [pad_button("DropBtn%d" % n, at([0.5, 0], 0, 330, 420, 120), "DROP TREE", "f", color=GREEN, size=40,
                   oid="dropBtn%d" % n, active=False,
                   click=[call("#dropPlace%d/%s" % (n, cls), "TreeDropBtnClick")])
            for n, cls in ((1, "TreeDropCollider"), (2, "TreeDropCollider2"))]
    return out


def level33():
    hud, controls = level_canvas(tree_buttons(), "Both trees are in: drive to the green bay")
    lift = pad_button("TreeLiftBtn", at([0, 0], 190, 150, 300, 130), "LIFT TREE", "g", color=GREEN, size=40,
                  oid="treeLiftBtn", active=False, click=[call("#wBucket/TreePick", "TreePickBtnClick")])
    work = work_rig(tree_cycle(), None, "Lower the bucket onto the tree, then lift it", TREES[0] - REACH - 1,
                    active=False)
    work["children"][-1]["children"].append(lift)
    drive = drive_rig(controls)
    drive["active"] = True
    drive["position"] = [X, 0.3, -4.0]
    drive["children"][1]["children"][1]["children"][1]["children"].append(log_model("CarriedTree", "carriedTree",
                                                                                    [0, -0.3, 0.5], active=False))
    camera = drive_camera()
    camera["active"] = True
    return {"objects": [timber_site(), work, drive, camera, hud, level_data()]}


# ---- the quarry (level 34) -------------------------------------------------------------------------
# The bulldozer sweeps three strips of loose stones with its lowered blade,
# each a full load of 60; it takes each load to the drop point between the
# first and the second strip, raises the blade, tips it fully forward there
# and dumps the load. The third load opens the finish bay behind the start.

STRIPS = [8.0, 40.0, 62.0]   # where each strip of stones begins
DROP_Z = 30.0
QUARRY_FINISH_Z = -12.0
STONE = [0.5, 0.48, 0.45, 1]
ORANGE = [0.95, 0.5, 0.1, 1]


def stones():
    out = []
    for s, z0 in enumerate(STRIPS):
        for k in range(60):
            row, col = divmod(k, 4)
            out.append({"name": "Stone", "tag": "stone", "position": [X - 1.05 + 0.7 * col, 0.2, z0 + 0.8 * row],
                        "scale": [0.4, 0.35, 0.4],
                        "components": [{"type": "MeshRenderer", "mesh": "Box", "color": STONE},
                                       {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 15}]})
    return group("Stones", out)


def heap(name, piece, count, turn, spread, lift, size):
    """Stones lying in a spiral round a middle: pieces `turn` radians apart, `spread` further out each."""
    pieces = []
    for i in range(count):
        a, r = i * turn, spread[0] + spread[1] * i
        pieces.append(mesh("%s%d" % (piece, i), [r * math.cos(a), lift[0] + lift[1] * (i % 3), r * math.sin(a)], size,
                           STONE))
    return {"name": name, "children": pieces}


def stone_set():
    """A dumped load: a heap of stones, standing still."""
    return heap("StoneSet", "Stone", 14, 2.4, (0.4, 0.12), (0.2, 0.1), [0.45, 0.4, 0.45])


def pedals(input_id):
    """A machine's driving buttons and the input they feed (W/S/A/D as well)."""
    drive = "#%s/DrivingInput" % input_id
    def pedal(name, op, key, text, color, r):
        return button(name, r, text, key=key, color=color, size=38, down=[call(drive, op + "Pressed")],
                      up=[call(drive, op + "Released")])
    return [{"name": "DrivingInput", "id": input_id, "components": [{"type": "DrivingInput"}]},
            pedal("ForwardBtn", "Gas", "w", "FORWARD", GREEN, at([1, 0], -170, 190, 220, 260)),
            pedal("BackBtn", "Brake", "s", "BACK", RED, at([1, 0], -420, 150, 220, 200)),
            pedal("LeftBtn", "Left", "a", "<", AMBER, at([0, 0], 150, 150, 200, 200)),
            pedal("RightBtn", "Right", "d", ">", AMBER, at([0, 0], 380, 150, 200, 200))]


def dozer():
    lift, tilt = "#bladeLift/CatterpillarBladeMove", "#bladeTilt/CatterpillarBladeRotation"
    def held(name, target, down, up, key, text, r):
        return pad_button(name, r, text, key, DOZER_PAD, size=34, color=AMBER, down=[call(target, down)],
                          up=[call(target, up)])
    hud = canvas("DozerControls", pedals("dozerInput") + [
        group("MoveBladeButtons", [
            held("BladeUpBtn", lift, "NewUPBtnClickDown", "NewUpBtnClickUp", "i", "BLADE UP", at([1, 0], -680, 300, 190, 120)),
            held("BladeDownBtn", lift, "NewDownBtnClickDown", "NewDownBtnClickUp", "k", "BLADE DOWN",
                 at([1, 0], -680, 160, 190, 120))], oid="moveBladeButtons"),
        group("RotationBladeButtons", [
            held("TipBtn", tilt, "NewDownBtnClickDown", "NewDownBtnClickUp", "o", "TIP", at([1, 0], -880, 160, 190, 120)),
            held("TipBackBtn", tilt, "NewUPBtnClickDown", "NewUPBtnClickUp", "u", "TIP BACK",
                 at([1, 0], -880, 300, 190, 120))], oid="rotationBladeButtons", active=False),
        panel("Load", at([0, 1], 330, -330, 420, 60), [
            label("Caption", rect([0, 0], [0.35, 1], [10, 0], [0, 0]), "LOAD", 30, WHITE, True),
            ui("Bar", rect([0.35, 0.2], [0.97, 0.8], [0, 0], [0, 0]), [{"type": "Image", "color": DARK}],
               [ui("Fill", rect([0, 0], [1, 1], [0, 0], [0, 0]), [{"type": "Image", "color": ORANGE}], oid="loadBar")])]),
        label("BladeFullMsg", at([0.5, 1], 0, -400, 1300, 70), "The blade is full: take the load to the drop point",
              36, AMBER, True, oid="bladeFullMsg", active=False),
        label("BladeGroundMsg", at([0.5, 1], 0, -400, 1300, 70), "Lower the blade to take up stones", 36, WHITE, True,
              oid="bladeGroundMsg", active=False),
        label("DropText", at([0.5, 1], 0, -460, 1300, 70), "At the drop point: raise the blade and tip it fully",
              36, GREEN, True, oid="dropText", active=False),
        label("NotDropText", at([0.5, 1], 0, -460, 1300, 70), "Tip the load only at the drop point", 36, RED, True,
              oid="notDropText", active=False),
        label("ParkMsg", at([0.5, 1], 0, -330, 1200, 80), "Three loads delivered: back into the green bay", 40, GREEN,
              True, oid="dozerParkMsg", active=False),
    ], order=4)
    blade = {"name": "BladeTilt", "id": "bladeTilt", "position": [0, 0, 0],
             "components": [{"type": "CatterpillarBladeRotation"}],
             "children": [{"name": "Blade", "id": "blade", "position": [0, 0.35, 0.4],
                           "components": [{"type": "MeshRenderer", "mesh": "Box", "color": YELLOW},
                                          {"type": "BoxCollider", "size": [1, 1, 1]},
                                          {"type": "BladeStonePick", "StoneFull": "#loadFull", "HalfFull": "#loadHalf",
                                           "VeryHalf": "#loadSome", "StoneDropCollider": "#dropMark",
                                           "RotationBladeButtons": "#rotationBladeButtons",
                                           "MoveBladeButtons": "#moveBladeButtons", "FillFuel": "#loadBar",
                                           "StoneSet": "@StoneSet", "StoneSetPosition": "#dropHeap",
                                           "ParkMsg": "#dozerParkMsg", "LevelClearCollider": "#finish",
                                           "DropText": "#dropText", "NotDropText": "#notDropText",
                                           "MainCam": "#dozerCamera/Camera", "FrontCam": "#bladeCamera/Camera",
                                           "BladeFullMsg": "#bladeFullMsg", "BladeGroundMsg": "#bladeGroundMsg"},
                                          {"type": "BladeSurfaceStaright",
                                           **{"Hole%d%s" % (n, k): "#%s%d" % (v, n) for n in (1, 2, 3)
                                              for k, v in (("Static", "heap"), ("Press", "pressed"),
                                                           ("Crater", "crater"), ("Staright", "flat"))},
                                           "ParkMsg": "#roadMsg", "LevelClearCollider": "#roadSign"}],
                           "scale": [3.8, 1.1, 0.3]},
                          mesh("LoadSome", [0, 0.3, 0.1], [2.0, 0.3, 0.5], STONE, oid="loadSome", active=False),
                          mesh("LoadHalf", [0, 0.45, 0.1], [3.0, 0.6, 0.7], STONE, oid="loadHalf", active=False),
                          mesh("LoadFull", [0, 0.6, 0.1], [3.6, 0.9, 0.9], STONE, oid="loadFull", active=False)]}
    # Lowered to start with: the blade's lift stands just inside its lower end.
    lift_joint = {"name": "BladeLift", "id": "bladeLift", "position": [0, 0.1, 2.9], "rotation": [-0.6, 0, 0],
                  "components": [{"type": "CatterpillarBladeMove"}], "children": [blade]}
    wheels = track_wheels((("WheelFL", [-1.3, 0.5, 1.4]), ("WheelFR", [1.3, 0.5, 1.4]), ("WheelRL", [-1.3, 0.5, -1.4]),
                           ("WheelRR", [1.3, 0.5, -1.4])), 0.5, 320000, 30000, 1.8)
    body = tracks(0.65) + [mesh("Body", [0, 1.4, -0.3], [2.4, 1.0, 3.4], YELLOW),
                           mesh("Cab", [0, 2.4, -0.8], [1.6, 1.1, 1.5], YELLOW),
                           mesh("Window", [0, 2.5, -0.04], [1.4, 0.7, 0.04], GLASS),
                           mesh("ArmL", [-1.4, 0.9, 1.5], [0.2, 0.25, 2.6], DARK),
                           mesh("ArmR", [1.4, 0.9, 1.5], [0.2, 0.25, 2.6], DARK)]
    blade_cam = {"name": "BladeCamera", "id": "bladeCamera", "position": [2.5, 3.0, 8.0], "rotation": [18, 200, 0],
                 "components": [{"type": "Camera", "fieldOfView": 55, "depth": 7, "enabled": False}]}
    return {"name": "Bulldozer", "id": "dozer", "tag": "CatterpillarTag", "position": [X, 0.3, 0],
            "components": machine_body(mass=16000, angular_drag=2.0, centre=[0, 0.6, -0.3], size=[3.2, 1.8, 4.4], box_centre=[0, 1.3, 0],
                                       motor=12000, brake=40000, engine_braking=12000, steer=20, steer_fast=10, top=14,
                                       reverse=14, gears=2),
            "children": [group("Body", body), lift_joint, blade_cam, hud] + wheels}


# ---- the quarry's chain: truck, excavator with its drill, bulldozer ------------------------------
# The truck and trailer come in on the side track east of the quarry's track
# and park at the gate; the excavator standing there takes over, drives up to
# the boulder and drills it apart with its drill rig; driving on, it pushes the
# boulder's loose rocks into the crusher's hopper; with all of them crushed the
# bulldozer is handed over, sweeps its three loads to the drop point (flattening
# three mounds on the way) and parks in the green bay.

XS = X + 12.0          # the side track
LORRY_Z = -46.0
GATE_Z = -30.0
EXC_Z = -16.0          # where the excavator waits
BOULDER_Z = 0.0
HOPPER_Z = 12.0
MOUNDS = [42.5, 45.5, 48.5]   # among the second strip: the blade passes them going out and back


def textured(m, picture):
    m["components"][0]["texture"] = picture
    return m


def static_copy(name, oid, pos, parts, active=True):
    """A motionless model of a machine, shown while another one is driven."""
    return {"name": name, "id": oid, "position": pos, "active": active, "children": parts}


def drill_tool():
    """The drill on the work rig's bucket: a bit that turns, pressed into the boulder."""
    crusher = {"type": "StoneCrusher", "ONImage": "#drillOn", "OFFImage": "#drillOff", "DrillingBtn": "#drillBtn",
               "Drilling_SoundEffect": "#drillSound", "BreakableStone1": "#boulder",
               "BreakableStoneBroken": "@BrokenBoulder", "BreakableStone1_Pos": "#boulderPos",
               "BreakableStoneCollider": "#boulderVolume", "RockDrillingEffect": "#drillDust",
               "StoneDropPoint2": "#switchToBtn"}
    return {"name": "Drill", "id": "drill", "position": [0, -0.5, 0.45], "rotation": [90, 0, 0],
            "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 1.4]},
                           {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "AudioSource", "playOnAwake": False}, crusher],
            "children": [mesh("Bit", [0, 0, 0], [0.35, 0.7, 0.35], [0.75, 0.75, 0.78, 1], "Cylinder", [90, 0, 0]),
                         mesh("Tip", [0, 0, 0.75], [0.18, 0.18, 0.3], [0.4, 0.4, 0.42, 1], "Box"),
                         mesh("Dust", [0, 0, 0.9], [1.4, 0.6, 1.4], [0.8, 0.75, 0.65, 0.8], "Sphere", oid="drillDust",
                              active=False),
                         {"name": "DrillSound", "id": "drillSound", "active": False,
                          "components": [{"type": "AudioSource", "clip": "engine_loop", "loop": True, "volume": 0.5}]}]}


def drill_controls():
    """The drill's own buttons on the work rig's canvas."""
    crusher = "#drill/StoneCrusher"
    return [pad_button("DrillBtn", at([0.5, 0], 0, 330, 360, 130), "DRILL", "h", color=GREEN, size=44, oid="drillBtn",
                       active=False, down=[call(crusher, "DownBtnClick")], up=[call(crusher, "UpBtnClick")]),
            label("DrillOn", at([0.5, 0], 0, 470, 400, 60), "DRILL ON", 32, GREEN, True, oid="drillOn", active=False),
            label("DrillOff", at([0.5, 0], 0, 470, 400, 60), "DRILL OFF", 32, WHITE, True, oid="drillOff")]


def broken_boulder():
    """The boulder drilled apart: rubble lying where it stood."""
    return heap("BrokenBoulder", "Rubble", 10, 2.1, (0.5, 0.15), (0.15, 0.05), [0.5, 0.3, 0.45])


def quarry_chain():
    """The truck's gate, the boulder, its rocks and the hopper, on the side track."""
    gate = approach("Gate", "gate", GATE_Z, {
        "type": "RescueLevel2Destination", "Button": "#takeExcavatorBtn", "DriveRig": "#lorry",
        "StaticCopy": "#lorryStatic", "NextDriveRig": "#driveRig", "NextStaticCopy": "#excavatorStatic",
        "VehicleCamera": "#driveCamera/Camera", "ShowOnClick": ["#driveCamera", "#crushPoint", "#arrowBoulder", "#excavatorHint"],
        "HideOnClick": ["#lorryCamera", "#lorryHint"]}, x=XS, size=(7, 3, 8))
    crush_point = approach("CrushPoint", "crushPoint", BOULDER_Z - REACH, {
        "type": "StoneCrushPoint1", "StoneCrushBtn": "#stoneCrushBtn", "ExcuvatorCarControls": "#driveRig",
        "ExcuvatorStoneControls": "#workRig", "ExcuvatorStoneControlsTempPosition": "#boulderMarker",
        "GearButton1": "#gear1", "GearButton2": "#gear2", "GearButton3": "#gear3", "MainCarCamera": "#driveCamera",
        "ArrowPick": "#arrowBoulder", "ArrowDrop": "#arrowHopper"}, active=False, x=XS)
    boulder = [mesh("Boulder", [XS, 1.3, BOULDER_Z + 0.5], [3.0, 2.6, 2.6], [0.45, 0.43, 0.4, 1], "Sphere",
                    oid="boulder", extra=[{"type": "BoxCollider", "size": [0.8, 0.8, 0.8]}]),
               {"name": "BoulderVolume", "id": "boulderVolume", "tag": "stone", "position": [XS, 0.7, BOULDER_Z + 1],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [5, 2.4, 5]}]},
               {"name": "BoulderPos", "id": "boulderPos", "position": [XS, 0, BOULDER_Z + 0.5]},
               {"name": "BoulderMarker", "id": "boulderMarker", "position": [XS, 0, BOULDER_Z - REACH]}]
    # Big enough for the excavator's body to push (its wheels would ride over small ones).
    rocks = group("Rocks", [{"name": "Rock", "tag": "stone",
                             "position": [XS - 0.75 + 1.5 * (k % 2), 0.9, HOPPER_Z - 5.5 + 1.5 * (k // 2)],
                             "scale": [1.3, 1.8, 1.3],
                             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": STONE},
                                            {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 40}]}
                            for k in range(4)], oid="rockSet")
    hopper = [mesh("Crusher", [XS + 5.5, 2.0, HOPPER_Z], [3, 4, 4], [0.3, 0.35, 0.5, 1],
                   extra=[{"type": "BoxCollider"}]),
              mesh("Chute", [XS + 2.5, 1.4, HOPPER_Z], [3.2, 0.2, 3.6], DARK, rot=[0, 0, 20]),
              mesh("HopperMark", [XS, 0.05, HOPPER_Z], [7, 0.04, 6], [0.9, 0.8, 0.2, 1]),
              {"name": "Hopper", "position": [XS, 1.5, HOPPER_Z],
               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [12, 3, 6]},
                              {"type": "StoneDropping", "RockSet": "#rockSet", "ParkMsg": "#parkMsg",
                               "MoreRocksMsg": "#moreRocksMsg", "LevelClearCollider": "#dozerPoint",
                               "ArrowDestination": "#arrowHopper", "ArrowsBack": "#arrowDozer"}]}]
    dozer_point = approach("DozerPoint", "dozerPoint", HOPPER_Z, {
        "type": "RescueLevel2ChangetoCatterpillar", "Button": "#takeDozerBtn", "DriveRig": "#driveRig",
        "StaticCopy": "#excavatorStatic", "NextDriveRig": "#dozer", "NextStaticCopy": "#dozerStatic",
        "VehicleCamera": "#dozerCamera/Camera", "ShowOnClick": ["#dozerCamera"],
        "HideOnClick": ["#driveCamera", "#parkMsg", "#arrowDozer", "#excavatorHint", "#moreRocksMsg"]}, active=False, x=XS, size=(8, 3, 10))
    arrows = [mesh("ArrowBoulder", [XS, 4.5, BOULDER_Z], [1.2, 0.6, 1.6], AMBER, "Wedge", rot=[180, 0, 0],
                   oid="arrowBoulder", active=False),
              mesh("ArrowHopper", [XS, 3.5, HOPPER_Z], [1.2, 0.6, 1.6], GREEN, "Wedge", rot=[180, 0, 0],
                   oid="arrowHopper", active=False),
              mesh("ArrowDozer", [X, 4.5, 0], [1.2, 0.6, 1.6], GREEN, "Wedge", rot=[180, 0, 0], oid="arrowDozer",
                   active=False)]
    mounds = []
    for n, z in enumerate(MOUNDS, 1):
        mounds += [{"name": "Mound%d" % n, "tag": "Hole%d" % n, "position": [X, 1.0, z],
                    "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 2, 1.2]}]},
                   mesh("Heap%d" % n, [X, 0.3, z], [4.5, 0.7, 1.6], SAND, "Sphere", oid="heap%d" % n),
                   mesh("Pressed%d" % n, [X, 0.12, z], [4.8, 0.24, 1.8], SAND, "Sphere", oid="pressed%d" % n,
                        active=False),
                   mesh("Crater%d" % n, [X, 0.045, z + 0.9], [3.5, 0.03, 0.8], PIT, oid="crater%d" % n),
                   mesh("Flat%d" % n, [X, 0.03, z], [6.5, 0.04, 1.9], SAND, oid="flat%d" % n)]
    # The quarry's settling pond, west of the track.
    pond = textured(mesh("Pond", [X - 14, 0.03, 20], [12, 0.04, 30], [0.25, 0.45, 0.6, 1],
                         extra=[{"type": "WaterWavesMove", "horizontalScrollSpeed": 0.05, "verticalScrollSpeed": 0.08}]),
                    "water")
    side = [mesh("SideTrack", [XS, 0.02, -15], [7, 0.04, 70], GRAVEL), pond]
    return side + [gate, crush_point, rocks] + boulder + hopper + [dozer_point] + arrows + mounds


def quarry_site():
    ground = [solid("Ground", [X, -0.5, 25], [60, 1, 170], [0.62, 0.55, 0.45, 1]),
              mesh("TrackBed", [X, 0.02, 30], [7, 0.04, 150], GRAVEL)]
    drop = group("DropPoint", [
        mesh("DropBay", [X, 0.04, DROP_Z], [6, 0.04, 8], [0.9, 0.8, 0.2, 1]),
        mesh("DropMark", [X, 4.0, DROP_Z], [1.2, 0.6, 1.6], ORANGE, "Wedge", rot=[180, 0, 0], oid="dropMark",
             active=False),
        {"name": "DropHeap", "id": "dropHeap", "position": [X + 5, 0, DROP_Z]},
        {"name": "DropVolume", "position": [X, 1.5, DROP_Z],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 8]}, {"type": "StoneDropPoint"}]}])
    # The green bay: parking the bulldozer there clears the level.
    finish = finish_bay(QUARRY_FINISH_Z, tag=None, comps=[{
        "type": "RescueLevel2LevelClear", "Button": "#parkDozerBtn", "DriveRig": "#dozer", "StaticCopy": "#dozerStatic",
        "HideOnClick": ["#dozerParkMsg"]}])
    sign = mesh("RoadSign", [X + 4.5, 1.5, MOUNDS[1]], [0.2, 3, 1.5], GREEN, oid="roadSign", active=False)
    return group("Environment", ground + [drop, stones(), finish, sign] + quarry_chain(), oid="environment")


def handover(name, oid, text, target, op):
    """A hand-over's button, shown while the arriving machine is in its volume."""
    return pad_button(name, at([0.5, 0], 0, 330, 520, 120), text, "f", color=GREEN, size=40, oid=oid, active=False,
                      click=[call(target, op)])


def chain_buttons():
    return [handover("TakeExcavatorBtn", "takeExcavatorBtn", "TAKE THE EXCAVATOR", "#gate/RescueLevel2Destination",
                     "SwitchtoExcavatorBtnClick"),
            handover("StoneCrushBtn", "stoneCrushBtn", "DRILL THE BOULDER", "#crushPoint/StoneCrushPoint1",
                     "StoneCrushBtnClick"),
            handover("TakeDozerBtn", "takeDozerBtn", "TAKE THE BULLDOZER", "#dozerPoint/RescueLevel2ChangetoCatterpillar",
                     "SwitchtoCatterPillarBtnClick"),
            handover("ParkDozerBtn", "parkDozerBtn", "PARK THE BULLDOZER", "#finish/RescueLevel2LevelClear",
                     "LevelClearBtnClick"),
            label("LorryHint", at([0.5, 1], 0, -400, 1300, 70), "Drive the truck to the quarry gate", 34, WHITE,
                  oid="lorryHint"),
            label("ExcavatorHint", at([0.5, 1], 0, -400, 1300, 70),
                  "Drill the boulder apart, then push its rocks into the crusher", 34, WHITE, oid="excavatorHint",
                  active=False),
            label("MoreRocksMsg", at([0.5, 1], 0, -470, 1300, 70), "Push the last rock into the crusher", 34, AMBER,
                  True, oid="moreRocksMsg", active=False),
            label("RoadMsg", at([0.5, 1], 0, -470, 1300, 70), "The mounds are flat: the road is level", 34, GREEN,
                  True, oid="roadMsg", active=False)]


def level34():
    camera = {"name": "DozerCamera", "id": "dozerCamera", "position": [X, 6, -10], "active": False,
              "components": [{"type": "Camera", "fieldOfView": 60, "depth": 6},
                             {"type": "VehicleCamera", "target": "#dozer", "distance": 11, "height": 6,
                              "lookAtHeight": 1.5}]}
    lorry_camera = {"name": "LorryCamera", "id": "lorryCamera", "position": [XS, 7, LORRY_Z - 14],
                    "components": [{"type": "Camera", "fieldOfView": 60, "depth": 6},
                                   {"type": "VehicleCamera", "target": "#lorry", "distance": 15, "height": 7,
                                    "lookAtHeight": 1.5}]}
    hud, controls = level_canvas(chain_buttons(), "The rocks are crushed: take the bulldozer")
    bulldozer = dozer()
    bulldozer["active"] = False
    # Its tracks run while the rear wheel turns.
    for track in bulldozer["children"][0]["children"][:2]:
        textured(track, "track")
        track["components"].append({"type": "ScrollingTextures", "verticalScrollSpeed": 0.25,
                                    "Wheel": "#WheelRL/WheelCollider"})
    # The static copy: the same body, its tracks standing still.
    dozer_static = static_copy("BulldozerStatic", "dozerStatic", [X, 0.3, 0],
                               [dict(m, components=[c for c in m["components"] if c["type"] != "ScrollingTextures"])
                                for m in bulldozer["children"][0]["children"]])
    lorry = tipper("lorry", "L", "Lorry", XS, LORRY_Z)
    lorry_static = static_copy("LorryStatic", "lorryStatic", [XS, 0.3, LORRY_Z],
                               [group("Body", lorry["children"][0]["children"])], active=False)
    drive = drive_rig(controls, p="E", x=XS)
    excavator_static = static_copy("ExcavatorStatic", "excavatorStatic", [XS, 0.3, EXC_Z],
                                   [group("Body", tracks(0.65) + house())])
    # The drill rig's bucket is the stone level's: its DRIVE hands back to the drivable excavator.
    bucket = {"type": "StoneDrop", "EcuvatorHandObj": "#wBucket", "StaticSandDumb1": "#boulder",
              "SwitchToBtn": "#switchToBtn", "ExcuvatorCarControls": "#driveRig", "ExcuvatorPickControls": "#workRig",
              "MainCarCamera": "#driveCamera"}
    work = work_rig(bucket, call("#wBucket/StoneDrop", "CarControlsBtnClick"),
                    "Lower the drill onto the boulder and hold DRILL", BOULDER_Z - REACH, active=False, x=XS,
                    tool=drill_tool(), classes={"Boom": "ExcuvatorPart1Move", "Stick": "ExcuvatorPartMove2"})
    work["children"][-1]["children"] += drill_controls()
    return {"objects": [quarry_site(), lorry, lorry_static, excavator_static, drive, work, bulldozer, dozer_static,
                        lorry_camera, drive_camera(), camera, hud, level_data()]}


# ---- the tipper (level 28) ----------------------------------------------------------------------------
# The tipper truck brings a load of sand to the building site: parked with its
# body over the dump place, DUMP tips the body and the sand runs out behind;
# with the heap down, the finish bay further on opens.

DUMP_Z = 30.0
TIPPER_FINISH_Z = 80.0


def tipper(oid="tipper", p="", name="Tipper", x=X, z=0):
    bed = {"name": "Bed", "id": "bed", "position": [0, 1.5, -3.6],  # the hinge at the body's rear
           "children": [mesh("Floor", [0, 0.1, 3.8], [4.2, 0.2, 7.6], [0.75, 0.2, 0.15, 1]),
                        mesh("SideL", [-2.05, 0.7, 3.8], [0.1, 1.2, 7.6], [0.75, 0.2, 0.15, 1]),
                        mesh("SideR", [2.05, 0.7, 3.8], [0.1, 1.2, 7.6], [0.75, 0.2, 0.15, 1]),
                        mesh("Front", [0, 0.8, 7.55], [4.2, 1.4, 0.1], [0.75, 0.2, 0.15, 1]),
                        {"name": "Load", "id": "load", "position": [0, 0.7, 3.8], "scale": [3.877229, 1, 7.164972],
                         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": SAND}]},
                        {"name": "LoadCone", "id": "loadCone", "position": [0, 1.2, 3.8],
                         "scale": [1.369405, 2.083765, 1.738412],
                         "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": SAND}]}]}
    cab = [mesh("Chassis", [0, 0.9, 0], [2.4, 0.5, 11.0], DARK), mesh("Cab", [0, 2.0, 4.6], [2.5, 2.0, 1.8], ORANGE),
           mesh("Windscreen", [0, 2.4, 5.52], [2.2, 0.8, 0.04], GLASS)]
    wheels = [wheel(n, q, 0.6, 0.6, suspension=0.3, spring=380000, damper=36000, grip=1.6)
              for n, q in ((p + "WheelFL", [-1.25, 0.6, 4.2]), (p + "WheelFR", [1.25, 0.6, 4.2]),
                           (p + "WheelRL", [-1.25, 0.6, -3.0]), (p + "WheelRR", [1.25, 0.6, -3.0]))]
    hud = canvas("TipperControls", pedals(oid + "Input"), order=4)
    return {"name": name, "id": oid, "position": [x, 0.3, z],
            "components": machine_body(mass=15000, angular_drag=1.5, centre=[0, 0.8, 0], size=[2.6, 1.6, 11.0], box_centre=[0, 1.4, 0],
                                       motor=9000, brake=30000, engine_braking=25000, steer=25, steer_fast=8, top=25,
                                       reverse=12, gears=5, p=p),
            "children": [group("Body", cab), bed, hud,
                         {"name": "TrailerVolume", "tag": "PlayerTruckTrailer", "position": [0, 1.5, -2.0],
                          "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 1.0, 3.0]}]}]
                         + wheels}


def tipper_site():
    ground = [solid("Ground", [X, -0.5, 30], [60, 1, 140], EARTH),
              mesh("Road", [X, 0.02, 30], [7, 0.04, 130], [0.25, 0.25, 0.27, 1])]
    dump = {"name": "DumpPlace", "id": "dumpPlace", "position": [X, 1.5, DUMP_Z],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 7]},
                           {"type": "SandDropScript", "TruckTrailer": "#tipper/Rigidbody", "SandDropBtn": "#dumpBtn",
                            "SandDropObject": "#bed", "Sand3dModel": "#runningSand", "Target1": "#sandTarget",
                            "speed": 6, "SandDropReduce": "#load", "SandDropReduceTarget": "#loadTarget",
                            "SandConeReduce": "#loadCone", "CarCamera": "#tipperCamera/Camera",
                            "AnimationCamera": "#dumpCamera/Camera", "SandStatic": "#sandHeap",
                            "LevelClearCollider": "#skipGate", "ParkMsg": "#tipperParkMsg"}]}
    marks = [mesh("DumpMark", [X, 0.05, DUMP_Z - 6], [6, 0.04, 7], [0.9, 0.8, 0.2, 1]),
             {"name": "RunningSand", "id": "runningSand", "position": [X, 1.2, DUMP_Z - 8.5], "active": False,
              "children": [textured(mesh("Flow", [0, 0, 0], [2.5, 1.2, 2.5], SAND, "Sphere",
                                         extra=[{"type": "ScrollingSandTextures"}]), "sand")]},
             {"name": "SandTarget", "id": "sandTarget", "position": [X, 0.4, DUMP_Z - 12.5]},
             {"name": "LoadTarget", "id": "loadTarget", "position": [X, 0.9, DUMP_Z - 10]},
             {"name": "SandHeap", "id": "sandHeap", "active": False,
              "children": [mesh("Heap", [0, 0.6, 0], [5, 2.2, 4.5], SAND, "Sphere")]}]
    # The yard's exit: the truck's trailer arriving there with the skip clears the level.
    finish = finish_bay(TIPPER_FINISH_Z, tag=None, comps=[{"type": "RescueLevel1Clear"}])
    return group("Environment", ground + [dump] + marks + [finish] + skip_yard(), oid="environment")


# ---- the skip yard (level 28, after the dump) -------------------------------------------------------
# The emptied tipper parks at the skip yard's gate and the excavator there takes
# over: it lifts the skip with its pick rig, backs down beside the truck and
# sets the skip on the truck's body with its drop rig, turned towards it; back
# in the truck, the player drives out to the green bay.

XY = X + 8.5          # the excavator's lane, beside the road
TRUCK_PARK_Z = 50.0   # where the truck stands while the skip is loaded
SKIP_PICK_Z = 60.0    # the pick rig's place; the skip stands one reach in front
EXCAVATOR_WAIT_Z = 40.0
SKIP = [0.2, 0.45, 0.75, 1]


def skip_model(name, oid, pos, active=True):
    return {"name": name, "id": oid, "position": pos, "active": active,
            "children": [mesh("Floor", [0, 0.1, 0], [1.8, 0.2, 2.8], SKIP),
                         mesh("SideL", [-0.85, 0.6, 0], [0.1, 1.0, 2.8], SKIP),
                         mesh("SideR", [0.85, 0.6, 0], [0.1, 1.0, 2.8], SKIP),
                         mesh("Front", [0, 0.6, 1.35], [1.8, 1.0, 0.1], SKIP),
                         mesh("Back", [0, 0.6, -1.35], [1.8, 1.0, 0.1], SKIP)]}


def skip_yard():
    gate = approach("SkipGate", "skipGate", TRUCK_PARK_Z, {
        "type": "RescueLevel2DestinationConatinerPicker", "Button": "#takeExcavatorBtn", "DriveRig": "#tipper",
        "StaticCopy": "#tipperStatic", "StaticCopyPosition": "#truckTempPos", "NextDriveRig": "#driveRig",
        "NextStaticCopy": "#excavatorStatic", "VehicleCamera": "#driveCamera/Camera",
        "ShowOnClick": ["#driveCamera", "#skipPoint", "#excavatorHint"],
        "HideOnClick": ["#tipperCamera", "#tipperParkMsg", "#tipperHint"]}, active=False, size=(7, 3, 8))
    pick_point = approach("SkipPoint", "skipPoint", SKIP_PICK_Z, {
        "type": "RescueLevel2DestinationChangetoConatinerPick", "Button": "#toPickBtn", "DriveRig": "#driveRig",
        "NextDriveRig": "#pickRig", "MainCam": "#driveCamera/Camera"}, active=False, x=XY)
    drop_point = approach("DropPoint", "dropPoint", TRUCK_PARK_Z, {
        "type": "RescueLevel2DestinationConatinerDroper", "Button": "#toDropBtn", "DriveRig": "#driveRig",
        "NextDriveRig": "#dropRig", "MainCam": "#driveCamera/Camera"}, active=False, x=XY, size=(6, 3, 3))
    back = approach("BackToTruck", "backToTruck", TRUCK_PARK_Z, {
        "type": "RescueLevel2ChangeToContainer", "Button": "#backToTruckBtn", "DriveRig": "#driveRig",
        "StaticCopy": "#excavatorStatic", "NextDriveRig": "#tipper", "NextStaticCopy": "#tipperStatic",
        "VehicleCamera": "#tipperCamera/Camera",
        "ShowOnClick": ["#skipOnTruck", "#finish", "#tipperCamera", "#exitHint"],
        "HideOnClick": ["#driveCamera", "#skipLoadedMsg", "#excavatorHint", "#truckMark"]}, active=False, x=XY)
    marks = [{"name": "TruckTempPos", "id": "truckTempPos", "position": [X, 0.3, TRUCK_PARK_Z]},
             mesh("TruckMark", [X, 0.05, TRUCK_PARK_Z], [6, 0.04, 11], [0.9, 0.8, 0.2, 1], oid="truckMark"),
             mesh("Lane", [XY, 0.02, 50], [6, 0.04, 40], GRAVEL),
             skip_model("Skip", "skipStanding", [XY, 0, SKIP_PICK_Z + REACH])]
    return [gate, pick_point, drop_point, back] + marks


def skip_rigs(controls):
    """The excavator's three rigs of the skip yard, its static copy and the truck's."""
    drive = drive_rig(controls, p="E", x=XY)
    drive["tag"] = "ExcuvatorContainerTag"
    drive["children"][1]["children"][1]["children"][1]["children"].append(
        skip_model("CarriedSkip", "carriedSkip", [0, -0.9, 0.5], active=False))
    pick_arm = {"type": "PickController", "SandBinTemp": "#skipStanding", "ContainerPickBtn": "#pSwitchToBtn",
                "Part1": "#pBoom", "Part2": "#pStick", "ExacuvatorContainerPick": "#pickRig",
                "ExacuvatorControls": "#driveRig", "DumbinChild": "#carriedSkip", "Gear1Button": "#pGear1",
                "Gear2Button": "#pGear2", "Gear3Button": "#pGear3", "DestinationTrailer": "#dropPoint",
                "MainCam": "#driveCamera/Camera"}
    pick = work_rig(None, call("#pickRig/PickController", "ContainerPickBtnClick"),
                    "Lower the boom and draw the stick in to hook the skip", SKIP_PICK_Z, active=False, x=XY,
                    p="p", rig="pickRig", name="PickRig", drive_text="LIFT SKIP",
                    tool=mesh("Hook", [0, -0.6, 0.5], [0.3, 0.5, 0.3], DARK),
                    classes={"Boom": "ExcuvatorHand2", "Stick": "ExcuvatorHand1", "Bucket": "ExcuvatorHand3"})
    pick["components"] = [pick_arm]
    drop_arm = {"type": "DropController", "SandBinTemp": "#carriedSkip", "ContainerPickBtn": "#qSwitchToBtn",
                "Part1": "#qBoom", "Part2": "#qStick", "Part3": "#qBucket", "ExacuvatorContainerPick": "#dropRig",
                "ExacuvatorControls": "#driveRig", "DumbinChild": "#skipOnStatic", "Gear1DropButton": "#qGear1",
                "Gear2DropButton": "#qGear2", "Gear3DropButton": "#qGear3",
                "ExcuvatorFinalDestination": "#backToTruck", "DropCollider": "#dropPoint",
                "DisplayMsg": "#skipLoadedMsg", "MainCam": "#driveCamera/Camera"}
    drop = work_rig(None, call("#dropRig/DropController", "ContainerDropBtnClick"),
                    "Raise the boom, draw the stick in and curl the bucket to set the skip down", TRUCK_PARK_Z,
                    active=False, x=XY, p="q", rig="dropRig", name="DropRig", drive_text="SET DOWN", yaw=-90,
                    tool=skip_model("HeldSkip", "heldSkip", [0, -0.9, 0.5]), classes={"Stick": "ExcuvatorPartMove2Drop"})
    drop["components"] = [drop_arm]
    excavator_static = static_copy("ExcavatorStatic", "excavatorStatic", [XY, 0.3, EXCAVATOR_WAIT_Z],
                                   [group("Body", tracks(0.65) + house())])
    return [drive, pick, drop, excavator_static]


def level28():
    hud = canvas("TipperHud", [
        handover("TakeExcavatorBtn", "takeExcavatorBtn", "TAKE THE EXCAVATOR",
                 "#skipGate/RescueLevel2DestinationConatinerPicker", "SwitchtoExcavatorBtnClick"),
        handover("ToPickBtn", "toPickBtn", "WORK THE ARM", "#skipPoint/RescueLevel2DestinationChangetoConatinerPick",
                 "SwitchtoExcavatorBtnClick"),
        handover("ToDropBtn", "toDropBtn", "LOAD THE TRUCK", "#dropPoint/RescueLevel2DestinationConatinerDroper",
                 "SwitchtoExcavatorDropperBtnClick"),
        handover("BackToTruckBtn", "backToTruckBtn", "BACK INTO THE TRUCK", "#backToTruck/RescueLevel2ChangeToContainer",
                 "SwitchtoContainerTruckBtnClick"),
        label("ExcavatorHint", at([0.5, 1], 0, -470, 1300, 70), "Fetch the skip with the excavator and load the truck",
              34, WHITE, oid="excavatorHint", active=False),
        label("SkipLoadedMsg", at([0.5, 1], 0, -330, 1200, 80), "The skip is on: back into the truck", 40, GREEN,
              True, oid="skipLoadedMsg", active=False),
        label("ExitHint", at([0.5, 1], 0, -400, 1300, 70), "Drive the skip out to the green bay", 34, WHITE,
              oid="exitHint", active=False),
        pad_button("DumpBtn", at([0.5, 0], 0, 330, 420, 120), "DUMP", "f", color=GREEN, size=44, oid="dumpBtn",
               active=False, click=[call("#dumpPlace/SandDropScript", "SandDropBtnClick")]),
        label("Hint", at([0.5, 1], 0, -400, 1300, 70), "Stop with the body over the yellow dump place", 34, WHITE,
              oid="tipperHint"),
        label("ParkMsg", at([0.5, 1], 0, -330, 1200, 80), "The sand is down: drive on to the skip yard", 40, GREEN,
              True, oid="tipperParkMsg", active=False)], order=4)
    cameras = [{"name": "TipperCamera", "id": "tipperCamera", "position": [X, 7, -14],
                "components": [{"type": "Camera", "fieldOfView": 60, "depth": 6},
                               {"type": "VehicleCamera", "target": "#tipper", "distance": 15, "height": 7,
                                "lookAtHeight": 1.5}]},
               {"name": "DumpCamera", "id": "dumpCamera", "position": [X + 14, 6, DUMP_Z - 14], "rotation": [16, -50, 0],
                "components": [{"type": "Camera", "fieldOfView": 55, "depth": 7, "enabled": False}]}]
    truck = tipper()
    truck["children"][1]["children"].append(skip_model("SkipOnTruck", "skipOnTruck", [0, 0.2, 3.8], active=False))
    truck_static = static_copy("TipperStatic", "tipperStatic", [X, 0.3, TRUCK_PARK_Z],
                               [group("Body", truck["children"][0]["children"]),
                                {"name": "Bed", "position": [0, 1.5, -3.6], "children": [
                                    mesh("Floor", [0, 0.1, 3.8], [4.2, 0.2, 7.6], [0.75, 0.2, 0.15, 1]),
                                    skip_model("SkipOnStatic", "skipOnStatic", [0, 0.2, 3.8], active=False)]}],
                               active=False)
    controls = level_canvas([], "")[1]
    return {"objects": [tipper_site(), truck, truck_static, hud] + skip_rigs(controls) + cameras
            + [drive_camera(), level_data()]}


# ---- the scrolling materials' pictures ----------------------------------------------------------
# Grey-scale, tinted by each mesh's colour; they repeat, so their offset scrolls them.

def texture(name, shade):
    """A 64 x 64 picture whose grey at (x, y) is shade(x, y) in 0..1."""
    rows = []
    for y in range(64):
        row = []
        for x in range(64):
            v = int(255 * max(0.0, min(1.0, shade(x, y))))
            row += [v, v, v, 255]
        rows.append(row)
    write_png(os.path.join(ROOT, "assets", "textures", name + ".png"), 64, 64, rows)


def textures():
    texture("track", lambda x, y: 0.55 if (y // 8) % 2 else 1.0)  # the track's plates
    texture("sand", lambda x, y: 0.8 + 0.2 * math.sin(x * 0.7 + 3 * math.sin(y * 0.3)))  # running grains
    texture("water", lambda x, y: 0.75 + 0.25 * math.sin((x + 6 * math.sin(y * 0.2)) * 0.4))  # ripples


def main():
    textures()
    write("assets/scenes/ExcavatorLevel28.scene.json", level28())
    write("assets/scenes/ExcavatorLevel32.scene.json", level32())
    write("assets/scenes/ExcavatorLevel33.scene.json", level33())
    write("assets/scenes/ExcavatorLevel34.scene.json", level34())
    write("assets/templates/StoneSet.template.json", stone_set())
    write("assets/templates/BrokenBoulder.template.json", broken_boulder())
    # The pictures of the scrolling materials: assets/textures/track.png, sand.png, water.png.
    print("wrote the excavator and bulldozer levels")


if __name__ == "__main__":
    main()
