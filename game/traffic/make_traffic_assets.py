#!/usr/bin/env python3
"""Writes the traffic car templates and the TrafficLoop fixture level.

    python3 game/traffic/make_traffic_assets.py

Outputs (all generated; edit this file and run it again instead):
    assets/templates/TrafficCar.template.json         kinematic traffic car
    assets/templates/TrafficCarWheeled.template.json  wheel-driven traffic car
    assets/scenes/TrafficLoop.scene.json              a road loop with a junction

A template instance in a scene cannot take values for its own components, so
the level spells its cars out from the same car descriptions as the
templates, each with its path and starting waypoint.
"""
import math
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import mesh, write_json  # noqa: E402

MADE_BY = "game/traffic/make_traffic_assets.py"

# ---- the looks -------------------------------------------------------------

TYRE = [0.08, 0.08, 0.09, 1]
HUB = [0.75, 0.75, 0.78, 1]
GLASS = [0.16, 0.2, 0.26, 1]
TAIL = [0.35, 0.04, 0.04, 1]
BRAKE = [1.0, 0.12, 0.1, 1]
LAMP = [0.8, 0.8, 0.75, 1]
FLASH = [1.0, 1.0, 0.72, 1]
WHEEL_RADIUS = 0.35
WHEEL_X, WHEEL_Z = 0.85, 1.35


def wheel_visual(name, pos, obj_id=None):
    """A wheel that shows its spin: a tyre across the car's x axis and a hub bar."""
    o = {"name": name, "position": pos, "children": [
        mesh("Tyre", [0, 0, 0], [2 * WHEEL_RADIUS, 0.13, 2 * WHEEL_RADIUS], TYRE, "Cylinder", [0, 0, 90]),
        mesh("Hub", [0, 0, 0], [0.28, 0.5, 0.12], HUB)]}
    if obj_id:
        o["id"] = obj_id
    return o


def lights(p, base_y):
    """Tail lamps, brake lights (off) and the headlight glow (off)."""
    def pair(name, y, z, scale, color, active=True):
        return {"name": name, "id": p + name, "active": active, "children": [
            mesh("Left", [-0.6, y, z], scale, color), mesh("Right", [0.6, y, z], scale, color)]}
    return [
        pair("TailLamps", base_y, -2.11, [0.4, 0.15, 0.04], TAIL),
        pair("BrakeLights", base_y, -2.13, [0.42, 0.17, 0.05], BRAKE, active=False),
        pair("Lamps", base_y - 0.05, 2.11, [0.4, 0.15, 0.04], LAMP),
        pair("Headlights", base_y - 0.05, 2.13, [0.45, 0.2, 0.05], FLASH, active=False),
    ]


def shell(color, body_y):
    return [mesh("Body", [0, body_y, 0], [1.8, 0.7, 4.2], color),
            mesh("Cabin", [0, body_y + 0.62, -0.3], [1.6, 0.55, 2.2], GLASS)]


WHEELS = [("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1)]


def kinematic_car(p, name, color, driver):
    """Moved by its driver: the root rides at axle height and its wheels only turn."""
    return {
        "name": name, "id": p + "car", "tag": "Traffic",
        "components": [
            {"type": "Rigidbody", "mass": 1200, "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [1.8, 1.3, 4.2], "center": [0, 0.45, 0]},
            {"type": "AudioSource", "clip": "horn", "playOnAwake": False},
            dict({"type": "AITraffic",
                  "carSpeed": 0.3, "damping": 3, "SensorOrigin": 2.2, "SensorHeight": 0.6,
                  "SensorLength": 6, "LeftAndRightSensorAngle": 1.7,
                  "Wheel": ["#%sWheel%s" % (p, w) for w, _, _ in WHEELS],
                  "PlayerTag": "Player", "AITrafficTag": "Traffic",
                  "Headlight": "#%sHeadlights" % p, "BreakLight": "#%sBrakeLights" % p}, **driver)],
        "children": shell(color, 0.25)
        + [wheel_visual("Wheel" + w, [sx * WHEEL_X, 0, sz * WHEEL_Z], p + "Wheel" + w) for w, sx, sz in WHEELS]
        + lights(p, 0.3),
    }


MOUNT_Y = 0.6  # wheel mounts above the root; the root sits on the road


def wheeled_car(p, name, color, member, driver):
    """Driven by its physics wheels: motor on the rear pair, steering on the front pair."""
    return {
        "name": name, "id": p + "car", "tag": "Traffic",
        "components": [
            {"type": "Rigidbody", "mass": 1200, "angularDrag": 0.5},
            {"type": "BoxCollider", "size": [1.8, 0.8, 4.2], "center": [0, 0.95, 0]},
            {"type": "AudioSource", "playOnAwake": False},
            dict({"type": member,
                  "maxSteer": 20, "distFrompath": 8, "maxTorque": 800, "topSpeed": 20,
                  "decellerationSpeed": 1500, "decellerationSpeed2": 400,
                  "sensorPlace": 0.9, "sensorLength": 5, "frontSensorstartpoint": 2.3,
                  "frontSensorSideDist": 0.8,
                  "wheelFL": "#%sWheelFL/WheelCollider" % p, "wheelFR": "#%sWheelFR/WheelCollider" % p,
                  "wheelRL": "#%sWheelRL/WheelCollider" % p, "wheelRR": "#%sWheelRR/WheelCollider" % p,
                  "centerOfmass": [0, 0.45, 0], "HornSound": "horn",
                  "HeadLightFlASH": "#%sHeadlights" % p}, **driver)],
        "children": shell(color, 0.95)
        + [{"name": "Wheel" + w, "id": p + "Wheel" + w, "position": [sx * WHEEL_X, MOUNT_Y, sz * WHEEL_Z],
            "components": [{"type": "WheelCollider", "radius": WHEEL_RADIUS, "suspensionDistance": 0.3,
                            "spring": 30000, "damper": 4000, "model": "#%sModel%s" % (p, w)}]}
           for w, sx, sz in WHEELS]
        + [wheel_visual("Model" + w, [sx * WHEEL_X, WHEEL_RADIUS, sz * WHEEL_Z], p + "Model" + w)
           for w, sx, sz in WHEELS]
        + lights(p, 0.95),
    }


# ---- the level ---------------------------------------------------------------

HALF_X, HALF_Z, CORNER = 70.0, 45.0, 25.0  # the loop
JUNCTION_CORNER = 15.0  # where the middle road leaves and joins the loop
ROAD = [0.22, 0.22, 0.24, 1]
ROAD_Y = 0.01


def arc(cx, cz, r, a0, a1, n):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cz + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(1, n)]


def line(a, b, spacing=10.0):
    n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) // spacing))
    return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n)]


def rounded_rect(x0, z0, x1, z1, c):
    """Clockwise seen from above: east along the north side, down the east side, west, up the west side."""
    pts = []
    pts += line((x0 + c, z1), (x1 - c, z1)) + [(x1 - c, z1)] + arc(x1 - c, z1 - c, c, 90, 0, 4)
    pts += line((x1, z1 - c), (x1, z0 + c)) + [(x1, z0 + c)] + arc(x1 - c, z0 + c, c, 0, -90, 4)
    pts += line((x1 - c, z0), (x0 + c, z0)) + [(x0 + c, z0)] + arc(x0 + c, z0 + c, c, -90, -180, 4)
    pts += line((x0, z0 + c), (x0, z1 - c)) + [(x0, z1 - c)] + arc(x0 + c, z1 - c, c, 180, 90, 4)
    return pts


def outer_loop(x=HALF_X, z=HALF_Z, c=CORNER):
    return rounded_rect(-x, -z, x, z, c)


def cross_loop(x=HALF_X, z=HALF_Z, c=CORNER, j=JUNCTION_CORNER):
    """The short way round: off the loop's south side, north up the middle road, and
    back onto the loop's north side, so it shares the loop's east half. Other
    levels pass their own loop's half sizes, corner and junction corner."""
    pts = line((0, -z + j), (0, z - j)) + [(0, z - j)] + arc(j, z - j, j, 180, 90, 4)
    pts += line((j, z), (x - c, z)) + [(x - c, z)] + arc(x - c, z - c, c, 90, 0, 4)
    pts += line((x, z - c), (x, -z + c)) + [(x, -z + c)] + arc(x - c, -z + c, c, 0, -90, 4)
    pts += line((x - c, -z), (j, -z)) + [(j, -z)] + arc(j, -z + j, j, -90, -180, 4)
    return pts


def path_object(name, obj_id, pts, color):
    return {"name": name, "id": obj_id,
            "components": [{"type": "PathScript", "RayColor": color}],
            "children": [{"name": "P%02d" % i, "position": [round(px, 3), 0, round(pz, 3)]}
                         for i, (px, pz) in enumerate(pts)]}


def road(name, a, b, width=8.0):
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az)
    heading = math.degrees(math.atan2(bx - ax, bz - az))
    return {"name": name, "position": [(ax + bx) / 2, ROAD_Y, (az + bz) / 2], "rotation": [0, heading, 0],
            "scale": [width, 0.02, length + 1],
            "components": [{"type": "MeshRenderer", "mesh": "Box", "color": ROAD, "castShadows": False}]}


def roads(name, pts):
    """One road piece from each waypoint to the next."""
    return [road("%s%02d" % (name, i), a, pts[(i + 1) % len(pts)]) for i, a in enumerate(pts)]


def placed(car, pts, index, height):
    """The car stands on waypoint `index`, facing the next one, and drives to it."""
    (ax, az), (bx, bz) = pts[index], pts[(index + 1) % len(pts)]
    car["position"] = [round(ax, 3), height, round(az, 3)]
    car["rotation"] = [0, round(math.degrees(math.atan2(bx - ax, bz - az)), 2), 0]
    return car


BODY_COLORS = [[0.8, 0.12, 0.1, 1], [0.1, 0.35, 0.8, 1], [0.95, 0.75, 0.1, 1], [0.2, 0.6, 0.25, 1],
               [0.85, 0.85, 0.88, 1], [0.45, 0.2, 0.6, 1], [0.9, 0.45, 0.1, 1], [0.1, 0.55, 0.6, 1]]


def level():
    outer, cross = outer_loop(), cross_loop()
    objects = [
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
        {"name": "Look", "components": [{"type": "RenderSettings"}]},
        {"name": "Camera", "tag": "MainCamera", "position": [0, 100, -115], "rotation": [42, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 55}]},
        {"name": "Ground", "position": [0, -0.5, 0], "scale": [220, 1, 160],
         "components": [{"type": "BoxCollider"},
                        {"type": "MeshRenderer", "mesh": "Box", "color": [0.36, 0.55, 0.3, 1]}]},
        {"name": "Roads", "children": roads("Loop", outer) + roads("Crossing", cross)},
        # Wheel-driven cars switch between torques 2000 and 500 as they pass these.
        {"name": "TorqueUp", "tag": "Increase", "position": [0, 1, -20],  # on the middle road
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [8, 2, 1]}]},
        {"name": "TorqueDown", "tag": "Increase", "position": [HALF_X, 1, 0],  # on the shared east side
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [8, 2, 1]}]},
        path_object("OuterLoop", "outer", outer, [1, 0.85, 0.1, 1]),
        path_object("CrossLoop", "cross", cross, [0.1, 0.9, 1, 1]),
    ]
    cars = []
    colors = iter(BODY_COLORS * 4)

    def kin(path_id, pts, index):
        p = "k%d_" % len(cars)
        driver = {"PathGroup": "#" + path_id, "currentPathObject": (index + 1) % len(pts)}
        cars.append(placed(kinematic_car(p, "Car%02d" % len(cars), next(colors), driver), pts, index, WHEEL_RADIUS))

    def wheeled(path_id, pts, index, member):
        p = "w%d_" % len(cars)
        driver = {"PathGroup": "#" + path_id, "currentPathobj": (index + 1) % len(pts)}
        cars.append(placed(wheeled_car(p, "Car%02d" % len(cars), next(colors), member, driver), pts, index, 0.0))

    n, m = len(outer), len(cross)
    for k in (0, 3, 6):
        kin("outer", outer, (k * n) // 9)
    for k in (1, 4, 7):
        wheeled("outer", outer, (k * n) // 9, "AICarScriptStraight")
    for k in (0, 2):
        kin("cross", cross, (k * m) // 4 + 1)
    for k in (1, 3):
        wheeled("cross", cross, (k * m) // 4 + 1, "AICarScriptLevel19")
    objects.append({"name": "Traffic", "children": cars})
    return {"objects": objects}


# ---- templates: a car ready to be given its path ----------------------------

def template_kinematic():
    car = kinematic_car("", "TrafficCar", BODY_COLORS[0], {})
    return car


def template_wheeled():
    return wheeled_car("", "TrafficCarWheeled", BODY_COLORS[1], "AICarScriptStraight", {})


def write(rel, data):
    write_json(rel, data, MADE_BY)
    print("wrote", rel)


if __name__ == "__main__":
    write("assets/templates/TrafficCar.template.json", template_kinematic())
    write("assets/templates/TrafficCarWheeled.template.json", template_wheeled())
    write("assets/scenes/TrafficLoop.scene.json", level())
