"""Shared pieces of the forklift asset generator (make_forklift_assets.py): the
joystick forklift template with its fork controls, the pallets, the lorry, the
delivery bays and stop markers, and the moving platform with its raised floor.

The forklift's numbers (limits, rates, arm spacing) are the LifterController's
scene settings; the pallets' openings are cut to them."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "missions"))

from mission_assets_kit import *  # noqa: F401,F403,E402
from mission_assets_kit import write_json  # noqa: E402
from mission_assets_vehicles import wheel  # noqa: E402

MADE_BY = "game/machinery/make_forklift_assets.py"

YELLOW = [0.95, 0.75, 0.1, 1]
WOOD = [0.72, 0.55, 0.33, 1]
CRATE = [0.55, 0.38, 0.2, 1]
FORK_GREEN = [0.2, 0.85, 0.3, 1]
MARKER = [0.15, 0.8, 0.95, 0.55]


def write_forklift(rel, doc):
    write_json(rel, doc, MADE_BY)


# ---- the joystick forklift ---------------------------------------------------------------

# The carriage's local Y runs from MIN_Y to MAX_Y (the lifter's limits); the
# arms hang ARM_DROP below the carriage's origin, so at MIN_Y their middles are
# ARM_LOW above the ground with the forklift standing on level ground.
MIN_Y, MAX_Y = 1.487, 3.47
ARM_LOW = 0.03
ROOT_HEIGHT = 0.0           # the forklift's origin above the ground at rest (measured)
ARM_DROP = MIN_Y - ARM_LOW + ROOT_HEIGHT
ARM_X = 0.25                # each arm's distance from the middle, at the start
ARM_SIZE = [0.1, 0.06, 1.2]
CARRIAGE_Z = 1.0            # the carriage's back plate, ahead of the body
ARM_Z = CARRIAGE_Z + 0.62   # middle of the arms
FORK = {
    "upDownRate": 0.6, "maxUpLimit": MAX_Y, "maxUpLimit1": 2.8, "minDownLimit": MIN_Y,
    "maxExpandLimit": 0.45, "minContractLimit": 0.2, "expandCounterAdd": 0.004, "inwardCounterAdd": 0.004,
    "raycastLength": 1.8,
}


def fork_controls():
    """The fork joystick with its key hints and the fork-camera button, left of
    the pedals and above the speed display."""
    lift = "#forklift/LifterController"
    hint = lambda name, r, text: label(name, r, text, 30, WHITE, True)
    return canvas("ForkControls", [
        ui("ForkPad", at([1, 0], -760, 430, 330, 330), [{"type": "Image", "color": [0.06, 0.09, 0.14, 0.55]}], [
            ui("ForkJoystick", rect([0.12, 0.12], [0.88, 0.88], [0, 0], [0, 0]),
               [{"type": "Joystick", "horizontalAxis": "HorizontalFork", "verticalAxis": "VerticalFork",
                 "color": [1, 1, 1, 0.3], "handleColor": [0.98, 0.7, 0.15, 0.95]}], oid="forkJoystick"),
            hint("HintUp", rect([0, 0.86], [1, 1], [0, 0], [0, 0]), "I  LIFT"),
            hint("HintDown", rect([0, 0], [1, 0.14], [0, 0], [0, 0]), "K  LOWER"),
            hint("HintWide", rect([-0.45, 0.4], [0.1, 0.6], [0, 0], [0, 0]), "J WIDE"),
            hint("HintNarrow", rect([0.9, 0.4], [1.45, 0.6], [0, 0], [0, 0]), "L NARROW"),
        ]),
        label("ForkTitle", at([1, 0], -760, 625, 330, 50), "FORKS", 34, AMBER, True),
        button("ForkCamBtn", at([1, 0], -760, 700, 330, 80), "V  FORK CAM", key="v", size=32,
               click=[call(lift, "ForkCamClick")]),
    ], order=1)


def forklift_template():
    """The player's forklift: rear-wheel steering, the carriage with two arms
    that are solid parts of its body, the pick-up volume over the arms, the
    fork camera and the fork motor. The rear wheels steer, so their angles
    are negative: steering right turns the forklift right."""
    arm_y = -ARM_DROP
    def arm(name, x, ray, blade):
        return {"name": name, "id": name, "position": [x, arm_y, ARM_Z - CARRIAGE_Z],
                "components": [{"type": "BoxCollider", "size": ARM_SIZE, "friction": 0.9}],
                "children": [mesh("Blade", [0, 0, 0], ARM_SIZE, STEEL, oid=blade),
                             {"name": "RayOrigin", "id": ray, "position": [0, 0, ARM_SIZE[2] / 2]}]}
    carriage = {"name": "Fork", "id": "carriage", "position": [0, MIN_Y, CARRIAGE_Z], "children": [
        mesh("BackPlate", [0, arm_y + 0.55, 0], [1.1, 1.0, 0.08], DARK,
             extra=[{"type": "BoxCollider"}]),
        arm("ForkLeftArm", -ARM_X, "ray1", "blade1"),
        arm("ForkRightArm", ARM_X, "ray2", "blade2"),
        # The close-up of the forks rides on the carriage, over the back plate.
        {"name": "ForkCamera", "id": "forkCam", "active": False, "position": [0, arm_y + 1.25, 0.05],
         "rotation": [22, 0, 0], "components": [{"type": "Camera", "fieldOfView": 62, "depth": 5, "farClipPlane": 600}]},
        # Anything lying across the arms is seen here (the lifter checks it really rests on both).
        {"name": "ForkReach", "position": [0, arm_y + ARM_SIZE[1] / 2 + 0.06, ARM_Z - CARRIAGE_Z],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 0.12, 1.15]}]},
    ]}
    lifter = dict(FORK, **{
        "type": "LifterController", "fork": "#carriage", "forkLeftArm": "#ForkLeftArm", "forkRightArm": "#ForkRightArm",
        "ray1Pos": "#ray1", "ray2Pos": "#ray2", "fork1": "#blade1/MeshRenderer", "fork2": "#blade2/MeshRenderer",
        "BodyMat": STEEL, "greemMat": FORK_GREEN, "Forkcamera": "#forkCam", "forkSound": "#forkMotor/AudioSource"})
    return forklift_body("Forklift", "forklift", carriage, [
        {"type": "GameControllers", "InnerCamView": "#cabView"}, lifter], [
        {"name": "ForkMotor", "id": "forkMotor",
         "components": [{"type": "AudioSource", "clip": "engine_loop", "loop": True, "pitch": 1.9, "volume": 0.3}]},
        fork_controls()])


def forklift_body(name, oid, carriage, components, children, pos=None, tag="PlayerTruck"):
    """A forklift's body, wheels and drive round a given carriage: the joystick
    forklift and the accident level's animated one drive alike."""
    o = {
        "name": name, "id": oid, "tag": tag,
        "components": [
            {"type": "Rigidbody", "mass": 2600, "angularDrag": 0.8, "centerOfMass": [0, 0.45, -0.55]},
            {"type": "BoxCollider", "size": [1.25, 1.0, 2.2], "center": [0, 0.95, -0.45]},
            {"type": "AudioSource", "clip": "engine_loop", "loop": True, "volume": 0.5},
            {"type": "VehicleController", "maxMotorTorque": 700, "maxBrakeTorque": 5000, "handbrakeTorque": 5000,
             "engineBraking": 900, "maxSteerAngle": -40, "highSpeedSteerAngle": -30, "steerSpeed": 120,
             "maxSpeed": 12, "maxReverseSpeed": 9, "gearCount": 2,
             "steerWheels": ["#WheelRL/WheelCollider", "#WheelRR/WheelCollider"],
             "driveWheels": ["#WheelFL/WheelCollider", "#WheelFR/WheelCollider"]},
        ] + list(components),
        "children": [
            mesh("Body", [0, 0.95, -0.5], [1.25, 0.9, 2.0], YELLOW),
            mesh("Counterweight", [0, 0.9, -1.45], [1.25, 0.8, 0.3], DARK),
            mesh("Seat", [0, 1.55, -0.55], [0.5, 0.3, 0.5], DARK),
            mesh("PostFL", [-0.55, 1.85, 0.35], [0.07, 1.3, 0.07], DARK),
            mesh("PostFR", [0.55, 1.85, 0.35], [0.07, 1.3, 0.07], DARK),
            mesh("PostRL", [-0.55, 1.85, -1.15], [0.07, 1.3, 0.07], DARK),
            mesh("PostRR", [0.55, 1.85, -1.15], [0.07, 1.3, 0.07], DARK),
            mesh("Roof", [0, 2.5, -0.4], [1.2, 0.07, 1.6], DARK),
            mesh("MastL", [-0.45, 1.55, 0.88], [0.09, 2.6, 0.12], DARK),
            mesh("MastR", [0.45, 1.55, 0.88], [0.09, 2.6, 0.12], DARK),
            mesh("MastTop", [0, 2.82, 0.88], [1.0, 0.08, 0.12], DARK),
            carriage,
            wheel("WheelFL", [-0.55, 0.4, 0.45], 0.33, 0.28, suspension=0.15, spring=90000, damper=9000, grip=1.6),
            wheel("WheelFR", [0.55, 0.4, 0.45], 0.33, 0.28, suspension=0.15, spring=90000, damper=9000, grip=1.6),
            wheel("WheelRL", [-0.5, 0.35, -1.15], 0.28, 0.24, suspension=0.15, spring=90000, damper=9000, grip=1.6),
            wheel("WheelRR", [0.5, 0.35, -1.15], 0.28, 0.24, suspension=0.15, spring=90000, damper=9000, grip=1.6),
            {"name": "CabView", "id": "cabView", "position": [0, 2.0, -0.5]},
        ] + list(children),
    }
    if pos:
        o["position"] = pos
    return o


# ---- props ---------------------------------------------------------------------------------

RUNNER = 0.17               # the openings' height under the deck
DECK = 0.05


def pallet(name, oid, pos, yaw=0, wide=False, active=True, dummy=False, crate=0.25, color=CRATE):
    """A pallet with its crate, origin at its bottom. Runners along z leave two
    openings for the arms; a "Glow" mark in each tells the arms they are lined
    up. A wide pallet's openings sit further out: the arms must be spread. A
    dummy is the delivered copy: static, no openings marked."""
    outer, inner = (0.72, 0.34) if wide else (0.52, 0.06)
    gap = (outer + inner) / 2           # middle of each opening
    width = 2 * outer + 0.16
    middle = 2 * inner if wide else 0.12
    parts = [
        {"name": "RunnerL", "tag": None if dummy else "PickableObj", "position": [-outer, RUNNER / 2, 0],
         "components": [{"type": "BoxCollider", "size": [0.16, RUNNER, 1.2]}],
         "children": [mesh("Wood", [0, 0, 0], [0.16, RUNNER, 1.2], WOOD)]},
        {"name": "RunnerR", "tag": None if dummy else "PickableObj", "position": [outer, RUNNER / 2, 0],
         "components": [{"type": "BoxCollider", "size": [0.16, RUNNER, 1.2]}],
         "children": [mesh("Wood", [0, 0, 0], [0.16, RUNNER, 1.2], WOOD)]},
        {"name": "RunnerM", "tag": None if dummy else "PickableObj", "position": [0, RUNNER / 2, 0],
         "components": [{"type": "BoxCollider", "size": [middle, RUNNER, 1.2]}],
         "children": [mesh("Wood", [0, 0, 0], [middle, RUNNER, 1.2], WOOD)]},
        mesh("Deck", [0, RUNNER + DECK / 2, 0], [width, DECK, 1.2], WOOD),
        mesh("Crate", [0, RUNNER + DECK + crate / 2, 0], [width - 0.1, crate, 1.1], color),
    ]
    for p in parts:
        if p.get("tag") is None:
            p.pop("tag", None)
    if dummy:
        # Forks lowered onto a set-down load stop on it, as on the lorry's bed.
        parts.append(volume("Top", "truckloadingBody", [0, RUNNER + DECK + crate, 0], [width - 0.3, 0.06, 1.0]))
    else:
        parts += [{"name": "Glow%s" % s, "tag": "Glow", "position": [sx * gap, RUNNER / 2, 0],
                   "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.2, 0.09, 0.4]}]}
                  for s, sx in (("L", -1), ("R", 1))]
    comps = [{"type": "BoxCollider", "size": [width, DECK + crate, 1.15], "center": [0, RUNNER + (DECK + crate) / 2, 0]}]
    o = {"name": name, "id": oid, "position": pos, "rotation": [0, yaw, 0], "components": comps, "children": parts}
    if not dummy:
        o["tag"] = "PickableObj"
        comps.insert(0, {"type": "Rigidbody", "mass": 140, "angularDrag": 0.5})
    if not active:
        o["active"] = False
    return o


def marker(name, oid, pos, size, children=(), yaw=0):
    """A stop marker: a glowing frame on the ground and the volumes that belong to the stop (off until its load is picked)."""
    w, d = size
    ring = [mesh("Edge%d" % i, p, s, MARKER) for i, (p, s) in enumerate([
        ([0, 0.03, d / 2], [w, 0.04, 0.15]), ([0, 0.03, -d / 2], [w, 0.04, 0.15]),
        ([w / 2, 0.03, 0], [0.15, 0.04, d]), ([-w / 2, 0.03, 0], [0.15, 0.04, d])])]
    ring.append(mesh("Beacon", [0, 3.2, 0], [0.5, 0.5, 0.5], [0.15, 0.8, 0.95, 0.9], "Sphere"))
    return {"name": name, "id": oid, "position": pos, "rotation": [0, yaw, 0], "active": False,
            "children": ring + list(children)}


def volume(name, tag, center, size, oid=None):
    o = {"name": name, "tag": tag, "position": center,
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": size}]}
    if oid:
        o["id"] = oid
    return o


def lorry(name, pos, bed_top=0.8, length=7.0, yaw=0, color=(0.2, 0.35, 0.75, 1)):
    """A flat lorry along its local z, cab at +z; the bed is solid and a
    "truckloadingBody" layer on it stops forks lowered onto it."""
    half = length / 2
    return group(name, [
        solid("Bed", [0, bed_top - 0.1, 0], [2.4, 0.2, length], [0.35, 0.35, 0.38, 1]),
        solid("Chassis", [0, bed_top - 0.45, 0.8], [1.2, 0.5, length + 1.6], DARK),
        solid("Cab", [0, 1.5, half + 1.3], [2.4, 2.2, 1.8], list(color)),
        mesh("Windscreen", [0, 1.9, half + 2.21], [2.1, 0.8, 0.04], GLASS),
        solid("Headboard", [0, bed_top + 0.6, half + 0.15], [2.4, 1.2, 0.1], DARK),
        mesh("WheelF", [0, 0.45, half + 1.1], [0.9, 2.4, 0.9], TYRE, "Cylinder", [0, 0, 90]),
        mesh("WheelR1", [0, 0.45, -half + 1.4], [0.9, 2.4, 0.9], TYRE, "Cylinder", [0, 0, 90]),
        mesh("WheelR2", [0, 0.45, -half + 2.5], [0.9, 2.4, 0.9], TYRE, "Cylinder", [0, 0, 90]),
        volume("LoadingBody", "truckloadingBody", [0, bed_top, 0], [2.2, 0.06, length]),
    ], pos=pos, components=None) | {"rotation": [0, yaw, 0]}


def platform(name, oid, pos, rise, size=(3.2, 4.2)):
    """The moving platform: a kinematic deck that carries a stopped vehicle up by `rise`."""
    w, d = size
    return {"name": name, "id": oid, "position": pos,
            "components": [{"type": "Rigidbody", "mass": 5000, "useGravity": False, "isKinematic": True},
                           {"type": "BoxCollider", "size": [w, 0.1, d], "center": [0, 0.05, 0]},
                           {"type": "ElevatorController", "point1": "#" + oid + "Low", "point2": "#" + oid + "High",
                            "up": True, "movingSpeed": 1.0, "rotationSpeed": 30, "colliders": ["#" + oid + "Board"]}],
            "children": [
                mesh("Deck", [0, 0.05, 0], [w, 0.1, d], [0.5, 0.52, 0.55, 1]),
                mesh("StripeL", [-w / 2 + 0.1, 0.11, 0], [0.12, 0.02, d], AMBER),
                mesh("StripeR", [w / 2 - 0.1, 0.11, 0], [0.12, 0.02, d], AMBER),
                {"name": "Boarding", "id": oid + "Board", "tag": "platform", "position": [0, 1.0, 0],
                 "components": [{"type": "BoxCollider", "isTrigger": True, "size": [w - 0.6, 1.6, d - 1.4]},
                                {"type": "ElevatorBoarding"}]},
            ]}


def platform_points(oid, pos, rise):
    """The platform's two end poses, beside it in the scene."""
    x, y, z = pos
    return [{"name": oid + "Low", "id": oid + "Low", "position": [x, y, z]},
            {"name": oid + "High", "id": oid + "High", "position": [x, y + rise, z]}]


def raised_floor(pos, rise, size):
    """The floor the moving platform (at `pos`, deck `size`) lifts onto: a
    solid block `rise` high beyond the platform's far end, and the lift's
    frame and the floor's rails (the parts beside the block, in that order)."""
    px, py, pz = pos
    w, d = size
    far = pz + d / 2
    block = solid("UpperFloor", [0, rise / 2 + 0.05, far + 5], [14, rise + 0.1, 10], [0.6, 0.58, 0.55, 1])
    frame = [mesh("LiftFrameL", [px - w / 2 - 0.25, (rise + 2) / 2, pz], [0.2, rise + 2, 0.2], AMBER),
             mesh("LiftFrameR", [px + w / 2 + 0.25, (rise + 2) / 2, pz], [0.2, rise + 2, 0.2], AMBER),
             mesh("RailL", [-3.5, rise + 0.6, far + 5], [0.1, 1.0, 10], DARK),
             mesh("RailR", [3.5, rise + 0.6, far + 5], [0.1, 1.0, 10], DARK)]
    return block, frame
