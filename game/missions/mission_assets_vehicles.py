"""The vehicle templates of the truck missions: four carrier trucks with their
trailers and the police car (the crane and the forklift are the machinery's:
game/machinery/make_crane_assets.py and make_forklift_assets.py)."""
from mission_assets_kit import *  # noqa: F401,F403


# ---- vehicles --------------------------------------------------------------------------

def trailer(color, length=8.5):
    """The car-carrier trailer: a lower deck, an upper deck on posts and the two car slots."""
    z0 = -length / 2 - 1.4
    return group("Trailer", [
        mesh("LowerDeck", [0, 1.15, z0], [2.5, 0.18, length], STEEL),
        mesh("UpperDeck", [0, 2.75, z0 + 0.6], [2.5, 0.14, length - 1.2], color),
        mesh("PostFL", [-1.15, 1.95, z0 + length / 2 - 0.4], [0.14, 1.6, 0.14], DARK),
        mesh("PostFR", [1.15, 1.95, z0 + length / 2 - 0.4], [0.14, 1.6, 0.14], DARK),
        mesh("PostRL", [-1.15, 1.95, z0 - length / 2 + 1.4], [0.14, 1.6, 0.14], DARK),
        mesh("PostRR", [1.15, 1.95, z0 - length / 2 + 1.4], [0.14, 1.6, 0.14], DARK),
        mesh("Ramp", [0, 0.75, z0 - length / 2 - 0.6], [2.3, 0.1, 1.4], STEEL, rot=[20, 0, 0]),
        # The trailer's car slots: the idle cars of a level stand here.
        {"name": "Slot1", "id": "slot1", "position": [0, 2.85, z0 + 1.8]},
        {"name": "Slot2", "id": "slot2", "position": [0, 1.25, z0 - 1.8]},
    ])


def crash_panel(keeper="#truck/RewindObjectsTimeKeeper", oid="crashPanel", controls_oid="rewindControls"):
    """What the truck shows when a crash is registered: once the crash counts,
    a slider runs back over the drive up to it and play goes on from there.
    A level with several driven vehicles gives each its own keeper and ids."""
    panel_op = "#%s/RewindPanel" % oid
    o = canvas("CrashPanel", [
        # a screen of its own: the display beneath takes no finger or key while it is up
        ui("Dim", fill(), [{"type": "Image", "color": [0, 0, 0, 0.35]}]),
        label("CrashText", at([0.5, 0.6], 0, 0, 1000, 140), "CRASHED!", 110, RED, True),
        # what was hit, written by the crash watcher (TruckCollision.CrashReasonText)
        label("CrashReason", at([0.5, 0.6], 0, -110, 1200, 80), "", 52, WHITE, True, oid=oid + "Reason"),
        panel("RewindControls", at([0.5, 0], 0, 260, 1300, 260), [
            label("RewindLabel", rect([0, 0.62], [1, 1], [0, 0], [0, -10]), "REWIND", 40, AMBER, True),
            ui("RewindSlider", rect([0.06, 0.4], [0.94, 0.6], [0, 0], [0, 0]),
               [{"type": "Slider", "minValue": 1, "maxValue": 499, "wholeNumbers": True,
                 "onValueChanged": [call(keeper, "Draging")]}]),
            button("PlayBtn", rect([0.12, 0.06], [0.47, 0.34], [0, 0], [0, 0]), "PLAY", key="return", color=GREEN,
                   click=[call(keeper, "RewindPlayClick"), call(panel_op, "Play")]),
            button("RestartBtn", rect([0.53, 0.06], [0.88, 0.34], [0, 0], [0, 0]), "RESTART", key="r",
                   click=[call(panel_op, "Restart")]),
        ], oid=controls_oid, active=False),
    ], order=20, oid=oid, active=False)
    o["components"].append({"type": "RewindPanel", "RewindControls": "#" + controls_oid})
    return o


# Four trucks that look and drive differently. The cab shape tells them apart:
# a flat cab-over, a long bonnet, a heavy three-axle, a light low cab.
TRUCKS = [
    {"name": "CarrierTruck1", "cab": [0.78, 0.1, 0.1, 1], "trailer": [0.85, 0.85, 0.88, 1], "mass": 9000,
     "bonnet": 0, "cabHeight": 2.4, "axles": 2, "grip": 1.3, "torque": 4500, "topSpeed": 80,
     "brake": 12000, "steer": 32, "gears": 8},
    {"name": "CarrierTruck2", "cab": [0.12, 0.32, 0.75, 1], "trailer": [0.8, 0.82, 0.9, 1], "mass": 10500,
     "bonnet": 1.6, "cabHeight": 2.3, "axles": 2, "grip": 1.35, "torque": 5500, "topSpeed": 90,
     "brake": 13000, "steer": 28, "gears": 10},
    {"name": "CarrierTruck3", "cab": [0.95, 0.72, 0.1, 1], "trailer": [0.3, 0.3, 0.33, 1], "mass": 14000,
     "bonnet": 0.8, "cabHeight": 2.7, "axles": 3, "grip": 1.5, "torque": 3000, "topSpeed": 70,
     "brake": 16000, "steer": 26, "gears": 12},
    {"name": "CarrierTruck4", "cab": [0.1, 0.6, 0.3, 1], "trailer": [0.92, 0.92, 0.92, 1], "mass": 7500,
     "bonnet": 0.4, "cabHeight": 2.0, "axles": 2, "grip": 1.25, "torque": 4200, "topSpeed": 105,
     "brake": 10000, "steer": 36, "gears": 6},
]


def truck(t):
    cab, bonnet, h = t["cab"], t["bonnet"], t["cabHeight"]
    front = 6.0                      # the bumper's z
    cab_z = front - bonnet - 1.1     # centre of the cab box
    parts = [
        mesh("Chassis", [0, 0.95, -1.5], [1.2, 0.35, 14.5], DARK),
        mesh("Cab", [0, 1.2 + h / 2, cab_z], [2.5, h, 2.2], cab),
        mesh("Windscreen", [0, 1.45 + h * 0.62, cab_z + 1.11], [2.2, h * 0.4, 0.05], GLASS),
        mesh("SideWindowL", [-1.26, 1.45 + h * 0.62, cab_z + 0.3], [0.05, h * 0.35, 1.2], GLASS),
        mesh("SideWindowR", [1.26, 1.45 + h * 0.62, cab_z + 0.3], [0.05, h * 0.35, 1.2], GLASS),
        mesh("Bumper", [0, 0.85, front], [2.5, 0.35, 0.25], STEEL),
        mesh("LampL", [-0.95, 1.05, front + 0.13], [0.35, 0.2, 0.05], LAMP),
        mesh("LampR", [0.95, 1.05, front + 0.13], [0.35, 0.2, 0.05], LAMP),
        mesh("Exhaust", [1.1, 1.2 + h, cab_z - 1.15], [0.18, 0.8, 0.18], STEEL, "Cylinder"),
    ]
    if bonnet > 0:
        parts.append(mesh("Bonnet", [0, 1.65, front - bonnet / 2 - 0.1], [2.3, 1.0, bonnet], cab))
    if t["axles"] == 3:
        parts.append(mesh("HeavyBumper", [0, 1.25, front + 0.05], [2.6, 0.3, 0.2], DARK))
    r = 0.55
    wheels = [wheel("WheelFL", [-1.15, 0.85, front - bonnet - 1.2], r, 0.45, grip=t["grip"]),
              wheel("WheelFR", [1.15, 0.85, front - bonnet - 1.2], r, 0.45, grip=t["grip"])]
    rear = [-6.5, -8.0] if t["axles"] == 3 else [-7.2]
    for i, z in enumerate(rear):
        wheels.append(wheel("WheelRL" + str(i), [-1.15, 0.85, z], r, 0.55, grip=t["grip"]))
        wheels.append(wheel("WheelRR" + str(i), [1.15, 0.85, z], r, 0.55, grip=t["grip"]))
    wheels.append(wheel("WheelML", [-1.15, 0.85, -1.0], r, 0.55, grip=t["grip"]))
    wheels.append(wheel("WheelMR", [1.15, 0.85, -1.0], r, 0.55, grip=t["grip"]))
    steer = ["#WheelFL/WheelCollider", "#WheelFR/WheelCollider"]
    driven = ["#WheelRL%d/WheelCollider" % i for i in range(len(rear))] + \
             ["#WheelRR%d/WheelCollider" % i for i in range(len(rear))]
    inner = {"name": "InnerCamera", "id": "innerCam", "active": False, "position": [-0.5, 1.2 + h * 0.7, cab_z + 0.6],
             "components": [{"type": "Camera", "fieldOfView": 70, "depth": 5}]}
    return {
        "name": t["name"], "id": "truck", "tag": "PlayerTruck",
        "components": [
            {"type": "Rigidbody", "mass": t["mass"], "angularDrag": 0.8, "centerOfMass": [0, 0.9, -1.0]},
            {"type": "BoxCollider", "size": [2.5, 1.6, 14.5], "center": [0, 1.8, -1.5]},
            {"type": "GameControllers", "TrailerCarSpawnpionts": ["#slot1", "#slot2"], "InnerCamView": "#innerCam"},
            {"type": "TruckCollision", "CrashText": "#crashPanel", "CrashReasonText": "#crashPanelReason/Text"},
            {"type": "RewindObjectsTimeKeeper"},
            {"type": "AudioSource", "clip": "engine_loop", "loop": True, "volume": 0.6},
            {"type": "VehicleController", "steerWheels": steer, "driveWheels": driven,
             "maxMotorTorque": t["torque"], "maxBrakeTorque": t["brake"], "handbrakeTorque": t["brake"],
             "engineBraking": 600, "maxSteerAngle": t["steer"], "highSpeedSteerAngle": 8, "steerSpeed": 45,
             "maxSpeed": t["topSpeed"], "maxReverseSpeed": 18, "gearCount": t["gears"]},
        ],
        "children": [group("Body", parts), trailer(t["trailer"]), group("Wheels", wheels), inner, crash_panel()],
    }


def police_car():
    return {
        "name": "PoliceCar", "id": "police", "tag": "Police",
        "components": [
            {"type": "Rigidbody", "mass": 1400, "angularDrag": 0.5, "centerOfMass": [0, 0.4, 0]},
            {"type": "BoxCollider", "size": [1.9, 1.1, 4.6], "center": [0, 0.95, 0]},
        ],
        "children": [
            mesh("Body", [0, 0.85, 0], [1.9, 0.6, 4.6], WHITE),
            mesh("Stripe", [0, 0.9, 0], [1.92, 0.2, 4.62], [0.1, 0.2, 0.6, 1]),
            mesh("Cabin", [0, 1.4, -0.2], [1.7, 0.55, 2.3], GLASS),
            mesh("LightRed", [-0.35, 1.75, -0.2], [0.6, 0.15, 0.3], RED),
            mesh("LightBlue", [0.35, 1.75, -0.2], [0.6, 0.15, 0.3], [0.15, 0.3, 0.95, 1]),
            wheel("WheelFL", [-0.85, 0.55, 1.4], 0.35, 0.25, spring=35000, damper=4500),
            wheel("WheelFR", [0.85, 0.55, 1.4], 0.35, 0.25, spring=35000, damper=4500),
            wheel("WheelRL", [-0.85, 0.55, -1.4], 0.35, 0.25, spring=35000, damper=4500),
            wheel("WheelRR", [0.85, 0.55, -1.4], 0.35, 0.25, spring=35000, damper=4500),
        ],
    }
