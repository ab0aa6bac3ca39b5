#!/usr/bin/env python3
"""Writes the forklift's template and the forklift level scenes.

    python3 game/machinery/make_forklift_assets.py

Outputs (all generated; edit this file or forklift_assets_kit.py and run it again):
    assets/templates/Forklift.template.json   the joystick forklift the truck missions spawn
    assets/scenes/ForkliftLevel03.scene.json  beginner 3: the accident cars, lifted with the
                                              animated forklift onto the trailer
    assets/scenes/ForkliftLevel20.scene.json  extreme 6: three pallets stacked onto a lorry
                                              in a warehouse
    assets/scenes/ForkliftLevel21.scene.json  extreme 7: three deliveries, the last one up
                                              the moving platform

The levels are laid out round the spots where the forklift stands when it
lifts and sets down (the tables below, in metres from the spawn point, the
forklift heading +z at the start). The spawn point is the gameplay scene's
(0, 0.6, 0).
"""
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from forklift_assets_kit import *  # noqa: F401,F403,E402
from forklift_assets_kit import (ARM_Z, CARRIAGE_Z, forklift_body, forklift_template, lorry, marker,  # noqa: E402
                                 pallet, platform, platform_points, raised_floor, volume, write_forklift)
from mission_assets_levels import opening  # noqa: E402

FLOOR = [0.55, 0.56, 0.58, 1]
WALL = [0.78, 0.76, 0.7, 1]
GRASS = [0.32, 0.52, 0.25, 1]
ASPHALT = [0.22, 0.22, 0.24, 1]


def level_data(stops, arrows=None, extra=None):
    data = {"type": "AdditivteLevelData", "vechileType": 2, "Truckstop": stops}
    if arrows:
        data["Arrows"] = arrows
    if extra:
        data.update(extra)
    return {"name": "LevelData", "id": "levelData", "components": [data]}


def fork_hint_volume(z=1.0):
    """At the start: the managers show the fork joystick's hint."""
    return volume("ForkControlHint", "Forkcontrol", [0, 1.0, z], [4, 2, 3])


def stops_component(n, picks, dummies, stops):
    return {"name": "ForkliftStops", "components": [{"type": "ForkliftStops", "PickCar": picks, "DummyCar": dummies,
                                                     "Truckstop": stops}]}


def warehouse(width, depth, z0=-6, height=7, open_side=None):
    parts = [solid("Floor", [0, -0.5, z0 + depth / 2], [width + 40, 1, depth + 40], FLOOR),
             solid("WallBack", [0, height / 2, z0 - 0.3], [width, height, 0.6], WALL),
             solid("WallFront", [0, height / 2, z0 + depth + 0.3], [width, height, 0.6], WALL),
             solid("WallL", [-width / 2 - 0.3, height / 2, z0 + depth / 2], [0.6, height, depth], WALL)]
    if open_side != "right":
        parts.append(solid("WallR", [width / 2 + 0.3, height / 2, z0 + depth / 2], [0.6, height, depth], WALL))
    for i in range(4):
        parts.append(mesh("Beam%d" % i, [0, height, z0 + (i + 0.5) * depth / 4], [width, 0.3, 0.3], DARK))
    for i in range(0, int(depth), 4):
        parts.append(mesh("Lane%d" % i, [0, 0.01, z0 + i + 1], [0.12, 0.01, 2], AMBER))
    return group("Warehouse", parts)


# ---- beginner 3: the accident cars ----------------------------------------------------------------

# The crashed cars lie across the road one behind the other; each goes onto the
# flat trailer beside the road, at the place its ring marks.
L3_WRECKS = [[0.0, 5.0, 84], [-0.3, 8.6, 97], [0.2, 12.0, 80]]   # x, z, yaw of each crashed car
L3_SLOTS = [[8.0, 1.89], [8.0, 5.43], [8.0, 8.87]]                # car centres on the trailer (measured route)
L3_TRAILER_X = 8.0
CAR_COLOURS = [[0.85, 0.15, 0.12, 1], [0.1, 0.35, 0.9, 1], [0.95, 0.8, 0.15, 1]]
LIFT_HEIGHT = 1.1


def car_model(name, colour, crashed=False, oid=None, active=True, pos=(0, 0, 0), yaw=0, extra=None):
    """A small car, front along +z; a crashed one is dented and tilted."""
    tilt = [4, 0, 6] if crashed else [0, 0, 0]
    parts = [mesh("Body", [0, 0.5, 0], [1.7, 0.55, 3.9], colour, rot=tilt),
             mesh("Cabin", [0, 0.95, -0.2], [1.5, 0.45, 2.0], GLASS, rot=[10, 0, 8] if crashed else None)]
    for wx, wz in ((-0.8, 1.2), (0.8, 1.2), (-0.8, -1.2), (0.8, -1.2)):
        parts.append(mesh("Wheel", [wx, 0.32, wz], [0.6, 0.12, 0.6], TYRE, "Cylinder", [0, 0, 90]))
    if crashed:
        parts.append(mesh("Dent", [0.7, 0.6, 1.6], [0.5, 0.35, 0.7], DARK, rot=[0, 30, 0]))
    o = {"name": name, "position": list(pos), "rotation": [0, yaw, 0], "children": parts}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if extra:
        o.update(extra)
    return o


def ring(name, oid, pos, colour, children=(), active=False):
    return {"name": name, "id": oid, "position": pos, "active": active, "children": [
        mesh("Ring", [0, 0.05, 0], [3.0, 0.06, 3.0], colour, "Cylinder"),
        mesh("Beacon", [0, 3.2, 0], [0.5, 0.5, 0.5], colour, "Sphere")] + list(children)}


def animated_forklift():
    """The accident level's forklift: its carriage is moved by the animation
    ("ForkUp" lifts, "ForkDown" lowers); the carried cars ride on it."""
    carried = [car_model("CarriedCar%d" % i, c, crashed=True, oid="carried%d" % i, active=False,
                         pos=(0, 0.06, CARRIAGE_Z + 0.9), yaw=90) for i, c in enumerate(CAR_COLOURS)]
    carriage = {"name": "Carriage", "position": [0, 0, 0], "children": [
        mesh("BackPlate", [0, 0.6, CARRIAGE_Z], [1.1, 1.0, 0.08], DARK),
        mesh("ArmL", [-0.25, 0.06, ARM_Z], [0.1, 0.06, 1.2], STEEL),
        mesh("ArmR", [0.25, 0.06, ARM_Z], [0.1, 0.06, 1.2], STEEL)] + carried}
    track = lambda a, b, t: [{"path": "Carriage", "position": [{"time": 0, "value": [0, a, 0]},
                                                               {"time": t, "value": [0, b, 0], "ease": "InOutSine"}]}]
    anim = {"type": "Animator", "defaultState": "Low",
            "parameters": [{"name": "ForkUp", "type": "Bool"}, {"name": "ForkDown", "type": "Bool"}],
            "states": [{"name": "Low", "tracks": track(0, 0, 0.1)},
                       {"name": "Lifting", "tracks": track(0, LIFT_HEIGHT, 2.0)},
                       {"name": "Lowering", "tracks": track(LIFT_HEIGHT, 0, 1.5)}],
            "transitions": [{"from": "Low", "to": "Lifting", "conditions": [{"parameter": "ForkUp", "mode": "If"}]},
                            {"from": "Lifting", "to": "Lowering",
                             "conditions": [{"parameter": "ForkDown", "mode": "If"}]},
                            {"from": "Lowering", "to": "Low",
                             "conditions": [{"parameter": "ForkDown", "mode": "IfNot"}]}]}
    cam = {"name": "CarLifterCamera", "id": "lifterCam", "active": False, "position": [-5.5, 2.6, 2.2],
           "rotation": [14, 110, 0], "components": [{"type": "Camera", "depth": 6, "farClipPlane": 500}]}
    return forklift_body("ForkliftPlayer", "forkliftPlayer", carriage,
                         [anim, {"type": "PlayerController", "ForkliftTimelineAnim": "#forkliftPlayer/Animator"}],
                         [cam], tag="PlayerTruck")


def level03():
    n = len(L3_WRECKS)
    waiting, carried, down, starts, ends, arrows_s, arrows_e = [], [], [], [], [], [], []
    for i, ((x, z, yaw), (sx, sz)) in enumerate(zip(L3_WRECKS, L3_SLOTS)):
        # The waiting car's box collider is its pick-up volume (only the current car's is on).
        waiting.append(car_model("AccidentedCarlifter", CAR_COLOURS[i], crashed=True, pos=(x, 0, z), yaw=yaw,
                                 extra={"components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.0, 2, 4.0],
                                                        "center": [0, 1, 0]}]}))
        waiting[-1]["id"] = "waiting%d" % i
        down.append(car_model("TrailerCar%d" % i, CAR_COLOURS[i], crashed=True, oid="down%d" % i, active=False,
                              pos=(sx, 1.0, sz), yaw=0))
        starts.append(ring("StartRing%d" % i, "startRing%d" % i, [x, 0, z - 1.6], [0.95, 0.75, 0.1, 0.6]))
        ends.append(ring("EndRing%d" % i, "endRing%d" % i, [sx - 2.2, 0, sz], [0.2, 0.85, 0.3, 0.6], [
            {"name": "AccidentedCarDown", "position": [1.2, 1, 0],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.8, 2, 3.0]}]}]))
        arrows_s.append(mesh("ArrowToCar%d" % i, [x, 3.6, z - 1.0], [0.8, 0.6, 1.2], AMBER, "Wedge", rot=[90, 0, 0],
                             active=False, oid="arrowS%d" % i))
        arrows_e.append(mesh("ArrowToTrailer%d" % i, [sx - 1.6, 3.6, sz], [0.8, 0.6, 1.2], [0.2, 0.85, 0.3, 1], "Wedge",
                             rot=[90, 0, 0], active=False, oid="arrowE%d" % i))
    lvl3 = {"type": "Lvl3Controller",
            "AccidentalCars": ["#carried%d" % i for i in range(n)],
            "MagicRingsStart": ["#startRing%d" % i for i in range(n)],
            "MagicRingsEnd": ["#endRing%d" % i for i in range(n)],
            "AccidentCarDown": ["#down%d" % i for i in range(n)],
            "trailers": ["#trailer"],
            "AccidentalCarsLifter": ["#waiting%d" % i for i in range(n)],
            "ArrowsStart": ["#arrowS%d" % i for i in range(n)], "ArrowsEnd": ["#arrowE%d" % i for i in range(n)],
            "CarLifterCamera": "#lifterCam", "TxtPickUpCar": "#txtPick", "TxtPutDownCar": "#txtPut",
            "BtnUp": "#btnUp", "BtnDown": "#btnDown", "ForkliftPlayer": "#forkliftPlayer"}
    controller = "#lvl3/Lvl3Controller"
    ui_canvas = canvas("AccidentCanvas", [
        label("TxtPickUpCar", at([0.5, 1], 0, -420, 1400, 80), "Drive the forklift to the crashed car", 50, WHITE, True,
              oid="txtPick", active=False),
        label("TxtPutDownCar", at([0.5, 1], 0, -420, 1400, 80), "Take the car to its place on the trailer", 50, WHITE,
              True, oid="txtPut", active=False),
        button("BtnUp", at([1, 0], -330, 560, 320, 120), "I  LIFT CAR", key="i", size=38, color=[0.2, 0.7, 0.3, 1],
               oid="btnUp", active=False, click=[call(controller, "BtnUpFunction")]),
        button("BtnDown", at([1, 0], -330, 560, 320, 120), "K  SET DOWN", key="k", size=38, oid="btnDown", active=False,
               click=[call(controller, "BtnDownFunction")]),
    ], order=2)
    trailer_len = L3_SLOTS[-1][1] - L3_SLOTS[0][1] + 5
    tz = (L3_SLOTS[0][1] + L3_SLOTS[-1][1]) / 2
    trailer = group("Trailer", [
        solid("Bed", [0, 0.9, 0], [2.6, 0.2, trailer_len], [0.4, 0.4, 0.44, 1]),
        mesh("Rail", [1.25, 1.15, 0], [0.1, 0.3, trailer_len], DARK),
        mesh("WheelA", [0, 0.4, -trailer_len / 2 + 1], [0.8, 2.7, 0.8], TYRE, "Cylinder", [0, 0, 90]),
        mesh("WheelB", [0, 0.4, -trailer_len / 2 + 2.1], [0.8, 2.7, 0.8], TYRE, "Cylinder", [0, 0, 90]),
        solid("Tractor", [0, 1.5, trailer_len / 2 + 1.6], [2.5, 2.4, 2.8], [0.75, 0.12, 0.1, 1]),
    ], oid="trailer", pos=[L3_TRAILER_X, 0, tz])
    road = [solid("Ground", [0, -0.5, 10], [80, 1, 70], GRASS),
            mesh("Road", [0, 0.02, 10], [9, 0.04, 70], ASPHALT),
            mesh("Skid", [0.5, 0.05, 1.5], [0.3, 0.01, 6], DARK, rot=[0, 12, 0]),
            mesh("Cone1", [3.2, 0.35, 3], [0.4, 0.7, 0.4], AMBER, "Cylinder"),
            mesh("Cone2", [-3.4, 0.35, 9], [0.4, 0.7, 0.4], AMBER, "Cylinder"),
            mesh("PoliceTape", [-4.4, 0.9, 8], [0.05, 0.1, 9], AMBER)]
    data = level_data([], extra={"CutSceneTimeline_Show": "#cutScene", "SkipBtn": "#skipBtn",
                                 "TxtCharcterTalking": "#talk/Text"})
    objects = [group("Road", road), trailer, animated_forklift(), group("WaitingCars", waiting),
               group("TrailerCars", down), group("StartRings", starts), group("EndRings", ends),
               group("Arrows", arrows_s + arrows_e), ui_canvas,
               {"name": "Lvl3", "id": "lvl3", "components": [lvl3]}, opening(), data]
    return {"objects": objects}


# ---- extreme 6: pallets stacked onto a lorry --------------------------------------------------

# The lorry's bed and the stack: three pallets one on another at one place.
L20_BED_TOP = 0.65
L20_PALLET_HEIGHT = 0.47           # runners and deck 0.22, crate 0.25
L20_STACK = [7.6, 1.71]             # x, z of the stack's middle (measured route)
L20_DEPOT = [[0, 5.0], [-0.36, 5.0], [0.65, 5.0]]   # where each pallet waits (measured route)


def level20():
    picks, dummies, stops, objects = [], [], [], []
    sx, sz = L20_STACK
    for i, (x, z) in enumerate(L20_DEPOT):
        objects.append(pallet("Pallet%d" % i, "pallet%d" % i, [x, 0, z], color=[[0.55, 0.38, 0.2, 1], [0.3, 0.45, 0.7, 1],
                                                                                 [0.7, 0.3, 0.25, 1]][i]))
        picks.append("#pallet%d" % i)
        top = L20_BED_TOP + i * L20_PALLET_HEIGHT
        objects.append(pallet("Stacked%d" % i, "stacked%d" % i, [sx, top, sz], yaw=90, dummy=True, active=False,
                              color=[[0.55, 0.38, 0.2, 1], [0.3, 0.45, 0.7, 1], [0.7, 0.3, 0.25, 1]][i]))
        dummies.append("#stacked%d" % i)
        # The stop: arriving with the forks over the stack holds the forklift
        # (ObjectOn, just past the arm tips); lowering the load onto the stack
        # delivers it (ForkFinishLine, where the arms are as it touches down).
        stops.append(marker("Stop%d" % i, "stop%d" % i, [sx, top, sz], (1.8, 1.8), [
            volume("Hold", "ObjectOn", [0.55, 0.9, 0], [0.12, 1.8, 1.4]),
            volume("Drop", "ForkFinishLine", [0, 0.065, 0], [1.3, 0.09, 1.3]),
        ]))
    objects = [warehouse(36, 34, z0=-16),
               lorry("Lorry", [sx + 0.45, 0, sz], bed_top=L20_BED_TOP, yaw=0),
               fork_hint_volume(),
               volume("ForkCamZone", "NewSecCam", [0, 0.5, 3.2], [2.5, 1, 1.5])] + objects + \
        [group("Stops", stops), stops_component(3, picks, dummies, ["#stop%d" % i for i in range(3)]),
         level_data(["#stop%d" % i for i in range(3)])]
    return {"objects": objects}


# ---- extreme 7: three deliveries, the last one up the moving platform --------------------------

L21_DEPOT = [[0, 5.0], [-0.6, 5.0], [0, 5.0]]        # where each pallet waits (measured route)
L21_BAYS = [[7.35, 1.72, 90], [-7.95, 1.72, -90]]   # ground bays: x, z, the heading the forklift arrives with
L21_PLATFORM = [0, 0, 10.0]                        # the moving platform's deck, on the ground
L21_RISE = 3.0
L21_PLATFORM_SIZE = (3.2, 5.0)
L21_UPPER_BAY = [-0.15, 14.25]                          # on the raised floor


def bay(name, oid, x, y, z, yaw, children=()):
    """A marked delivery square: lowering the load into it delivers it."""
    return marker(name, oid, [x, y, z], (1.9, 1.9), [volume("Drop", "ForkFinishLine", [0, 0.065, 0], [1.3, 0.09, 1.3])]
                  + list(children), yaw=yaw)


def yard_overview(seconds=5):
    """Extreme index 7 hands the level over only when its own opening ends, and
    that hand-over switches the driving controls and the vehicle camera off: a
    short look over the yard, whose end (or the skip button, key T) hands over
    and switches both on again."""
    data = "#levelData/AdditivteLevelData"
    done = [call(data, "ShowGM_Enviornment"), call(data, "HideCutSceneTimeline"), call(data, "ShowDrivingControls"),
            call(data, "ShowVehicleCamera")]
    cam = {"name": "OverviewCamera", "id": "overviewCamera", "position": [14, 12, -6], "rotation": [30, -40, 0],
           "components": [{"type": "Camera", "depth": 10, "farClipPlane": 600}]}
    return {"name": "CutScene", "id": "cutScene",
            "components": [{"type": "TimelinePlayer", "duration": seconds, "playOnAwake": True, "onStopped": done,
                            "transformTracks": [{"target": "#overviewCamera",
                                                 "position": [{"time": 0, "value": [14, 12, -6]},
                                                              {"time": seconds, "value": [-10, 10, -5]}],
                                                 "rotation": [{"time": 0, "value": [30, -40, 0]},
                                                              {"time": seconds, "value": [28, 35, 0]}]}]}],
            "children": [cam, canvas("OverviewCanvas", [
                label("Objective", at([0.5, 1], 0, -200, 1500, 90), "Deliver the three pallets to the marked stops", 52,
                      WHITE, True),
                button("SkipBtn", at([1, 0], -150, 150, 220, 100), "SKIP", key="t", size=40, click=done)], order=12)]}


def level21():
    objects, picks, dummies, stops = [], [], [], []
    colours = [[0.55, 0.38, 0.2, 1], [0.25, 0.55, 0.35, 1], [0.7, 0.3, 0.25, 1]]
    for i, (x, z) in enumerate(L21_DEPOT):
        objects.append(pallet("Pallet%d" % i, "pallet%d" % i, [x, 0, z], wide=i == 1, color=colours[i]))
        picks.append("#pallet%d" % i)
    places = [(bx, 0, bz, yaw) for bx, bz, yaw in L21_BAYS] + [(L21_UPPER_BAY[0], L21_RISE + 0.1, L21_UPPER_BAY[1], 0)]
    for i, (x, y, z, yaw) in enumerate(places):
        objects.append(pallet("Delivered%d" % i, "delivered%d" % i, [x, y, z], yaw=yaw, wide=i == 1, dummy=True,
                              active=False, color=colours[i]))
        dummies.append("#delivered%d" % i)
        stops.append(bay("Stop%d" % i, "stop%d" % i, x, y, z, yaw))
    upper, frame = raised_floor(L21_PLATFORM, L21_RISE, L21_PLATFORM_SIZE)
    env = [
        solid("Ground", [0, -0.5, 0], [60, 1, 60], ASPHALT),
        upper,
        solid("WallBack", [0, 2.5, -18], [40, 5, 0.5], WALL),
        solid("ShedL", [-13, 2.5, -3], [0.5, 5, 30], WALL), solid("ShedR", [13, 2.5, -3], [0.5, 5, 30], WALL),
    ] + frame
    objects = [group("Yard", env), fork_hint_volume(),
               platform("Platform", "lift", L21_PLATFORM, L21_RISE, size=L21_PLATFORM_SIZE)] + \
        platform_points("lift", L21_PLATFORM, L21_RISE) + objects + \
        [group("Stops", stops), stops_component(3, picks, dummies, ["#stop%d" % i for i in range(3)]),
         yard_overview(),
        level_data(["#stop%d" % i for i in range(3)], extra={"CutSceneTimeline_Show": "#cutScene"})]
    return {"objects": objects}


# ---- the scenes -----------------------------------------------------------------------------

def main():
    write_forklift("assets/templates/Forklift.template.json", forklift_template())
    write_forklift("assets/scenes/ForkliftLevel03.scene.json", level03())
    write_forklift("assets/scenes/ForkliftLevel20.scene.json", level20())
    write_forklift("assets/scenes/ForkliftLevel21.scene.json", level21())


if __name__ == "__main__":
    main()
