#!/usr/bin/env python3
"""Writes the excavator levels.

    python3 game/machinery/make_excavator_assets.py

Outputs (generated; edit this file and run it again instead):
    assets/scenes/ExcavatorLevel32.scene.json   the sand pit: fill three holes from the pile

The sand pit lies along one track (+z). The pile stands at its north end; the
three holes lie south of it, further and further away. The excavator works
facing north: at the pile it digs in front of itself, at each hole it stands
just south of it and reaches back over it. So the drive rig only ever goes
forwards (to the pile, and to the finish bay past the pile) and backwards (to
the holes), the machine never has to turn, and the player's attention is on
the arm.
"""
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import (AMBER, DARK, GLASS, GREEN, PANEL, RED, WHITE, at, button, call, canvas, group,  # noqa: E402
                      label, mesh, panel, rect, solid, ui, wheel, write_json)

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


def arm(prefix, interactive):
    """Boom, stick and bucket, each a joint turning about its local X axis."""
    def held(joint, down_op, up_op, name, key, text, r):
        return button(name, r, text, key=key, size=34, color=AMBER,
                      down=[call("#%s/%s" % (joint, cls[joint]), down_op)],
                      up=[call("#%s/%s" % (joint, cls[joint]), up_op)])
    cls = {prefix + "Boom": "ExcuvatorSandPart1Move", prefix + "Stick": "ExcuvatorPartMove3",
           prefix + "Bucket": "ExcuvatorSandPart3"}
    comps = (lambda c: [{"type": c, "ForwardImage": "#" + prefix + "Fwd", "NeutralImage": "#" + prefix + "Mid",
                         "ReverseImage": "#" + prefix + "Rev"}]) if interactive else (lambda c: [])
    bucket = {"name": "Bucket", "id": prefix + "Bucket", "position": [0, 0, 3.0], "rotation": [BUCKET, 0, 0],
              "components": comps("ExcuvatorSandPart3"),
              "children": [mesh("Shell", [0, -0.2, 0.45], [1.2, 0.7, 0.9], DARK),
                           mesh("Teeth", [0, -0.55, 0.9], [1.2, 0.12, 0.15], [0.4, 0.4, 0.42, 1])]}
    stick = {"name": "Stick", "id": prefix + "Stick", "position": [0, 0, 4.6], "rotation": [STICK, 0, 0],
             "components": comps("ExcuvatorPartMove3"),
             "children": [mesh("StickBeam", [0, 0, 1.5], [0.35, 0.45, 3.0], YELLOW), bucket]}
    boom = {"name": "Boom", "id": prefix + "Boom", "position": [0.6, 2.2, 0.8], "rotation": [BOOM, 0, 0],
            "components": comps("ExcuvatorSandPart1Move"),
            "children": [mesh("BoomBeam", [0, 0, 2.3], [0.45, 0.6, 4.6], YELLOW), stick]}
    return boom, held


# ---- the level ---------------------------------------------------------------------------------

def work_rig():
    """The excavator as the player works its arm: stationary, with its buttons and camera."""
    boom, held = arm("w", True)
    bucket = boom["children"][1]["children"][1]
    bucket["children"].append(bucket_sand("workBucketSand"))
    # The bucket digs and drops through its own trigger volume, on a body that only follows it.
    bucket["components"] += [{"type": "BoxCollider", "size": [1.2, 0.8, 1.0], "center": [0, -0.2, 0.45]},
                             {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                             sand_cycle()]
    joints = [("wBoom", "UPBtnClickDown", "UPBtnClickUp", "BoomUpBtn", "i", "BOOM UP", 0, 1),
              ("wBoom", "DOWNBtnClickDown", "DOWNBtnClickUp", "BoomDownBtn", "k", "BOOM DOWN", 0, 0),
              ("wStick", "UPBtnClickDown", "UPBtnClickUp", "StickInBtn", "j", "STICK IN", 1, 1),
              ("wStick", "DOWNBtnClickDown", "DOWNBtnClickUp", "StickOutBtn", "l", "STICK OUT", 1, 0),
              ("wBucket", "UPBtnClickDown", "UPBtnClickUp", "BucketCurlBtn", "u", "CURL", 2, 1),
              ("wBucket", "DownBtnClickDown", "DownBtnClickUp", "BucketDumpBtn", "o", "DUMP", 2, 0)]
    buttons = [held(j, d, u, n, k, t, at([1, 0], -520 + 190 * col, 130 + 150 * row, 175, 130))
               for j, d, u, n, k, t, col, row in joints]
    hud = canvas("WorkControls", buttons + [
        button("DriveBtn", at([0, 0], 190, 150, 300, 130), "DRIVE", key="g", color=GREEN, size=40, oid="switchToBtn",
               active=False, click=[call("#wBucket/SandPick", "CarControlsBtnClick")]),
        panel("Indicator", at([0.5, 0], 0, 120, 260, 70), [
            label("Fwd", rect([0, 0], [1, 1], [0, 0], [0, 0]), "MOVING", 30, GREEN, True, oid="wFwd", active=False),
            label("Mid", rect([0, 0], [1, 1], [0, 0], [0, 0]), "STILL", 30, WHITE, True, oid="wMid"),
            label("Rev", rect([0, 0], [1, 1], [0, 0], [0, 0]), "MOVING", 30, AMBER, True, oid="wRev", active=False)]),
        label("Hint", at([0.5, 1], 0, -400, 1300, 70), "Hold the bucket level in the pile to fill it; tip it over a "
              "hole to empty it", 30, WHITE),
    ], order=4)
    cam = {"name": "WorkCamera", "position": [-7, 6, -4], "rotation": [28, 38, 0],
           "components": [{"type": "Camera", "fieldOfView": 60, "depth": 6}]}
    return {"name": "ExcavatorWork", "id": "workRig", "position": [X, 0, PILE_Z - REACH],
            "children": [group("Body", tracks() + house()), boom, cam, hud]}


def drive_rig(controls):
    """The drivable excavator: it drives like a slow car; the arm rides folded."""
    boom, _ = arm("d", False)
    boom["children"][1]["children"][1]["children"].append(bucket_sand("driveBucketSand"))
    wheels = [wheel("WheelFL", [-1.25, 0.5, 1.5], 0.5, 0.6, suspension=0.3, spring=320000, damper=30000, grip=1.6),
              wheel("WheelFR", [1.25, 0.5, 1.5], 0.5, 0.6, suspension=0.3, spring=320000, damper=30000, grip=1.6),
              wheel("WheelRL", [-1.25, 0.5, -1.5], 0.5, 0.6, suspension=0.3, spring=320000, damper=30000, grip=1.6),
              wheel("WheelRR", [1.25, 0.5, -1.5], 0.5, 0.6, suspension=0.3, spring=320000, damper=30000, grip=1.6)]
    for w in wheels:  # the tracks stand for the wheels
        w["children"] = []
        w["components"][0].pop("model", None)
    return {"name": "ExcavatorDrive", "id": "driveRig", "tag": "ExcuvatorTag", "position": [X, 0.3, 0],
            "active": False,
            "components": [
                {"type": "Rigidbody", "mass": 14000, "angularDrag": 2.0, "centerOfMass": [0, 0.6, -0.3]},
                {"type": "BoxCollider", "size": [3.2, 1.8, 4.4], "center": [0, 1.3, 0]},
                {"type": "GameControllers"},
                {"type": "VehicleController", "maxMotorTorque": 9000, "maxBrakeTorque": 30000, "engineBraking": 9000,
                 "maxSteerAngle": 20, "highSpeedSteerAngle": 10, "steerSpeed": 40, "maxSpeed": 18,
                 "maxReverseSpeed": 16, "gearCount": 2,
                 "steerWheels": ["#WheelFL/WheelCollider", "#WheelFR/WheelCollider"],
                 "driveWheels": ["#WheelRL/WheelCollider", "#WheelRR/WheelCollider"]}],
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


def approach(name, oid, z, comp, active=True):
    return {"name": name, "id": oid, "position": [X, 1.5, z], "active": active,
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 4]}, comp]}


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
    finish = {"name": "FinishBay", "id": "finish", "tag": "FinishLine", "position": [X, 0, FINISH_Z], "active": False,
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 4, 5], "center": [0, 2, 0]}],
              "children": [mesh("Bay", [0, 0.05, 0], [6, 0.04, 5], [0.2, 0.8, 0.3, 1]),
                           mesh("PostL", [-3.2, 2, 0], [0.3, 4, 0.3], WHITE), mesh("PostR", [3.2, 2, 0], [0.3, 4, 0.3], WHITE),
                           mesh("Banner", [0, 4.2, 0], [6.7, 0.6, 0.2], [0.2, 0.8, 0.3, 1])]}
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


def level_canvas():
    drive = "#levelInput/DrivingInput"
    def pedal(name, op, key, text, color, r):
        return button(name, r, text, key=key, color=color, size=38, down=[call(drive, op + "Pressed")],
                      up=[call(drive, op + "Released")])
    handovers = [button("SandPickBtn", at([0.5, 0], 0, 330, 420, 120), "DIG HERE", key="f", color=GREEN, size=40,
                        oid="sandPickBtn", active=False, click=[call("#pilePoint/ControlChnageExcuvatorCarToSandPick",
                                                                     "SandPickBtnClick")])]
    for n in (1, 2, 3):
        handovers.append(button("SandDropBtn%d" % n, at([0.5, 0], 0, 330, 420, 120), "FILL HOLE %d" % n, key="f",
                                color=GREEN, size=40, oid="sandDropBtn%d" % n, active=False,
                                click=[call("#holePoint%d/SandDropsOnHolePoint%d" % (n, n), "SandDropBtnClick")]))
    driving = ui("ExcavatorDriving", rect([0, 0], [1, 1], [0, 0], [0, 0]), [], [
        {"name": "LevelInput", "id": "levelInput", "components": [{"type": "DrivingInput"}]},
        pedal("ForwardBtn", "Gas", "w", "FORWARD", GREEN, at([1, 0], -170, 190, 220, 260)),
        pedal("BackBtn", "Brake", "s", "BACK", RED, at([1, 0], -420, 150, 220, 200)),
        pedal("LeftBtn", "Left", "a", "<", AMBER, at([0, 0], 150, 150, 200, 200)),
        pedal("RightBtn", "Right", "d", ">", AMBER, at([0, 0], 380, 150, 200, 200))], oid="excavatorDriving")
    msg = label("ParkMsg", at([0.5, 1], 0, -330, 1200, 80), "All three holes are full: drive to the green bay", 40,
                GREEN, True, oid="parkMsg", active=False)
    return canvas("ExcavatorHud", handovers + [msg], order=4), canvas("DriveControls", [driving], order=4)


def drive_camera():
    return {"name": "DriveCamera", "id": "driveCamera", "active": False, "position": [X, 6, -10],
            "components": [{"type": "Camera", "fieldOfView": 60, "depth": 6},
                           {"type": "VehicleCamera", "target": "#driveRig", "distance": 11, "height": 6,
                            "lookAtHeight": 1.5}],
            "children": []}


def level32():
    hud, controls = level_canvas()
    return {"objects": [
        site(), work_rig(), drive_rig(controls), drive_camera(), hud,
        {"name": "LevelData", "id": "levelData",
         "components": [{"type": "AdditivteLevelData", "vechileType": 1, "Truckstop": ["#finish"],
                         "Enviornment": "#environment"}, {"type": "MachineLevel"}]}]}


def main():
    write("assets/scenes/ExcavatorLevel32.scene.json", level32())
    print("wrote assets/scenes/ExcavatorLevel32.scene.json")


if __name__ == "__main__":
    main()
