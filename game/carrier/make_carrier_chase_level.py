#!/usr/bin/env python3
"""Writes the police-chase carrier level: a flat-bed carrier parked at the
edge of a small town with a traffic loop, car 1 waiting behind it and car 2
on the far side of town, where the police are after it.

    tools/regen.py   (or python3 game/carrier/make_carrier_chase_level.py)

Outputs (generated; edit this file and run it again instead):
    assets/scenes/CarrierLevel04.scene.json   beginner level 4

How the level plays:
    release the ramp -> ramp down -> load button -> car 1 up the ramp into the
    front slot -> confirm: the police come out, car 2 is driven -> lose the
    police in the paint shop (or pay them off) -> car 2 up the ramp into the
    rear slot -> raise the ramp -> won.
Police cars (tag "Police") patrol a beat in the west of town, wait at the
beat's way out to the paint shop and at the carrier yard's gate; each touch costs car 2 health, an empty bar is an arrest. The road
works barriers (tag "Wall") and the traffic (tag "Traffic") crash the driven
car once its rewind has recorded enough; the crash panel rewinds it.
Traffic runs on the loop from the start; car 2 releases four more cars through
the "TruckStart" gates on its way, and the rush hour at the paint shop's drive.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
try:
    import make_traffic_assets  # noqa: F401  tools/regen.py puts every generator folder on the path
except ImportError:  # run directly
    sys.path[:0] = [os.path.join(HERE, "..", "traffic"), os.path.join(HERE, "..", "missions")]

from carrier_assets_kit import (  # noqa: E402
    AMBER, DIM, GLASS, GREEN, RED, STEEL, DARK, WHITE, write_json,
    at, button, call, canvas, car_camera, carrier_button, carrier_canvas, carrier_car, fill, fixed_camera,
    group, label, mesh, panel, park_ring, parked_car, rect, slot, solid, trigger, ui)
from mission_assets_vehicles import crash_panel  # noqa: E402
import make_traffic_assets as tr  # noqa: E402

SCENE = "assets/scenes/CarrierLevel04.scene.json"
NOTE = "The chase town: a flat-bed carrier at the edge of town, car 2 across it with the police\n" \
       "after it, a traffic loop with a junction, a paint shop and road works."

# ---- the town's layout (metres; x east, z north) ---------------------------------

LOOP_X, LOOP_Z, LOOP_CORNER, JUNCTION = 60.0, 40.0, 18.0, 10.0   # the traffic loop and its middle road
BEAT = (-48.0, -28.0, -12.0, 28.0, 8.0)                          # the police beat in the west block
CARRIER_X, CARRIER_Z = -30.0, -62.0                              # carrier's bed centre; it faces north
BED_Y, BED_LENGTH, BED_WIDTH = 1.1, 10.0, 2.6
RAMP_LENGTH = 3.8        # lowered to about 17.3 degrees its tip meets the ground
SLOT_OFFSETS = (2.5, -2.5)  # slot 1 (front) and slot 2 (rear) along the bed from its centre
CAR1_START = (CARRIER_X, -76.0)
CAR2_START = (-30.0, 56.0)  # the car park north of town, facing south
GARAGE = (-76.0, 0.0)       # the paint shop west of town, open to the east
YARD_BLOCK = (-24.0, -53.0)  # the police car waiting at the yard's gate
BARRIER_Z = -83.0           # road works behind car 1

CAR2_COLOURS = ([0.85, 0.15, 0.12, 1], [0.15, 0.6, 0.3, 1])  # red while chased, green after the paint shop
CAR1_COLOUR = [0.1, 0.35, 0.9, 1]
POLICE_WHITE = [0.95, 0.95, 0.97, 1]
POLICE_BLUE = [0.12, 0.25, 0.85, 1]
LIGHT_RED = [1.0, 0.1, 0.1, 1]
LIGHT_BLUE = [0.2, 0.4, 1.0, 1]
GRASS = [0.34, 0.52, 0.28, 1]
PAVEMENT = [0.52, 0.52, 0.5, 1]
YARD = [0.3, 0.3, 0.32, 1]
HOUSE_COLOURS = [[0.78, 0.62, 0.48, 1], [0.62, 0.66, 0.72, 1], [0.85, 0.8, 0.66, 1], [0.55, 0.42, 0.36, 1],
                 [0.7, 0.72, 0.6, 1], [0.88, 0.88, 0.84, 1]]

LC = "#levelController/LevelControllers"
MORE_COINS_OFFER = "#levelController/RewardedOffer"  # the no-cash panel's ad for more coins


def rounded(v):
    return [round(c, 3) for c in v]


# ---- the town ------------------------------------------------------------------------

def houses():
    """Blocks of houses inside the loop, clear of the roads and the beat."""
    spots = [  # (x, z, width, depth, height)
        (14, 26, 10, 9, 7), (30, 26, 12, 9, 5), (46, 24, 8, 10, 9), (14, 8, 9, 12, 11), (44, 6, 12, 8, 6),
        (14, -10, 10, 9, 6), (30, -24, 14, 8, 8), (46, -22, 8, 12, 5), (-30, 12, 10, 12, 9), (-30, -12, 10, 10, 6),
        (-52, 54, 10, 8, 7), (-6, 54, 12, 8, 5), (8, -54, 10, 10, 6), (54, -54, 14, 9, 8),
    ]
    out = []
    for i, (x, z, w, d, h) in enumerate(spots):
        c = HOUSE_COLOURS[i % len(HOUSE_COLOURS)]
        out.append(group("House%02d" % i, [
            solid("Walls", [0, h / 2, 0], [w, h, d], c),
            mesh("Roof", [0, h + 0.15, 0], [w + 0.4, 0.3, d + 0.4], DARK),
        ], pos=[x, 0, z]))
    return out


def roads():
    outer, cross = tr.outer_loop(LOOP_X, LOOP_Z, LOOP_CORNER), tr.cross_loop(LOOP_X, LOOP_Z, LOOP_CORNER, JUNCTION)
    beat = tr.rounded_rect(*BEAT)
    drives = [
        tr.road("YardDrive", (CARRIER_X, -LOOP_Z), (CARRIER_X, -52)),
        tr.road("CarParkDrive", (CAR2_START[0], LOOP_Z), (CAR2_START[0], 50)),
        tr.road("PaintShopDrive", (-LOOP_X, GARAGE[1]), (GARAGE[0] + 4, GARAGE[1])),
        tr.road("BeatWest", (-LOOP_X, 0), (BEAT[0], 0)),
        tr.road("BeatEast", (BEAT[2], 0), (0, 0)),
    ]
    return group("Roads", tr.roads("Loop", outer) + tr.roads("Crossing", cross) + tr.roads("Beat", beat) + drives)


def road_works(name, pos, yaw=0, length=7.0):
    """A striped construction barrier: touching it crashes the driven car."""
    stripes = [mesh("Stripe%d" % i, [-length / 2 + 0.5 + i, 0.9, 0], [0.5, 0.5, 0.32],
                    RED if i % 2 == 0 else WHITE) for i in range(int(length))]
    o = {"name": name, "tag": "Wall", "position": pos, "rotation": [0, yaw, 0],
         "components": [{"type": "BoxCollider", "size": [length, 1.4, 0.3], "center": [0, 0.7, 0]}],
         "children": stripes + [mesh("LegL", [-length / 2 + 0.2, 0.35, 0], [0.15, 0.7, 0.6], DARK),
                                mesh("LegR", [length / 2 - 0.2, 0.35, 0], [0.15, 0.7, 0.6], DARK)]}
    return o


def paint_shop():
    """The colour-change garage: the building stands from the start; its open bay
    (the marker and the "Garage" trigger) comes with the chase and goes once
    car 2 has been in."""
    gx, gz = GARAGE
    # Built facing west and turned round, so the open side faces the town.
    building = group("PaintShopBuilding", [
        solid("Back", [6, 3, 0], [0.5, 6, 12], [0.42, 0.45, 0.52, 1]),
        solid("North", [1, 3, 6], [10, 6, 0.5], [0.42, 0.45, 0.52, 1]),
        solid("South", [1, 3, -6], [10, 6, 0.5], [0.42, 0.45, 0.52, 1]),
        mesh("Roof", [1, 6.2, 0], [10.6, 0.4, 12.6], DARK),
        mesh("Floor", [1, 0.02, 0], [10, 0.04, 11.5], YARD),
        mesh("Sign", [-4.1, 6.9, 0], [0.2, 1.2, 8], AMBER),
    ], pos=[gx, 0, gz])
    building["rotation"] = [0, 180, 0]
    bay = group("PaintShop", [
        group("PaintBay", [
            mesh("Marker", [1, 0.05, 0], [4, 0.03, 6], [0.2, 0.9, 0.4, 0.8]),
            mesh("Arrow", [-3, 4.5, 0], [0.3, 0.6, 2.5], [0.2, 0.9, 0.4, 1], rot=[0, 0, 90]),
            trigger("Trigger", "Garage", [1.5, 1, 0], [4, 2, 5]),
        ], oid="paintBay"),
    ], oid="paintShop", active=False, pos=[gx, 0, gz])
    bay["rotation"] = [0, 180, 0]
    return [building, bay]


def environment():
    ground = {"name": "Ground", "position": [0, -0.5, 0], "scale": [300, 1, 260],
              "components": [{"type": "MeshRenderer", "mesh": "Box", "color": GRASS}, {"type": "BoxCollider"}]}
    yard = mesh("Yard", [CARRIER_X, 0.015, -68], [22, 0.02, 36], YARD)
    car_park = mesh("CarPark", [CAR2_START[0], 0.015, 56], [16, 0.02, 14], YARD)
    town_square = mesh("Square", [-30, 0.012, 0], [24, 0.02, 40], PAVEMENT)
    fences = [
        solid("YardFenceW", [CARRIER_X - 11, 0.75, -68], [0.25, 1.5, 36], WHITE),
        solid("YardFenceE", [CARRIER_X + 11, 0.75, -68], [0.25, 1.5, 36], WHITE),
    ]
    works = [
        road_works("RoadWorksYard", [CARRIER_X, 0, BARRIER_Z]),
        road_works("RoadWorksMiddle", [-2.5, 0, 22], yaw=90, length=4),
        road_works("RoadWorksEast", [LOOP_X + 2.5, 0, -22], yaw=90, length=4),
    ]
    return {"name": "Environment", "id": "environment",
            "children": [ground, yard, car_park, town_square, roads()] + fences + works + houses() + paint_shop()}


# ---- traffic ---------------------------------------------------------------------------

def beside(pts, index, side):
    """A pose `side` metres to the left of waypoint `index`, facing the next one:
    where a car waits at the kerb."""
    (ax, az), (bx, bz) = pts[index], pts[(index + 1) % len(pts)]
    d = math.hypot(bx - ax, bz - az)
    lx, lz = -(bz - az) / d, (bx - ax) / d
    return (ax + lx * side, az + lz * side), math.degrees(math.atan2(bx - ax, bz - az))


KERB = 5.5  # how far beside the loop's middle line the waiting cars stand


def wave_index(i):
    """The loop waypoint beside which waiting car i stands: one in each eighth."""
    return (2 * i + 1) * len(tr.outer_loop(LOOP_X, LOOP_Z, LOOP_CORNER)) // 8


def traffic():
    """Cars running on the loop from the start, four more waiting at the kerb for
    car 2's gates, and a rush-hour group that the second gate switches on."""
    outer, cross = tr.outer_loop(LOOP_X, LOOP_Z, LOOP_CORNER), tr.cross_loop(LOOP_X, LOOP_Z, LOOP_CORNER, JUNCTION)
    paths = {"outer": outer, "cross": cross}
    colours = iter(tr.BODY_COLORS * 4)
    n, m = len(outer), len(cross)

    def kinematic(p, path_id, index, enabled=True, kerb=0.0):
        car = tr.kinematic_car(p, "Car" + p.rstrip("_"), next(colours),
                               {"PathGroup": "#" + path_id, "currentPathObject": (index + 1) % len(paths[path_id])})
        pts = paths[path_id]
        if kerb:
            (x, z), yaw = beside(pts, index, kerb)
            car["position"], car["rotation"] = [round(x, 3), tr.WHEEL_RADIUS, round(z, 3)], [0, round(yaw, 2), 0]
        else:
            tr.placed(car, pts, index, tr.WHEEL_RADIUS)
        if not enabled:
            car["components"][3]["enabled"] = False
        return car

    def wheeled(p, path_id, index, member):
        car = tr.wheeled_car(p, "Car" + p.rstrip("_"), next(colours), member,
                             {"PathGroup": "#" + path_id, "currentPathobj": (index + 1) % len(paths[path_id])})
        return tr.placed(car, paths[path_id], index, 0.0)

    running = [kinematic("t0_", "outer", 0), kinematic("t1_", "outer", n // 2),
               wheeled("t2_", "outer", n // 4, "AICarScriptStraight"),
               wheeled("t3_", "outer", 3 * n // 4, "AICarScriptStraight"),
               kinematic("t4_", "cross", 2), wheeled("t5_", "cross", m // 2, "AICarScriptStraight")]
    # One car per gate of car 2's drive, waiting at the kerb with its driver off.
    waves = [kinematic("g%d_" % i, "outer", wave_index(i), False, KERB) for i in range(4)]
    rush = [kinematic("r0_", "cross", m // 4), kinematic("r1_", "cross", 3 * m // 4)]
    return [
        tr.path_object("OuterLoop", "outer", outer, [1, 0.85, 0.1, 1]),
        tr.path_object("CrossLoop", "cross", cross, [0.1, 0.9, 1, 1]),
        group("Traffic", running + waves),
        group("RushHour", rush, oid="rushHour", active=False),
    ]


def gates():
    """The "TruckStart" gates along car 2's way: out of the car park, at the
    paint shop's drive, on the south road and at the yard's drive."""
    spots = [("GateCarPark", [CAR2_START[0], 1.5, 50.5], 0), ("GatePaintShop", [GARAGE[0] + 7, 1.5, GARAGE[1]], 90),
             ("GateSouthRoad", [CARRIER_X - 15, 1.5, -LOOP_Z], 90), ("GateYard", [CARRIER_X, 1.5, -46], 0)]
    gates = [{"name": name, "tag": "TruckStart", "position": pos, "rotation": [0, yaw, 0],
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [10, 3, 1]}]} for name, pos, yaw in spots]
    # the paint shop's drive also lets the rush hour out, once
    _, pos, yaw = spots[1]
    gates.append({"name": "RushHourGate", "position": pos, "rotation": [0, yaw, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [10, 3, 1]},
        {"type": "CustomTriggerEvent", "tagName": "Player", "TriggerEvent": [call("#rushHour", "SetActive", True)]}]})
    return group("TrafficGates", gates)


# ---- the police -------------------------------------------------------------------------

def light_bar(p):
    return [mesh("LightRed", [-0.35, 1.55, -0.2], [0.6, 0.15, 0.3], LIGHT_RED, oid=p + "red"),
            mesh("LightBlue", [0.35, 1.55, -0.2], [0.6, 0.15, 0.3], LIGHT_BLUE, oid=p + "blue", active=False)]


def police_patrol(p, pts, index):
    """A patrol car driving the beat: a kinematic driver that stops for the other
    traffic but not for the chased car, so it rams it."""
    car = tr.kinematic_car(p, "Patrol" + p.rstrip("_"), POLICE_WHITE,
                           {"PathGroup": "#beat", "currentPathObject": (index + 1) % len(pts),
                            "PlayerTag": "Nobody", "carSpeed": 0.22})
    car["tag"] = "Police"
    car["children"].append(mesh("Stripe", [0, 0.3, 0], [1.82, 0.18, 4.22], POLICE_BLUE))
    car["children"] += light_bar(p)
    car["components"].append({"type": "PoliceLightSirens", "RedLight": "#%sred" % p, "BlueLight": "#%sblue" % p})
    car["id"] = p + "police"
    car["active"] = False
    return tr.placed(car, pts, index, tr.WHEEL_RADIUS)


def road_block(p, pos, yaw):
    """A police car parked across a street, lights going."""
    o = {"name": "RoadBlock" + p.rstrip("_"), "id": p + "police", "tag": "Police", "active": False,
         "position": pos, "rotation": [0, yaw, 0],
         "components": [{"type": "BoxCollider", "size": [1.8, 1.2, 4.4], "center": [0, 0.75, 0]},
                        {"type": "ControllingPoliceLights", "RedLight": "#%sred" % p, "BlueLight": "#%sblue" % p}],
         "children": [mesh("Body", [0, 0.55, 0], [1.8, 0.7, 4.4], POLICE_WHITE),
                      mesh("Stripe", [0, 0.6, 0], [1.82, 0.18, 4.42], POLICE_BLUE),
                      mesh("Cabin", [0, 1.15, -0.2], [1.6, 0.5, 2.2], GLASS)] + light_bar(p)}
    return o


POLICE_IDS = ["p0_police", "p1_police", "b0_police", "b1_police"]


def police():
    beat = tr.rounded_rect(*BEAT)
    return [tr.path_object("PoliceBeat", "beat", beat, [0.2, 0.4, 1, 1]),
            group("Police", [police_patrol("p0_", beat, 0), police_patrol("p1_", beat, len(beat) // 2),
                             # across the beat's way out to the paint shop, and at the yard's gate
                             road_block("b0_", [BEAT[0] - 3, 0, 0], 0),
                             road_block("b1_", [YARD_BLOCK[0], 0, YARD_BLOCK[1]], 0)])]


# ---- the carrier ----------------------------------------------------------------------------

def slot_world(i):
    return [CARRIER_X, BED_Y, CARRIER_Z + SLOT_OFFSETS[i]]


def flatbed():
    """The flat-bed carrier: cab, bed and the ramp hinged at the bed's rear end.
    The ramp stands level when shut; lowered it meets the ground."""
    half = BED_LENGTH / 2
    wheels = [mesh("Wheel%d" % i, [sx * 1.15, 0.5, z], [1.0, 0.4, 1.0], [0.07, 0.07, 0.08, 1], "Cylinder", [0, 0, 90])
              for i, (sx, z) in enumerate([(-1, half + 1.6), (1, half + 1.6), (-1, -2.2), (1, -2.2),
                                           (-1, -3.4), (1, -3.4)])]
    cab = group("Cab", [
        solid("Cab", [0, 2.0, half + 1.6], [2.5, 2.6, 2.4], [0.95, 0.55, 0.1, 1]),
        mesh("Windscreen", [0, 2.7, half + 2.81], [2.2, 1.0, 0.05], GLASS),
        mesh("Bumper", [0, 0.75, half + 2.9], [2.5, 0.35, 0.2], STEEL),
    ] + wheels)
    bed = {"name": "Bed", "position": [0, BED_Y, 0],
           "components": [{"type": "BoxCollider", "size": [BED_WIDTH, 0.2, BED_LENGTH], "center": [0, -0.1, 0]}],
           "children": [mesh("Plate", [0, -0.1, 0], [BED_WIDTH, 0.2, BED_LENGTH], STEEL),
                        solid("Chassis", [0, -0.55, 0], [1.3, 0.5, BED_LENGTH], DARK),
                        mesh("HeadBoard", [0, 0.6, half - 0.1], [BED_WIDTH, 1.2, 0.15], DARK)]}
    # Pivot at the hinge; the plate reaches back from it with its top at the bed's height.
    ramp = {"name": "Ramp", "id": "ramp", "position": [0, BED_Y, -half],
            "children": [solid("Plate", [0, -0.05, -RAMP_LENGTH / 2], [2.3, 0.1, RAMP_LENGTH], [0.55, 0.56, 0.6, 1])]}
    slots = [
        slot("Slot1", "slot1", [0, BED_Y, SLOT_OFFSETS[0]], [0.2, 0.45, 0.95, 0.8]),
        slot("Slot2", "slot2", [0, BED_Y, SLOT_OFFSETS[1]], [0.9, 0.25, 0.2, 0.8]),
        parked_car("LoadedCar1", "loadedCar1", [0, BED_Y, SLOT_OFFSETS[0]], CAR1_COLOUR),
        parked_car("LoadedCar2", "loadedCar2", [0, BED_Y, SLOT_OFFSETS[1]], CAR2_COLOURS[1]),
    ]
    return {"name": "Truck", "id": "truck", "position": [CARRIER_X, 0, CARRIER_Z], "children": [cab, bed, ramp] + slots}


def car_one():
    comps = [
        {"type": "Level4LoadCar1", "ParkImage": "#ring1/Image", "ParkImageObject": "#ring1",
         "CarLoadBtn": "#confirmCar1Btn", "LoadedCarChild": "#loadedCar1", "thisDriveCar": "#car1",
         "thisDriveCamera": "#car1Camera", "ParkingCar2": "#parkingCar2", "DriveCar2": "#car2",
         "DriveCamera2": "#car2Camera", "ParkPoint1": "#slot1", "ParkPoint2": "#slot2",
         "RedCarParkingCheckpoints": "#car2Guide"},
        {"type": "TruckCollision", "CrashText": "#car1CrashPanel", "CrashReasonText": "#car1CrashPanelReason/Text"},
        {"type": "RewindObjectsTimeKeeper"},
        {"type": "AudioSource", "clip": "engine_loop", "loop": True, "volume": 0.4},
    ]
    car = carrier_car("Car1", "car1", [CAR1_START[0], 0.05, CAR1_START[1]], CAR1_COLOUR, comps)
    car["children"] = [crash_panel("#car1/RewindObjectsTimeKeeper", "car1CrashPanel", "car1RewindControls")]
    return car


def car_two():
    loading = {"type": "Level4LoadCar2", "ParkImage": "#ring2/Image", "ParkImageObject": "#ring2",
               "AnimationCam2": "#raiseCamera", "DriveCar2": "#car2", "DriveCamera2": "#car2Camera",
               "TruckLoadCar2": "#loadedCar2", "ParkingPoint2": "#levelClear",
               "lvlcontroller": LC}  # police touches and the paint shop are reported there
    comps = [
        loading,
        {"type": "TruckCollision", "CrashText": "#car2CrashPanel", "CrashReasonText": "#car2CrashPanelReason/Text"},
        {"type": "Car2RewindObjectsTimeKeeper"},
        {"type": "TruckStart", "StraightCars": ["#g%d_car/AITraffic" % i for i in range(4)]},
        {"type": "AudioSource", "clip": "engine_loop", "loop": True, "volume": 0.4},
    ]
    car = carrier_car("Car2", "car2", [CAR2_START[0], 0.05, CAR2_START[1]], CAR2_COLOURS[0], comps, rot=[0, 180, 0])
    car["children"] = [crash_panel("#car2/Car2RewindObjectsTimeKeeper", "car2CrashPanel", "car2RewindControls")]
    return car


def car2_guide():
    """Arrows on the way to the paint shop, shown once car 2 is driven."""
    spots = [(CAR2_START[0], 46, 180), (-LOOP_X, 12, 180), (-LOOP_X - 6, GARAGE[1] + 3, 270)]
    return group("Car2Guide", [mesh("Arrow%d" % i, [x, 0.06, z], [1.2, 0.03, 4], [0.2, 0.9, 0.4, 0.9], rot=[0, yaw, 0])
                               for i, (x, z, yaw) in enumerate(spots)], oid="car2Guide", active=False)


def poses():
    """Where the headless scripts put a car for a long stretch of town, each a few
    metres before what it drives into next."""
    def pose(name, x, z, yaw):
        return {"name": name, "position": [x, 0.05, z], "rotation": [0, yaw, 0]}
    return group("ScriptPoses", [
        pose("BeforeRoadBlock", YARD_BLOCK[0], YARD_BLOCK[1] - 7, 0),  # in the yard, facing the police car at its gate
        pose("BeforePaintShop", GARAGE[0] + 11, GARAGE[1], 270),      # on the paint shop's drive, facing in
        pose("BeforeRamp", CAR1_START[0], CAR1_START[1], 0),          # behind the carrier, facing up the ramp
        behind_waiting_car("BeforeParkedCar", 3),                     # behind a car waiting at the kerb
    ])


def behind_waiting_car(name, i, gap=8.0):
    outer = tr.outer_loop(LOOP_X, LOOP_Z, LOOP_CORNER)
    (x, z), yaw = beside(outer, wave_index(i), KERB)
    a = math.radians(yaw)
    return {"name": name, "position": [round(x - gap * math.sin(a), 3), 0.05, round(z - gap * math.cos(a), 3)],
            "rotation": [0, round(yaw, 2), 0]}


# ---- the level's screens ------------------------------------------------------------------

def carrier_ui():
    return carrier_canvas([
        carrier_button("ReleaseRampBtn", "releaseRampBtn", "RELEASE RAMP",
                       [call("#rig/Level4TruckPartsAnim", "TralliMoveBtn_Click")], active=True),
        carrier_button("LoadCarBtn", "loadCarBtn", "DRIVE CAR 1", [call("#rig/Level4TruckPartsAnim", "LoadCarBtn_Click")]),
        # Confirming car 1 starts the chase: police out with the siren, paint shop open,
        # minimap and bribe offer up, and car 2's engine running.
        carrier_button("ConfirmCar1Btn", "confirmCar1Btn", "LOAD CAR 1", [
            call("#car1/Level4LoadCar1", "LoadCarBtn_Click"), call(LC, "ShowPoliceCars"),
            call(LC, "ShowGarageForChangingColors"), call("#miniMap", "SetActive", True),
            call("#bribePanel", "SetActive", True), call("#car2/VehicleController", "StartEngine")],
            color=GREEN),
        carrier_button("RaiseRampBtn", "raiseRampBtn", "RAISE RAMP", [call("#levelClear/Level04Clear", "RaiseRampBtn_Click")],
                       color=GREEN),
        park_ring("ParkRing1", "ring1"),
        park_ring("ParkRing2", "ring2"),
    ])


def minimap():
    """A plan of the town in the corner: the loop, the beat, the carrier and the paint shop."""
    W, H = 360, 260
    sx, sz = W / 190.0, H / 150.0   # metres to pixels; the plan covers x -95..95, z -90..60

    def px(x, z):
        return (x * sx, (z + 15) * sz)

    def bar(name, x0, z0, x1, z1, colour, thick=5):
        (ax, ay), (bx, by) = px(x0, z0), px(x1, z1)
        return ui(name, at([0.5, 0.5], (ax + bx) / 2, (ay + by) / 2, max(abs(bx - ax), thick), max(abs(by - ay), thick)),
                  [{"type": "Image", "color": colour}])

    road = [0.8, 0.8, 0.82, 1]
    beat = [0.35, 0.5, 1, 1]
    x0, z0, x1, z1, _ = BEAT
    parts = [
        bar("North", -LOOP_X, LOOP_Z, LOOP_X, LOOP_Z, road), bar("South", -LOOP_X, -LOOP_Z, LOOP_X, -LOOP_Z, road),
        bar("West", -LOOP_X, -LOOP_Z, -LOOP_X, LOOP_Z, road), bar("East", LOOP_X, -LOOP_Z, LOOP_X, LOOP_Z, road),
        bar("Middle", 0, -LOOP_Z, 0, LOOP_Z, road),
        bar("BeatN", x0, z1, x1, z1, beat, 3), bar("BeatS", x0, z0, x1, z0, beat, 3),
        bar("BeatW", x0, z0, x0, z1, beat, 3), bar("BeatE", x1, z0, x1, z1, beat, 3),
        bar("Carrier", CARRIER_X, CARRIER_Z - 5, CARRIER_X, CARRIER_Z + 5, AMBER, 10),
        bar("PaintShop", GARAGE[0] - 2, GARAGE[1] - 5, GARAGE[0] + 2, GARAGE[1] + 5, [0.2, 0.9, 0.4, 1], 10),
        bar("PaintShopDrive", GARAGE[0], GARAGE[1], -LOOP_X, GARAGE[1], road, 3),
        bar("YardDrive", CARRIER_X, CARRIER_Z + 8, CARRIER_X, -LOOP_Z, road, 3),
        bar("CarPark", CAR2_START[0] - 4, CAR2_START[1] - 3, CAR2_START[0] + 4, CAR2_START[1] + 3, CAR2_COLOURS[0], 10),
    ]
    return panel("MiniMap", at([1, 1], -230, -420, W + 20, H + 20), [
        ui("Plan", at([0.5, 0.5], 0, 0, W, H), [{"type": "Image", "color": [0.2, 0.32, 0.2, 1]}], parts),
        label("Title", rect([0, 1], [1, 1], [0, -34], [0, -4]), "MAP", 24, WHITE, True)], oid="miniMap", active=False)


def chase_dialog(name, oid, title, text, buttons):
    return canvas(name, [
        ui("Dim", fill(), [{"type": "Image", "color": DIM}]),
        panel("Window", at([0.5, 0.5], 0, 0, 1100, 520), [
            label("Title", rect([0, 1], [1, 1], [0, -150], [0, -30]), title, 84, AMBER, True),
            label("Offer", at([0.5, 1], 0, -240, 1000, 80), text, 44, WHITE)] + buttons),
    ], order=12, oid=oid, active=False)


def dialog_button(name, x, text, click, color, key=None):
    return button(name, at([0.5, 1], x, -380, 330, 110), text, click=click, color=color, key=key)


def chase_ui():
    hud = canvas("ChaseHud", [
        # under the timer, clear of the banners of the top band
        panel("HealthBar", at([0.5, 1], 0, -335, 460, 40), [
            ui("Fill", rect([0, 0], [1, 1], [5, 5], [-5, -5]),
               [{"type": "Image", "color": GREEN, "imageType": "Filled", "fillMethod": "Horizontal"}], oid="carPower"),
            label("Label", fill(), "CAR", 26, [0.05, 0.05, 0.05, 1], True)], oid="healthBar", active=False),
        minimap(),
        panel("BribePanel", at([0, 0.5], 250, 60, 440, 200), [
            label("Offer", rect([0, 0.55], [1, 1], [10, 0], [-10, -8]), "Police on your tail?", 32, WHITE, True),
            button("BribeBtn", rect([0.08, 0.08], [0.92, 0.5], [0, 0], [0, 0]), "PAY OFF 2000", size=34,
                   click=[call(LC, "BribingCops")], color=AMBER, key="p")], oid="bribePanel", active=False),
        # between the bribe offer and the map
        label("StartingMsg2", at([0.5, 1], 0, -390, 1000, 90), "The police are after car 2! Lose them at the paint shop",
              34, WHITE, True, oid="startingMsg2", active=False),
    ], order=4)
    screens = canvas("ChaseScreens", [
        ui("BlackImg", fill(), [{"type": "Image", "color": [0, 0, 0, 1]}], oid="blackImg", active=False),
        label("CopsAreGoneMsg", at([0.5, 0.5], 0, 0, 1400, 140), "The cops are gone!", 80, WHITE, True,
              oid="copsGone", active=False),
    ], order=11)
    # Giving up is the pause screen's restart or menu.
    # giving up fails the mission through the level data, which reaches the mission manager
    give_up = [call("#arrested", "SetActive", False), call("#noCash", "SetActive", False),
               call("#levelData/AdditivteLevelData", "FailMission")]
    arrested = chase_dialog("ArrestedPanel", "arrested", "ARRESTED!", "Pay the police 2000 coins to go on?", [
        dialog_button("PayBtn", -185, "PAY", [call(LC, "BribingCopsAfterArrested")], GREEN, key="return"),
        dialog_button("GiveUpBtn", 185, "GIVE UP", give_up, RED, key="escape")])
    no_cash = chase_dialog("NoCashPanel", "noCash", "NOT ENOUGH COINS", "Watch an ad for 3000 coins?", [
        # the coins come with the reward of the ad, not with the tap
        dialog_button("MoreCoinsBtn", -185, "WATCH", [call(LC, "ShowReward_For_More"), call(MORE_COINS_OFFER, "Show")],
                      GREEN, key="return"),
        dialog_button("CloseBtn", 185, "NO THANKS", [call("#noCash", "SetActive", False)], RED, key="escape")])
    return [hud, screens, arrested, no_cash]


def level_controller():
    return {"name": "LevelController", "id": "levelController", "components": [
        {"type": "AudioSource", "clip": "siren", "loop": True, "playOnAwake": False, "volume": 0.8},
        {"type": "LevelControllers", "PoliceCars": ["#" + p for p in POLICE_IDS],
         "audiosource": "#levelController/AudioSource", "Player": "#car2", "CarPower": "#carPower/Image",
         "ArrestedPanel": "#arrested", "NoCashForBribe": "#noCash", "BribePanel": "#bribePanel",
         "CopsAreGoneMsg": "#copsGone", "BlackImg": "#blackImg", "CarParkPoint2": "#slot2", "MiniMap": "#miniMap",
         "GarageForChangingColor": "#paintShop", "StartingMsg2": "#startingMsg2",
         "SecondCarMaterial": "#car2:Body/MeshRenderer", "secondCarColor": list(CAR2_COLOURS)},
        {"type": "RewardedOffer", "onRewarded": [call(LC, "RewardAfter_More_MoneyAd")]}]}


# ---- the level ---------------------------------------------------------------------------------

def rig():
    """The carrier with its cars, cameras, buttons and the opening and raising steps."""
    cx, cz = CARRIER_X, CARRIER_Z
    return {"name": "Carrier", "id": "rig", "components": [
        {"type": "Level4TruckPartsAnim", "TruckRamp": "#ramp", "RampReleaseButton": "#releaseRampBtn",
         "AnimationCamera": "#openingCamera", "DriveCamera": "#car1Camera", "DriveCar": "#car1",
         "LoadCarBtn": "#loadCarBtn", "ParkPoint": "#slot1", "ParkingCar1": "#parkingCar1"}],
        "children": [
            flatbed(),
            parked_car("ParkingCar1", "parkingCar1", [CAR1_START[0], 0, CAR1_START[1]], CAR1_COLOUR, active=True),
            parked_car("ParkingCar2", "parkingCar2", [CAR2_START[0], 0, CAR2_START[1]], CAR2_COLOURS[0], active=True,
                       rot=[0, 180, 0]),
            car_one(), car_two(), car2_guide(),
            car_camera("Car1Camera", "car1Camera", "car1"),
            car_camera("Car2Camera", "car2Camera", "car2", distance=10, height=4),
            fixed_camera("OpeningCamera", "openingCamera", [cx + 11, 6, cz - 20], [14, -28, 0], active=True),
            fixed_camera("RaiseCamera", "raiseCamera", [cx - 10, 5, cz - 16], [12, 32, 0]),
            {"name": "LevelClear", "id": "levelClear", "active": False, "components": [
                {"type": "Level04Clear", "TruckRamp": "#ramp", "AnimationScript": "#rig/Level4TruckPartsAnim",
                 "RaiseRampBtn": "#raiseRampBtn", "ParkingPoint2": "#slot2"}]},
            carrier_ui(),
        ]}


def level():
    objects = [
        environment(),
    ] + traffic() + [gates()] + police() + [rig(), level_controller()] + chase_ui() + [
        poses(),
        {"name": "LevelData", "id": "levelData",
         "components": [{"type": "AdditivteLevelData", "vechileType": 0, "Enviornment": "#environment"}]},
    ]
    return {"objects": objects}


if __name__ == "__main__":
    write_json(SCENE, level(), "game/carrier/make_carrier_chase_level.py", NOTE)
    print("wrote", SCENE)
