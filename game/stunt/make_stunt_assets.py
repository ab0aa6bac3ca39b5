#!/usr/bin/env python3
"""Writes the stunt mode's scene and templates.

    python3 game/stunt/make_stunt_assets.py

Outputs (all generated; edit this file and run it again instead):
    assets/scenes/StuntLevels.scene.json       ten courses, the manager, cameras and panels
    assets/templates/StuntCar.template.json    the stunt car with its boost button and flame
    assets/templates/ShatteredBox.template.json the pieces a crashed box leaves

Every course runs north (+z) from its start on one long deck over the sea;
falling off it, or sticking on a wreck, puts the car back at the last path
point passed. A course is a table row of pieces laid out one after another
along the deck (see COURSES): jumps, rotating ramps that roll or flip the car,
box walls to crash through, drum stacks, slow-motion and camera-cart shots, a
pushed crate and the finish arch. Difficulty rises with the row: longer
gaps, narrower decks, more pieces.
"""
import math
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import (AMBER, DARK, GLASS, GREEN, PANEL, RED, STEEL, WHITE, at, button,  # noqa: E402
                      call, canvas, fill, group, label, mesh, panel, ui, wheel, write_json)

MADE_BY = "game/stunt/make_stunt_assets.py"

DECK = [0.36, 0.37, 0.42, 1]
DECK_EDGE = [0.95, 0.75, 0.1, 1]
RAMP = [0.9, 0.35, 0.1, 1]
ROLL = [0.2, 0.55, 0.95, 1]
FLIP = [0.75, 0.3, 0.85, 1]
BOX = [0.78, 0.6, 0.35, 1]
DRUM = [0.8, 0.12, 0.1, 1]
SEA = [0.12, 0.35, 0.55, 1]
CAR = [0.95, 0.8, 0.1, 1]


def write(rel, doc):
    write_json(rel, doc, MADE_BY)


# ---- the templates --------------------------------------------------------------------

def car_wheel(name, pos):
    return wheel(name, pos, 0.36, 0.28, suspension=0.3, spring=42000, damper=5200, grip=1.6)


def stunt_car():
    body = [
        mesh("Body", [0, 0.75, 0], [1.9, 0.55, 4.2], CAR),
        mesh("Cabin", [0, 1.25, -0.3], [1.6, 0.5, 2.0], GLASS),
        mesh("Stripe", [0, 1.03, 0], [0.5, 0.02, 4.22], DARK),
        mesh("Spoiler", [0, 1.3, -2.0], [1.8, 0.08, 0.4], DARK),
        mesh("Exhaust", [0.5, 0.55, -2.15], [0.16, 0.16, 0.3], STEEL, "Cylinder", [90, 0, 0]),
    ]
    flame = {"name": "BoostFlame", "id": "boostFlame", "position": [0.5, 0.55, -2.35], "active": False,
             "components": [{"type": "ParticleBurst", "rate": 70, "lifetime": 0.35, "speed": 7, "spread": 10,
                             "startSize": 0.45, "endSize": 0.1}]}
    hud = canvas("StuntCarHud", [
        button("BoostBtn", at([1, 0], -170, 420, 220, 130), "BOOST", key="b", color=[0.95, 0.45, 0.1, 1],
               size=40, click=[call("#stuntCar/StuntBoost", "Boost"),
                               call("#stuntCar/BoostFlameparticle", "BoostFlame_Click")]),
        label("CheckpointNotice", at([0.5, 0.72], 0, 0, 900, 120), "CHECKPOINT", 80, GREEN, True,
              oid="checkpointNotice", active=False),
    ], order=5)
    roller = {"name": "RollerCoasterCamera", "id": "rollerCam", "active": False, "position": [0, 1.45, 0.4],
              "components": [{"type": "Camera", "fieldOfView": 75, "depth": 8}]}
    return {
        "name": "StuntCar", "id": "stuntCar", "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 1200, "angularDrag": 0.6, "centerOfMass": [0, 0.35, 0]},
            {"type": "BoxCollider", "size": [1.9, 1.0, 4.2], "center": [0, 0.9, 0]},
            {"type": "AudioSource", "clip": "engine_loop", "loop": True, "volume": 0.5},
            {"type": "VehicleController", "maxMotorTorque": 1100, "maxBrakeTorque": 3500, "engineBraking": 60,
             "maxSteerAngle": 32, "highSpeedSteerAngle": 6, "steerSpeed": 120, "maxSpeed": 115,
             "maxReverseSpeed": 25, "gearCount": 5,
             "steerWheels": ["#WheelFL/WheelCollider", "#WheelFR/WheelCollider"],
             "driveWheels": ["#WheelRL/WheelCollider", "#WheelRR/WheelCollider"]},
            {"type": "PlayerScript", "DstanceFromPoint": 7, "RollercosterCamera": "#rollerCam",
             "CHeckPointImage": "#checkpointNotice", "ShatterBox": "@ShatteredBox"},
            {"type": "StuntBoost", "boostSpeed": 6, "cooldown": 1.5},
            {"type": "BoostFlameparticle", "BoostFlame": "#boostFlame"},
        ],
        "children": [group("Body", body), car_wheel("WheelFL", [-0.85, 0.5, 1.35]),
                     car_wheel("WheelFR", [0.85, 0.5, 1.35]), car_wheel("WheelRL", [-0.85, 0.5, -1.35]),
                     car_wheel("WheelRR", [0.85, 0.5, -1.35]), flame, roller, hud],
    }


def shattered_box():
    pieces = []
    for i, (x, y, z) in enumerate([(x, y, z) for x in (-0.4, 0.4) for y in (0.4, 1.2) for z in (-0.4, 0.4)]):
        pieces.append({"name": "Piece%d" % i, "position": [x, y, z], "scale": [0.75, 0.75, 0.75],
                       "components": [{"type": "MeshRenderer", "mesh": "Box", "color": BOX},
                                      {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 6}]})
    return {"name": "ShatteredBox", "children": pieces}


# ---- course pieces --------------------------------------------------------------------------
# Each piece takes the z where it starts and the deck's half width, and
# returns (objects, the z where the next piece starts).

def deck(z0, z1, half):
    """A stretch of deck with kerbs, and its fall zone below."""
    length = z1 - z0
    zc = (z0 + z1) / 2
    return [
        mesh("Deck", [0, -0.25, zc], [2 * half, 0.5, length], DECK, extra=[{"type": "BoxCollider"}]),
        mesh("KerbL", [-half + 0.2, 0.05, zc], [0.4, 0.1, length], DECK_EDGE),
        mesh("KerbR", [half - 0.2, 0.05, zc], [0.4, 0.1, length], DECK_EDGE),
    ]


def ramp(name, z, half, rise, length, color=RAMP):
    """A plank tilted up towards +z: its top edge stands `rise` above the deck at z + length."""
    angle = math.degrees(math.atan2(rise, length))
    slant = math.hypot(rise, length)
    return mesh(name, [0, rise / 2 - 0.15, z + length / 2], [2 * half - 1.2, 0.3, slant], color, rot=[-angle, 0, 0],
                extra=[{"type": "BoxCollider"}])


def landing(name, z, half, drop, length):
    """A plank tilted down towards +z, from `drop` above the deck back to it."""
    angle = math.degrees(math.atan2(drop, length))
    slant = math.hypot(drop, length)
    return mesh(name, [0, drop / 2 - 0.15, z + length / 2], [2 * half - 1.2, 0.3, slant], RAMP, rot=[angle, 0, 0],
                extra=[{"type": "BoxCollider"}])


class Course:
    """Lays pieces out along the deck and keeps the path points."""

    def __init__(self, index, half):
        self.i = index
        self.half = half
        self.z = 0.0
        self.objects = []
        self.points = []
        self.n = 0

    def uid(self, name):
        self.n += 1
        return "c%d%s%d" % (self.i, name, self.n)

    def point(self, z=None):
        z = self.z if z is None else z
        self.points.append({"name": "Point%d" % len(self.points), "position": [0, 0.6, z]})

    def road(self, length):
        self.objects += deck(self.z, self.z + length, self.half)
        self.z += length

    def jump(self, gap, rise=1.6, ramp_len=7.0, kind=None, time_table=None, rotation_speed=None):
        """Ramp, gap over the sea, landing deck; a rotating ramp's trigger sits on the lip."""
        self.road(ramp_len)
        z_ramp = self.z - ramp_len
        color = {"ramprotate": ROLL, "ramprotateX": FLIP}.get(kind, RAMP)
        self.objects.append(ramp("Ramp", z_ramp, self.half, rise, ramp_len, color))
        if kind:
            comp = {"type": "AIStuntControl"}
            if time_table:
                comp["TimeTable"] = time_table
            if rotation_speed:
                comp["RotationSpeed"] = rotation_speed
            self.objects.append({"name": kind, "position": [0, rise + 1.0, self.z - 1.0],
                                 "components": [{"type": "BoxCollider", "isTrigger": True,
                                                 "size": [2 * self.half, 3, 2]}, comp]})
        self.z += gap
        self.objects += deck(self.z, self.z + 4, self.half)
        self.objects.append(landing("Landing", self.z, self.half, rise * 0.6, 4))
        self.z += 4
        self.point()

    def box_wall(self, rows=2, cols=None):
        cols = cols or max(2, int(self.half * 2 / 1.7))
        self.road(6)
        w = 1.6
        x0 = -(cols - 1) * w / 2
        for r in range(rows):
            for c in range(cols):
                self.objects.append({"name": "Box", "tag": "BoxExplode",
                                     "position": [x0 + c * w, 0.8 + r * 1.6, self.z - 3],
                                     "scale": [1.5, 1.5, 1.5],
                                     "components": [{"type": "MeshRenderer", "mesh": "Box", "color": BOX},
                                                    {"type": "BoxCollider", "isTrigger": True}]})
        self.road(6)

    def drums(self, count=6):
        self.road(5)
        for k in range(count):
            x = -self.half + 1.5 + (k % 4) * (2 * self.half - 3) / 3
            self.objects.append({"name": "Drum", "tag": "Drums", "position": [x, 0.65, self.z + (k // 4) * 2.5],
                                 "scale": [0.9, 1.3, 0.9],
                                 "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": DRUM},
                                                {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 25}]})
        self.road(10)

    def slow_motion(self):
        """The action camera's trigger and camera, before a jump."""
        self.objects.append({"name": "ActionCamTrigger", "position": [0, 1.5, self.z + 2],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * self.half, 3, 2]}]})
        self.objects.append({"name": "ActionCam", "position": [self.half + 6, 5, self.z + 14], "rotation": [12, -90, 0],
                             "components": [{"type": "Camera", "fieldOfView": 55, "depth": 9}]})

    def cart_shot(self, length=40):
        """A camera on a cart that runs beside the deck; the zone starts it, a later one slows it."""
        cam_id, cart_id = self.uid("cartCam"), self.uid("cart")
        z = self.z
        self.objects.append({"name": "CartTrack", "id": cart_id + "Track", "position": [0, 0, 0],
                             "components": [{"type": "DollyTrack"},
                                            {"type": "DollyCartController", "dollyCart": "#" + cam_id + "/DollyCart"}],
                             "children": [{"name": "P0", "position": [self.half + 7, 4, z - 4]},
                                          {"name": "P1", "position": [self.half + 9, 5, z + length / 2]},
                                          {"name": "P2", "position": [self.half + 7, 4, z + length + 6]}]})
        self.objects.append({"name": "CartCamera", "id": cam_id, "active": False, "position": [self.half + 7, 4, z],
                             "components": [{"type": "Camera", "fieldOfView": 60, "depth": 9},
                                            {"type": "DollyCart", "track": "#" + cart_id + "Track/DollyTrack", "speed": 22,
                                             "lookAtTag": "Player"}]})
        self.objects.append({"name": "CartShotStart", "position": [0, 1.5, z],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * self.half, 3, 2]},
                                            {"type": "StuntZoneEvent",
                                             "OnEnter": [call("#" + cam_id, "SetActive", True)]}]})
        self.objects.append({"name": "CartShotSlow", "position": [0, 1.5, z + length * 0.6],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * self.half, 3, 2]},
                                            {"type": "StuntZoneEvent",
                                             "OnEnter": [call("#" + cart_id + "Track/DollyCartController", "SlowObject")]}]})
        self.objects.append({"name": "CartShotEnd", "position": [0, 1.5, z + length + 8],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * self.half, 3, 2]},
                                            {"type": "StuntZoneEvent",
                                             "OnEnter": [call("#" + cart_id + "Track/DollyCartController", "StopObject"),
                                                         call("#" + cam_id, "SetActive", False)]}]})

    def pushed_crate(self):
        """A crate off the deck's side that a zone pushes onto the road, towards the car."""
        crate = self.uid("crate")
        self.road(4)
        self.objects.append({"name": "PushedCrate", "id": crate, "position": [self.half - 2.2, 0.8, self.z + 26],
                             "scale": [1.6, 1.6, 1.6],
                             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": [0.4, 0.6, 0.3, 1]},
                                            {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 120},
                                            {"type": "CustomMovement", "car_rigid": "#" + crate + "/Rigidbody"}]})
        self.objects.append({"name": "PushZone", "position": [0, 1.5, self.z],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * self.half, 3, 2]},
                                            {"type": "StuntZoneEvent",
                                             "OnEnter": [call("#" + crate + "/CustomMovement", "AddForce")]}]})
        self.road(30)

    def roller_coaster(self):
        self.objects.append({"name": "RollerCoaster", "position": [0, 1.5, self.z + 1],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * self.half, 3, 2]}]})

    def camera_back(self):
        self.objects.append({"name": "CameraController2", "position": [0, 1.5, self.z + 1],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * self.half, 3, 2]}]})

    def shake(self):
        self.objects.append({"name": "CameraShakeFinalJump", "position": [0, 1.5, self.z + 1],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * self.half, 3, 2]}]})

    def finish(self):
        self.road(30)
        zf = self.z - 12
        self.objects += [
            {"name": "Finish", "tag": "Finish", "position": [0, 2, zf],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * self.half, 4, 3]}]},
            mesh("ArchL", [-self.half - 0.3, 3, zf], [0.6, 6, 0.6], WHITE),
            mesh("ArchR", [self.half + 0.3, 3, zf], [0.6, 6, 0.6], WHITE),
            mesh("ArchTop", [0, 6.2, zf], [2 * self.half + 1.2, 0.9, 0.6], [0.1, 0.7, 0.3, 1]),
            mesh("Chequer", [0, 0.03, zf], [2 * self.half - 1, 0.02, 2.4], WHITE),
            # the run-out ends at a wall, so a car that keeps rolling stays on the deck
            mesh("EndWall", [0, 1.2, self.z - 0.5], [2 * self.half, 2.4, 1], DECK_EDGE, extra=[{"type": "BoxCollider"}]),
        ]
        self.point(zf)

    def build(self, steps):
        self.point(0.0)
        self.road(24)
        self.point()
        for step in steps:
            kind, args = step[0], step[1:]
            getattr(self, kind)(*args)
        self.finish()
        return self.z


# A rotating ramp's stunt: a whole turn in the time the car flies over its gap.
ROLL_TIME = 1.5
ROLL_SPEED = -4.8
FLIP_SPEED = -4.8

# The courses, easiest first: (title, deck half width, pieces in order).
COURSES = [
    ("FIRST JUMP", 7.0, [("road", 20), ("jump", 8.0), ("road", 20), ("box_wall",)]),
    ("DRUM ALLEY", 6.5, [("road", 15), ("drums", 6), ("jump", 10.0), ("road", 10), ("drums", 8)]),
    ("SLOW MOTION", 6.5, [("road", 30), ("slow_motion",), ("jump", 14.0, 2.2, 9.0), ("road", 10), ("box_wall", 2)]),
    ("BARREL ROLL", 6.5, [("road", 40), ("jump", 22.0, 3.4, 10.0, "ramprotate", ROLL_TIME, ROLL_SPEED), ("road", 20), ("box_wall", 2)]),
    ("FRONT FLIP", 6.0, [("road", 40), ("jump", 22.0, 3.4, 10.0, "ramprotateX", ROLL_TIME, FLIP_SPEED), ("road", 20), ("drums", 6)]),
    ("CAMERA CART", 6.0, [("road", 30), ("cart_shot", 50), ("jump", 14.0, 2.2, 9.0), ("road", 20), ("pushed_crate",)]),
    ("GAP RUN", 5.5, [("road", 30), ("jump", 10.0), ("road", 40), ("jump", 12.0), ("road", 40), ("jump", 14.0, 2.2, 9.0),
                      ("box_wall", 2)]),
    ("BOX BREAKER", 5.5, [("road", 20), ("box_wall", 1), ("road", 10), ("box_wall", 2), ("jump", 12.0),
                          ("box_wall", 3), ("drums", 8)]),
    ("CORKSCREW", 5.5, [("road", 40), ("slow_motion",), ("jump", 22.0, 3.4, 10.0, "ramprotate", ROLL_TIME, ROLL_SPEED), ("road", 45),
                        ("jump", 22.0, 3.4, 10.0, "ramprotateX", ROLL_TIME, FLIP_SPEED), ("road", 20), ("box_wall", 2)]),
    ("GRAND FINALE", 5.0, [("road", 30), ("roller_coaster",), ("drums", 8), ("camera_back",), ("road", 20),
                           ("cart_shot", 45), ("jump", 14.0, 2.2, 9.0), ("road", 45),
                           ("jump", 22.0, 3.4, 10.0, "ramprotate", ROLL_TIME, ROLL_SPEED), ("road", 45), ("box_wall", 3), ("shake",),
                           ("road", 20), ("jump", 16.0, 2.4, 9.0), ("pushed_crate",)]),
]


def course(i, title, half, steps):
    c = Course(i, half)
    length = c.build(steps)
    cid = "course%d" % i
    info = canvas("CourseInfo", [label("Title", at([0.5, 1], 0, -70, 1000, 80), "COURSE %d  %s" % (i + 1, title), 48,
                                       AMBER, True)], order=2)
    sea = mesh("Sea", [0, -12, length / 2], [400, 0.2, length + 300], SEA)
    fall = {"name": "FallZone", "tag": "collider", "position": [0, -8, length / 2],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [400, 4, length + 300]}]}
    return {"name": "Course%02d" % (i + 1), "id": cid, "active": False,
            "components": [{"type": "LevelDataScriptNew", "spawnPoint": "#" + cid + "Spawn",
                            "checkpoints": "#" + cid + "Points", "CameraPosition": "#" + cid + "Spawn"}],
            "children": [{"name": "SpawnPoint", "id": cid + "Spawn", "position": [0, 0.7, 2]},
                         {"name": "Checkpoints", "id": cid + "Points", "children": c.points},
                         group("Track", c.objects), sea, fall, info]}


# ---- the scene --------------------------------------------------------------------------------

GM = "#gm/GameManagerStunt"
DRIVE = "#drivingInput/DrivingInput"


def hud():
    def held(op, key, name, r, text, color, size=90):
        return button(name, r, text, key=key, color=color, size=size,
                      down=[call(DRIVE, op + "Pressed")], up=[call(DRIVE, op + "Released")])
    return canvas("HUD", [
        {"name": "DrivingInput", "id": "drivingInput", "components": [{"type": "DrivingInput"}]},
        held("Gas", "w", "GasBtn", at([1, 0], -170, 190, 220, 300), "GAS", GREEN, 40),
        held("Brake", "s", "BrakeBtn", at([1, 0], -420, 150, 220, 220), "BRAKE", RED, 40),
        held("Left", "a", "LeftBtn", at([0, 0], 150, 150, 220, 220), "<", AMBER),
        held("Right", "d", "RightBtn", at([0, 0], 400, 150, 220, 220), ">", AMBER),
        button("PauseBtn", at([0, 1], 100, -250, 140, 140), "II", key="escape", size=60, oid="pauseBtn",
               click=[call(DRIVE, "ReleaseAll"), call(GM, "PauseGame")]),
        label("ReplayBadge", at([0.5, 1], 0, -170, 700, 90), "REPLAY OF YOUR BEST RUN", 44, [0.6, 0.85, 1, 1], True,
              oid="replayBadge", active=False),
        ui("Signal", at([0.5, 0.6], 0, 0, 520, 200), [{"type": "Image", "color": PANEL}], [
            label("Text", fill(), "GET READY", 70, AMBER, True)], oid="signal"),
    ], order=3)


def wide(name, y, text, click, key, color=AMBER):
    return button(name, at([0.5, 0.5], 0, y, 560, 110), text, click=click, key=key, color=color, size=44)


def screens():
    pause = canvas("PausePanel", [
        ui("Dim", fill(), [{"type": "Image", "color": [0, 0, 0, 0.6]}]),
        panel("Window", at([0.5, 0.5], 0, 0, 760, 620), [
            label("Title", at([0.5, 1], 0, -80, 700, 100), "PAUSED", 70, WHITE, True),
            wide("ResumeBtn", 80, "RESUME", [call(GM, "Resume")], "return", GREEN),
            wide("RestartBtn", -50, "RESTART", [call(GM, "Restart")], "r"),
            wide("MenuBtn", -180, "MENU", [call(GM, "MainMenu")], "m"),
        ])], order=20, oid="pausePanel", active=False)
    complete = canvas("LevelComplete", [
        ui("Dim", fill(), [{"type": "Image", "color": [0, 0, 0, 0.55]}]),
        panel("Window", at([0.5, 0.5], 0, 0, 820, 760), [
            label("Title", at([0.5, 1], 0, -90, 780, 110), "COURSE COMPLETE!", 70, GREEN, True),
            wide("NextBtn", 140, "NEXT", [call(GM, "Next")], "return", GREEN),
            wide("RestartBtn", 10, "RESTART", [call(GM, "Restart")], "r"),
            wide("ReplayBtn", -120, "REPLAY BEST RUN", [call("#gm/StuntGhost", "Replay")], "p"),
            wide("MenuBtn", -250, "MENU", [call(GM, "MainMenu")], "m"),
        ])], order=21, oid="completePanel", active=False)
    return [pause, complete]


def ghost_car():
    see = [0.6, 0.85, 1.0, 0.35]
    return {"name": "GhostCar", "id": "ghostCar", "active": False, "children": [
        mesh("Body", [0, 0.75, 0], [1.9, 0.55, 4.2], see),
        mesh("Cabin", [0, 1.25, -0.3], [1.6, 0.5, 2.0], see)]}


def stunt_scene():
    courses = [course(i, *row) for i, row in enumerate(COURSES)]
    manager = {"type": "GameManagerStunt", "PlayerCars": ["@StuntCar"], "TruckSelectionCounter": 0,
               "LevelComplete": "#completePanel", "Pause": "#pausePanel", "SignalImage": "#signal",
               "CurrentLevlScriptData_Array": ["#course%d/LevelDataScriptNew" % i for i in range(len(courses))],
               "VehicleCamera": "#vehicleCamera", "Ghost": "#gm/StuntGhost"}
    objects = [
        {"name": "GameManager", "id": "gm",
         "components": [manager, {"type": "StuntGhost", "GhostCar": "#ghostCar", "ReplayBadge": "#replayBadge"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.1}]},
        {"name": "Sky", "components": [{"type": "RenderSettings", "fog": True, "fogStartDistance": 150,
                                         "fogEndDistance": 600}]},
        {"name": "VehicleCamera", "id": "vehicleCamera", "tag": "MainCamera", "position": [0, 4, -8],
         "components": [{"type": "Camera", "fieldOfView": 62, "farClipPlane": 900}, {"type": "AudioListener"},
                        {"type": "VehicleCamera", "distance": 9, "height": 3.6, "lookAtHeight": 1.2,
                         "thirdPersonDistance": 16, "thirdPersonHeight": 7}]},
        ghost_car(),
        group("Courses", courses),
        hud(),
    ] + screens()
    return {"objects": objects}


def main():
    write("assets/scenes/StuntLevels.scene.json", stunt_scene())
    write("assets/templates/StuntCar.template.json", stunt_car())
    write("assets/templates/ShatteredBox.template.json", shattered_box())
    print("wrote assets/scenes/StuntLevels.scene.json and the stunt templates")


if __name__ == "__main__":
    main()
