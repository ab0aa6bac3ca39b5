#!/usr/bin/env python3
"""Writes the truck parking mode's scene and templates.

    python3 game/parking/make_parking_assets.py

Outputs (all generated; edit this file and run it again instead):
    assets/scenes/TruckPark01.scene.json        ten parking levels, the manager, display and screens
    assets/templates/ParkingTruck.template.json the parking truck (a box lorry)
    assets/templates/CrashIcon.template.json    the marker over a hit obstacle

Every level starts with the truck at the origin heading +z on one big yard;
only the played level's props are switched on. A level is a row of LEVELS:
its bay (forward or reverse, where, which way it opens), and the pieces
around it: parked lorries, cone rows, a loading dock, the moving platform,
"wrong" zones, arrows and direction notes. Difficulty rises with the row.
The finish volume sits just inside the bay's far line, so the truck only
touches it once it stands wholly in the bay.
"""
import math

from parking_mode_kit import crash_icon, level_record, mode_scene
from scenegen import AMBER, DARK, GLASS, GREEN, LAMP, RED, STEEL, WHITE, group, mesh, wheel, write_json

MADE_BY = "game/parking/make_parking_assets.py"

ASPHALT = [0.25, 0.26, 0.28, 1]
PAINT = [0.96, 0.96, 0.92, 1]
BAY_FILL = [0.25, 0.75, 0.35, 1]
CONE = [1.0, 0.45, 0.05, 1]
CONCRETE = [0.62, 0.62, 0.6, 1]
WRONG = [0.8, 0.15, 0.12, 1]
LORRIES = [[0.2, 0.35, 0.7, 1], [0.75, 0.72, 0.2, 1], [0.55, 0.2, 0.6, 1], [0.2, 0.55, 0.45, 1]]

SPAWN = [0, 0.6, 0]
TRUCK_LENGTH = 7.6
HITCH = [0, 0.3, -4.1]      # where a trailer hooks on, local to the truck (0.45 m behind its tail)
TRAILER_BOX = (1.2, 7.2)    # the trailer's box from this far behind the hitch to this far
BAY_WIDTH = 4.2
BAY_LENGTH = 10.0


def write(rel, doc):
    write_json(rel, doc, MADE_BY)


# ---- the parking truck -----------------------------------------------------------------------

def parking_truck():
    """A box lorry of 7.6 m, +z forward, on two axles; slow and tight-turning."""
    body = [
        mesh("Chassis", [0, 0.85, 0], [1.2, 0.3, 7.0], DARK),
        mesh("Cab", [0, 1.9, 2.9], [2.4, 1.9, 1.8], [0.85, 0.2, 0.12, 1]),
        mesh("Windscreen", [0, 2.35, 3.81], [2.1, 0.8, 0.04], GLASS),
        mesh("Box", [0, 2.3, -0.9], [2.45, 2.6, 5.4], [0.92, 0.92, 0.9, 1]),
        mesh("Stripe", [0, 1.6, -0.9], [2.47, 0.25, 5.42], [0.85, 0.2, 0.12, 1]),
        mesh("Bumper", [0, 0.8, 3.85], [2.4, 0.3, 0.15], STEEL),
        mesh("LampL", [-0.85, 1.05, 3.92], [0.35, 0.2, 0.04], LAMP),
        mesh("LampR", [0.85, 1.05, 3.92], [0.35, 0.2, 0.04], LAMP),
        mesh("RearLampL", [-0.95, 1.1, -3.62], [0.3, 0.2, 0.04], RED),
        mesh("RearLampR", [0.95, 1.1, -3.62], [0.3, 0.2, 0.04], RED),
    ]

    def w(name, x, z):
        return wheel(name, [x, 0.8, z], 0.5, 0.4, suspension=0.3, spring=160000, damper=16000, grip=1.4)
    wheels = [w("WheelFL", -1.05, 2.6), w("WheelFR", 1.05, 2.6), w("WheelRL", -1.05, -2.2), w("WheelRR", 1.05, -2.2)]
    return {
        "name": "ParkingTruck", "id": "parkingTruck", "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 5000, "angularDrag": 0.8, "centerOfMass": [0, 0.8, 0.2]},
            {"type": "BoxCollider", "size": [2.45, 2.9, TRUCK_LENGTH], "center": [0, 1.75, 0.15]},
            {"type": "AudioSource", "clip": "engine_loop", "loop": True, "volume": 0.5},
            {"type": "VehicleController", "steerWheels": ["#WheelFL/WheelCollider", "#WheelFR/WheelCollider"],
             "driveWheels": ["#WheelRL/WheelCollider", "#WheelRR/WheelCollider"], "maxMotorTorque": 2600,
             "maxBrakeTorque": 9000, "handbrakeTorque": 9000, "engineBraking": 400, "maxSteerAngle": 36,
             "highSpeedSteerAngle": 14, "steerSpeed": 70, "maxSpeed": 32, "maxReverseSpeed": 14, "gearCount": 5,
             "hitchPoint": HITCH},
            {"type": "ParkingPlayerController"},
            {"type": "ParkingCarCheckpoints"},
        ],
        "children": [group("Body", body), group("Wheels", wheels)],
    }


# ---- pieces of a level -----------------------------------------------------------------------

class Level:
    """Collects one level's props; ids are made unique with the level's prefix."""

    def __init__(self, n):
        self.n = n
        self.p = "p%d" % n
        self.props = []
        self.arrows = []
        self.count = 0

    def uid(self, what):
        self.count += 1
        return "%s%s%d" % (self.p, what, self.count)

    def add(self, *objs):
        self.props.extend(objs)

    def bay(self, x, z, yaw, reverse=False, y=0, length=BAY_LENGTH, finish_at=None):
        """A painted bay whose open end faces -z in its own frame (turned by yaw
        about its centre); the finish volume lies across its far end (or
        finish_at, local z, where the truck stands once its trailer is in)."""
        hw, hl = BAY_WIDTH / 2, length / 2
        finish_z = hl - 0.7 if finish_at is None else finish_at
        lines = [mesh("LineL", [-hw, 0.02, 0], [0.15, 0.02, length], PAINT),
                 mesh("LineR", [hw, 0.02, 0], [0.15, 0.02, length], PAINT),
                 mesh("LineEnd", [0, 0.02, hl], [BAY_WIDTH + 0.15, 0.02, 0.15], PAINT),
                 mesh("Fill", [0, 0.012, 0], [BAY_WIDTH - 0.2, 0.01, length - 0.2], BAY_FILL),
                 mesh("Sign", [0, 0.025, -hl + 1.3], [1.4, 0.01, 1.4], AMBER if reverse else WHITE,
                      rot=[0, 45, 0]),
                 # the kerb stop behind the bay: hitting it counts
                 mesh("Stop", [0, 0.3, hl + 1.0], [BAY_WIDTH, 0.6, 0.4], CONCRETE, extra=[{"type": "BoxCollider"}])]
        finish = {"name": "FinishLine", "tag": "FinishLine", "position": [0, 1.2, finish_z],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [BAY_WIDTH - 1.2, 2.0, 0.5]}]}
        effect = {"name": "FinishEffect", "id": self.p + "Effect", "active": False, "position": [0, 0.5, 0],
                  "components": [{"type": "ParticleBurst", "rate": 40, "lifetime": 1.0, "speed": 4, "spread": 30,
                                  "startSize": 0.35, "endSize": 0.05, "startColor": [0.3, 1, 0.4, 1],
                                  "endColor": [0.3, 1, 0.4, 0]}],
                  "children": [mesh("Glow", [0, -0.47, 0], [BAY_WIDTH, 0.01, length], GREEN)]}
        self.add({"name": "Bay", "position": [x, y, z], "rotation": [0, yaw, 0],
                  "children": lines + [finish, effect]})

    def cone(self, x, z):
        """A loose traffic cone (it falls when hit) with its crash marker's place on top."""
        oid = self.uid("Cone")
        self.add({"name": "Cone", "id": oid, "tag": "Cone", "position": [x, 0.45, z],
                  "components": [{"type": "BoxCollider", "size": [0.5, 0.9, 0.5]},
                                 {"type": "Rigidbody", "mass": 4, "angularDrag": 0.3},
                                 {"type": "IconData"}],
                  "children": [{"name": "Marker", "position": [0, 0.5, 0], "scale": [0.6, 0.6, 0.6]},
                               mesh("Body", [0, 0, 0], [0.5, 0.45, 0.5], CONE, "Cylinder"),
                               mesh("Band", [0, 0.1, 0], [0.53, 0.06, 0.53], WHITE, "Cylinder")]})

    def cones(self, x0, z0, x1, z1, count):
        for i in range(count):
            t = i / max(1, count - 1)
            self.cone(round(x0 + (x1 - x0) * t, 3), round(z0 + (z1 - z0) * t, 3))

    def lorry(self, x, z, yaw=0, k=0):
        """A parked lorry: a static obstacle with a crash marker."""
        color = LORRIES[k % len(LORRIES)]
        self.add({"name": "ParkedLorry", "id": self.uid("Lorry"), "tag": "Obstacle", "position": [x, 0, z],
                  "rotation": [0, yaw, 0],
                  "components": [{"type": "BoxCollider", "size": [2.5, 3.2, 8.5], "center": [0, 1.7, 0]},
                                 {"type": "IconData"}],
                  "children": [{"name": "Marker", "position": [0, 3.6, 0]},
                               mesh("Box", [0, 2.0, -0.8], [2.5, 2.8, 6.2], color),
                               mesh("Cab", [0, 1.6, 3.2], [2.4, 2.0, 1.8], DARK),
                               mesh("Windscreen", [0, 2.0, 4.11], [2.1, 0.7, 0.04], GLASS),
                               mesh("WheelF", [0, 0.5, 2.6], [2.6, 0.5, 1.0], [0.07, 0.07, 0.08, 1], "Cylinder",
                                    [0, 0, 90]),
                               mesh("WheelR", [0, 0.5, -2.6], [2.6, 0.5, 1.0], [0.07, 0.07, 0.08, 1], "Cylinder",
                                    [0, 0, 90])]})

    def wall(self, x, z, sx, sz, h=1.2, color=CONCRETE):
        self.add(mesh("Wall", [x, h / 2, z], [sx, h, sz], color, extra=[{"type": "BoxCollider"}]))

    def arrow(self, x, z, yaw=0):
        """A guidance arrow over the way: a chevron and the volume that passes it."""
        oid = self.uid("Arrow")
        first = not self.arrows
        self.arrows.append(oid)
        chevron = [mesh("ArmL", [-0.55, 0, 0], [0.3, 0.3, 1.6], AMBER, rot=[0, 40, 0]),
                   mesh("ArmR", [0.55, 0, 0], [0.3, 0.3, 1.6], AMBER, rot=[0, -40, 0])]
        self.add({"name": "Arrow", "id": oid, "tag": "Arrow", "position": [x, 3.2, z], "rotation": [0, yaw, 0],
                  "active": first,
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 6, 1.5]}],
                  "children": [group("Chevron", chevron)]})

    def note(self, tag, x, z, yaw=0):
        """A direction note's volume across the way (it goes once passed)."""
        self.add({"name": tag, "tag": tag, "position": [x, 1.5, z], "rotation": [0, yaw, 0],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 1]}]})

    def wrong(self, x, z, sx, sz):
        """A hatched zone the platform does not take the truck from."""
        self.add({"name": "WrongZone", "tag": "wrong", "position": [x, 1.2, z],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [sx, 2.4, sz]}],
                  "children": [mesh("Hatch", [0, -1.19, 0], [sx, 0.01, sz], WRONG)]})

    def trailer(self):
        """A box trailer standing hitched behind the spawn point (it hooks on once the truck is out)."""
        hx, hy, hz = HITCH
        front, back = TRAILER_BOX
        mid = -(front + back) / 2
        depth = back - front

        def w(name, x, z):  # wheel ids are the scene's: one trailer a level, each with its own
            return wheel(self.p + name, [x, 0.8 - hy, z], 0.5, 0.4, suspension=0.3, spring=90000, damper=9000,
                         grip=1.4)
        self.add({"name": "Trailer", "tag": "Trailer", "position": [SPAWN[0] + hx, SPAWN[1] + hy, SPAWN[2] + hz],
                  "components": [{"type": "Rigidbody", "mass": 1800, "angularDrag": 0.8,
                                  "centerOfMass": [0, 0.8, mid]},
                                 {"type": "BoxCollider", "size": [2.45, 2.4, depth], "center": [0, 1.7, mid]},
                                 {"type": "ParkingTrailer"}],
                  "children": [mesh("Drawbar", [0, 0.5, -front / 2], [0.25, 0.2, front], DARK),
                               mesh("Box", [0, 1.8, mid], [2.45, 2.4, depth], [0.2, 0.45, 0.8, 1]),
                               mesh("Stripe", [0, 1.0, mid], [2.47, 0.2, depth + 0.02], AMBER),
                               mesh("TailL", [-0.95, 1.0, -back - 0.01], [0.3, 0.2, 0.04], RED),
                               mesh("TailR", [0.95, 1.0, -back - 0.01], [0.3, 0.2, 0.04], RED),
                               w("TrailerWheelL", -1.05, -back + 1.6), w("TrailerWheelR", 1.05, -back + 1.6),
                               w("TrailerWheelFL", -1.05, -front - 1.0), w("TrailerWheelFR", 1.05, -front - 1.0)]})

    def dock(self, z_back):
        """A loading dock at the back of a reverse bay: the raised floor with its bumpers."""
        self.add(mesh("DockFloor", [0, 0.7, z_back - 3], [9, 1.4, 6], CONCRETE, extra=[{"type": "BoxCollider"}]),
                 mesh("DockDoor", [0, 3.2, z_back - 5.9], [3.6, 3.6, 0.2], [0.35, 0.4, 0.45, 1]),
                 mesh("BuildingWall", [0, 3.0, z_back - 6.2], [14, 6, 0.4], [0.7, 0.66, 0.55, 1],
                      extra=[{"type": "BoxCollider"}]),
                 mesh("BumperL", [-1.3, 0.9, z_back + 0.1], [0.4, 0.5, 0.25], DARK),
                 mesh("BumperR", [1.3, 0.9, z_back + 0.1], [0.4, 0.5, 0.25], DARK))

    def platform(self, z0, rise, length=12.0):
        """The moving platform at z0.. z0 + length; it lifts the stopped truck by `rise`
        onto the upper deck beyond it. Its entry is a "wrong" zone: the truck must be
        all on before the platform takes it."""
        oid = self.p + "Platform"
        w = 5.0
        zc = z0 + length / 2
        self.add({"name": "Platform", "id": oid, "position": [0, -0.1, zc],
                  "components": [{"type": "Rigidbody", "mass": 5000, "useGravity": False, "isKinematic": True},
                                 {"type": "BoxCollider", "size": [w, 0.2, length], "center": [0, 0.0, 0]},
                                 {"type": "ElevatorController", "point1": "#" + oid + "Low",
                                  "point2": "#" + oid + "High", "up": True, "movingSpeed": 1.5,
                                  "rotationSpeed": 30, "colliders": ["#" + oid + "Board"]}],
                  "tag": "road",
                  "children": [mesh("Deck", [0, 0.0, 0], [w, 0.2, length], [0.5, 0.52, 0.55, 1]),
                               mesh("StripeL", [-w / 2 + 0.15, 0.11, 0], [0.15, 0.02, length], AMBER),
                               mesh("StripeR", [w / 2 - 0.15, 0.11, 0], [0.15, 0.02, length], AMBER),
                               {"name": "Boarding", "id": oid + "Board", "tag": "platform",
                                "position": [0, 1.2, length / 2 - 1.6],
                                "components": [{"type": "BoxCollider", "isTrigger": True,
                                                "size": [w - 1.0, 2.0, 1.0]}]}]},
                 {"name": "PlatformLow", "id": oid + "Low", "position": [0, -0.1, zc]},
                 {"name": "PlatformHigh", "id": oid + "High", "position": [0, rise - 0.1, zc]})
        # the shaft walls and the upper deck the truck drives off onto
        self.wall(-w / 2 - 0.4, zc, 0.6, length, h=rise + 1.2)
        self.wall(w / 2 + 0.4, zc, 0.6, length, h=rise + 1.2)
        deck_len = 30
        self.add({"name": "UpperDeck", "tag": "road", "position": [0, rise / 2, z0 + length + deck_len / 2],
                  "components": [{"type": "MeshRenderer", "mesh": "Box", "color": ASPHALT},
                                 {"type": "BoxCollider"}],
                  "scale": [16, rise, deck_len]})
        return z0 + length
        self.wrong(0, z0 + 1.5, w - 0.4, 3.0)


# ---- the levels, easiest first -----------------------------------------------------------------
# Each row: the objective shown at the start and the layout builder. Row k
# is level k + 1 (the menu's tile k + 1); finishing it opens the next tile.

def straight(lv, z=24):
    """A bay straight ahead, two arrows on the way."""
    lv.arrow(0, 9)
    lv.arrow(0, 17)
    lv.bay(0, z + BAY_LENGTH / 2, 0)
    lv.cones(-2.6, z - 0.5, -2.6, z - 0.5, 1)
    lv.cones(2.6, z - 0.5, 2.6, z - 0.5, 1)
    lv.note("ParkForwardMode", 0, 3)


def between_lorries(lv):
    lv.note("ParkForwardMode", 0, 3)
    lv.arrow(0, 12)
    lv.bay(0, 31, 0)
    for k, x in enumerate((-4.8, 4.8)):
        lv.lorry(x, 31, 0, k)
    lv.cones(-2.4, 20, -2.4, 25, 3)
    lv.cones(2.4, 20, 2.4, 25, 3)


def reverse_bay(lv, depth=14, cones=False):
    """A bay behind the truck: reverse straight in."""
    lv.note("ParkReverseMode", 0, 0.5)
    lv.note("ParkReverseModeMsg", 0, -5)
    lv.bay(0, -depth - BAY_LENGTH / 2, 180, reverse=True)
    if cones:
        lv.cones(-2.5, -6, -2.5, -depth, 5)
        lv.cones(2.5, -6, 2.5, -depth, 5)


def loading_dock(lv, depth=16, trailer=False):
    """Reverse between the dock's walls until the tail meets the bumpers; with
    a trailer hitched on, the bay is the trailer's and the finish is where the
    truck stands once the trailer is in."""
    if not trailer:
        reverse_bay(lv, depth=depth)
        back = -depth - BAY_LENGTH
    else:
        lv.note("ParkReverseMode", 0, 0.5)
        lv.trailer()
        length = TRAILER_BOX[1] - TRAILER_BOX[0] + 1.5
        back = -depth - length
        tail_to_truck = TRAILER_BOX[1] + (-TRUCK_LENGTH / 2 + 0.15 - HITCH[2])  # trailer's tail to the truck's
        # bay frame turned 180: local +z runs towards the dock
        lv.bay(0, back + length / 2, 180, reverse=True, length=length,
               finish_at=length / 2 - 0.9 - tail_to_truck)
    lv.dock(back)
    lv.wall(-3.4, back + 5, 0.5, 10, h=1.4)
    lv.wall(3.4, back + 5, 0.5, 10, h=1.4)


def turn_right(lv):
    """Up the lane, then right into a bay opening towards the lane."""
    lv.arrow(0, 10)
    lv.arrow(4, 22, 90)
    lv.bay(14, 25, 90)
    lv.lorry(14, 33, 90, 1)
    lv.lorry(14, 17, 90, 2)
    lv.wall(0, 42, 20, 1)


def parallel(lv):
    """A kerbside slot between two parked lorries, entered with a lane change."""
    lv.note("ParkForwardMode", 0, 3)
    lv.lorry(5.0, 12, 0, 0)
    lv.lorry(5.0, 44, 0, 3)
    lv.bay(5.0, 33, 0)
    lv.wall(8.2, 28, 0.4, 40, h=0.3)  # the kerb
    lv.cones(-2.6, 8, -2.6, 40, 6)


def cone_yard(lv):
    """A corridor of forty cones to a bay at its end."""
    lv.note("ParkForwardMode", 0, 3)
    lv.cones(-2.7, 7, -2.7, 45, 20)
    lv.cones(2.7, 7, 2.7, 45, 20)
    lv.bay(0, 52, 0)


def platform_level(lv):
    """Onto the platform, up to the deck, into the bay up there; a slow zone
    before the platform takes the truck's speed at once."""
    lv.note("ParkForwardMode", 0, 3)
    lv.arrow(0, 8)
    lv.add({"name": "SlowZone", "tag": "secondcam", "position": [0, 1.5, 10.0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [5, 3, 0.6]}],
            "children": [mesh("Stripe%d" % k, [-2 + k, -1.48, 0], [0.5, 0.01, 0.6], AMBER if k % 2 else WHITE)
                         for k in range(5)]})
    top = lv.platform(12, 5.0)
    lv.bay(0, top + 12 + BAY_LENGTH / 2, 0, y=5.0)


def dock_past_cones(lv):
    """The trailer onto the dock again, further back and down a lane of cones."""
    loading_dock(lv, 18, trailer=True)
    lv.cones(-2.7, -13, -2.7, -22, 6)
    lv.cones(2.7, -13, 2.7, -22, 6)


LEVELS = [
    # 1: straight ahead, arrows on the way
    {"objective": "Drive forward into the green bay", "build": straight},
    # 2: the bay between two parked lorries, cones at its mouth
    {"objective": "Park between the two lorries", "build": between_lorries},
    # 3: the first reverse, straight back
    {"objective": "Reverse into the bay behind you", "build": reverse_bay, "topDown": True},
    # 4: reverse further, between two rows of cones
    {"objective": "Reverse through the cones into the bay", "build": lambda lv: reverse_bay(lv, 16, cones=True),
     "topDown": True},
    # 5: the first turn, a right-angle into the bay
    {"objective": "Turn right into the bay", "build": turn_right},
    # 6: a lane change into a gap between two lorries
    {"objective": "Park in the gap at the kerb", "build": parallel},
    # 7: the corridor of forty cones, the busiest level
    {"objective": "Through the cones into the bay", "build": cone_yard},
    # 8: a hitched trailer backed between the dock walls
    {"objective": "Back the trailer onto the loading dock", "build": lambda lv: loading_dock(lv, 10, trailer=True),
     "topDown": True},
    # 9: the slow zone, the moving platform, the upper deck
    {"objective": "Ride the platform up and park on the deck", "build": platform_level},
    # 10: the trailer further back, down a lane of cones
    {"objective": "Back the trailer past the cones onto the dock", "build": dock_past_cones, "topDown": True},
]


def level(n, row):
    lv = Level(n)
    row["build"](lv)
    return level_record("level%d" % n, "Level%02d" % n, SPAWN, 0, row["objective"], n + 1, lv.props,
                        arrows=lv.arrows, finish_effect=lv.p + "Effect", view=4 if row.get("topDown") else None)


def ground():
    yard = {"name": "GroundPlane", "id": "groundPlane", "tag": "road", "position": [0, -0.25, 10],
            "scale": [160, 0.5, 160],
            "components": [{"type": "MeshRenderer", "mesh": "Box", "color": ASPHALT}, {"type": "BoxCollider"}]}
    sprite = mesh("GroundSprite", [0, 0.005, 10], [160, 0.01, 160], ASPHALT, oid="groundSprite", active=False)
    lane = [mesh("LaneMark", [0, 0.008, z], [0.2, 0.01, 3], PAINT) for z in range(-40, 70, 8)]
    return [yard, sprite] + lane


def parking_scene():
    records = [level(n, row) for n, row in enumerate(LEVELS, start=1)]
    # high behind the truck: the bay ahead shows over its box
    camera = {"distance": 15, "height": 9.5, "lookAtHeight": 1.2, "topDownHeight": 26, "topDownBack": 3}
    return mode_scene(records, ["@ParkingTruck"], ground(), camera=camera)


def main():
    write("assets/scenes/TruckPark01.scene.json", parking_scene())
    write("assets/templates/ParkingTruck.template.json", parking_truck())
    write("assets/templates/CrashIcon.template.json", crash_icon())
    print("wrote assets/scenes/TruckPark01.scene.json and the parking templates")


if __name__ == "__main__":
    main()
