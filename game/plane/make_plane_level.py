#!/usr/bin/env python3
"""Writes the plane-flight level, the flight in to the airport:

    python3 game/plane/make_plane_level.py

    assets/scenes/FlightLevel.scene.json   the valley, its rocks, the chain of flight
                                           points, the cargo plane with its flight
                                           panel, and the airport with the landing
                                           cutscene

The plane starts at the valley's mouth flying north (+z). The points stand on
the route COURSE gives, one lit at a time; each rock pillar stands where the
straight line between two points would run, so the route bends round it. The
runway lies past the valley's end; the landing cutscene brings a copy of the
plane down onto it while the flown plane is hidden."""
import math

from scenegen import (AMBER, DARK, DIM, GLASS, STEEL, WHITE, at, button, call, canvas, fill, group, label, mesh,
                      panel, rect, ui, write_json)

MADE_BY = "game/plane/make_plane_level.py"
SCENE = "assets/scenes/FlightLevel.scene.json"

ROCK = [0.45, 0.38, 0.32, 1]
ROCK_DARK = [0.34, 0.29, 0.25, 1]
SCREE = [0.52, 0.47, 0.38, 1]
GRASS = [0.36, 0.52, 0.27, 1]
ASPHALT = [0.22, 0.22, 0.24, 1]
HULL = [0.82, 0.84, 0.86, 1]
STRIPE = [0.15, 0.3, 0.6, 1]
GOLD = [1.0, 0.82, 0.2, 1]

START = [0, 30, 0]             # the plane's start, heading +z
SPEED = 24                     # m/s
VALLEY_END = 980               # z where the valley's walls stop
VALLEY_HALF = 75               # m from the middle to each wall's face
RUNWAY_Z = 1080                # the runway's threshold
RUNWAY_LENGTH = 420
POINT_SIZE = [16, 16, 3]       # the trigger volume of a flight point
POINT_RADIUS = 8               # the hoop drawn round it

# The flight points, in order (centre x, y, z): along the valley, left round
# the first pillar, up over the ridge and down, right round the second pillar,
# down under the bridge and up, left round the third pillar.
COURSE = [
    [0, 30, 70],
    [-45, 30, 215],
    [-45, 46, 305],
    [-45, 30, 390],
    [13.5, 30, 550],
    [13.5, 18, 625],
    [13.5, 30, 705],
    [-26, 30, 850],
]
# Rock pillars (x, z, radius, height), each where the straight line from one
# point to the next would run.
PILLARS = [
    [0, 215, 10, 95],
    [-45, 540, 10, 95],
    [13.5, 830, 10, 95],
]
# Rocks across the whole valley: (name, z, thickness, bottom, top); the ridge
# is flown over, the bridge under.
SPANS = [
    ("Ridge", 305, 16, 0, 36),
    ("Bridge", 642, 12, 25, 42),
]


def r3(v):
    return [round(float(x), 3) for x in v]


def plane_model(oid, active=True, extra=()):
    """The cargo plane: fuselage, high wings with four engines, the tail (and
    what else flies with the model: the flown plane's star trails)."""
    parts = [
        mesh("Fuselage", [0, 0, 0], [3.2, 3.2, 17], HULL),
        mesh("Nose", [0, -0.2, 9.2], [2.8, 2.6, 2.2], HULL),
        mesh("Cockpit", [0, 0.9, 9.6], [2.4, 0.9, 1.4], GLASS),
        mesh("Stripe", [0, -0.4, 0], [3.25, 0.5, 16], STRIPE),
        mesh("Wing", [0, 1.5, 1.0], [24, 0.45, 3.6], HULL),
        mesh("TailFin", [0, 3.2, -7.5], [0.4, 4.2, 3.0], HULL),
        mesh("TailMark", [0, 4.2, -7.6], [0.45, 1.2, 2.2], STRIPE),
        mesh("Stabiliser", [0, 1.6, -7.8], [9, 0.35, 2.2], HULL),
    ] + [mesh("Engine%d" % i, [x, 0.9, 2.4], [1.3, 1.3, 2.8], STEEL, "Cylinder", [90, 0, 0])
         for i, x in enumerate((-8.5, -4.5, 4.5, 8.5))]
    return group("Model", parts + list(extra), oid=oid, active=active)


def hoop(radius, segments=12):
    """A ring of glowing blocks facing the plane's way, open in the middle."""
    out = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        out.append(mesh("Ring%d" % i, r3([radius * math.cos(a), radius * math.sin(a), 0]),
                        [1.0, 2 * radius * math.sin(math.pi / segments) + 0.4, 0.8], GOLD,
                        rot=[0, 0, round(math.degrees(a), 2)]))
    out.append(mesh("Shine", [0, 0, 0], [1.8, 1.8, 1.8], [1, 0.95, 0.6, 1], "Sphere"))
    return out


def points():
    """One flight point a place of COURSE; only the first is on at the start."""
    pts = []
    for i, p in enumerate(COURSE):
        pt = {"name": "PlanePt", "id": "pt%d" % (i + 1), "active": i == 0,
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": POINT_SIZE}],
              "children": hoop(POINT_RADIUS)}
        pts.append({"name": "Pt%d" % (i + 1), "position": p, "children": [pt]})
    return group("Points", pts, oid="points")


def rock(name, pos, size, color=ROCK, rot=None):
    o = mesh(name, r3(pos), r3(size), color, rot=rot, tag="Rocks")
    o["components"].append({"type": "BoxCollider"})
    return o


def rocks():
    """The valley's walls (broken ridges of blocks) and the pillars in the way."""
    walls = []
    for side in (-1, 1):
        for i, z in enumerate(range(-60, VALLEY_END, 60)):
            h = 70 + 25 * ((i * 7 + (3 if side > 0 else 0)) % 5) / 4
            walls.append(rock("Wall%s%d" % ("L" if side < 0 else "R", i),
                              [side * (VALLEY_HALF + 20), h / 2, z + 30], [40, h, 64],
                              ROCK if i % 2 else ROCK_DARK, rot=[0, 7 * side * ((i % 3) - 1), 0]))
    pillars = [rock("Pillar%d" % (i + 1), [x, h / 2, z], [2 * r, h, 2 * r], ROCK_DARK if i % 2 else ROCK,
                    rot=[0, 20 * i, 0]) for i, (x, z, r, h) in enumerate(PILLARS)]
    spans = [rock(name, [0, (bottom + top) / 2, z], [2 * VALLEY_HALF + 30, top - bottom, thick], ROCK_DARK)
             for name, z, thick, bottom, top in SPANS]
    return group("Rocks", walls + pillars + spans, oid="rocks")


def ground():
    """The valley floor (scree: touching it is a crash, like a rock) and the
    airport's grass and runway past the valley's end."""
    mid = VALLEY_END / 2
    return group("Ground", [
        rock("ValleyFloor", [0, -0.5, mid - 60], [2 * VALLEY_HALF + 80, 1, VALLEY_END + 120], SCREE),
        rock("Airfield", [0, -0.5, RUNWAY_Z + RUNWAY_LENGTH / 2 - 40], [600, 1, RUNWAY_LENGTH + 400], GRASS),
        mesh("Runway", [0, 0.02, RUNWAY_Z + RUNWAY_LENGTH / 2], [32, 0.04, RUNWAY_LENGTH], ASPHALT),
    ] + [mesh("Centre%d" % i, [0, 0.05, RUNWAY_Z + 20 + 30 * i], [0.8, 0.02, 12], WHITE) for i in range(13)] + [
        mesh("Threshold%d" % i, [-12 + 3 * i, 0.05, RUNWAY_Z + 6], [1.6, 0.02, 10], WHITE) for i in range(9)] + [
        mesh("Terminal", [60, 7, RUNWAY_Z + 200], [30, 14, 90], [0.75, 0.72, 0.66, 1]),
        mesh("TerminalGlass", [44.9, 9, RUNWAY_Z + 200], [0.2, 5, 80], GLASS),
        mesh("Tower", [55, 15, RUNWAY_Z + 110], [6, 30, 6], [0.8, 0.78, 0.72, 1]),
        mesh("TowerCab", [55, 31.5, RUNWAY_Z + 110], [9, 3, 9], GLASS),
        mesh("Hangar", [-65, 9, RUNWAY_Z + 260], [40, 18, 50], [0.55, 0.58, 0.6, 1]),
    ])


def stars(name, oid, color, active):
    """A trail of stars off both wing tips, clear of the chase camera's line."""
    c = list(color)
    def tip(side, x, seed):
        return {"name": side, "position": [x, 1.5, 0.5],
                "components": [{"type": "ParticleBurst", "rate": 24, "lifetime": 0.5, "speed": 2, "spread": 60,
                                "buoyancy": 0, "startSize": 0.09, "endSize": 0.01, "startColor": c,
                                "endColor": c[:3] + [0], "seed": seed}]}
    return {"name": name, "id": oid, "active": active, "children": [tip("LeftTip", -12, 7), tip("RightTip", 12, 11)]}


def plane():
    fire = {"name": "FireExplosion", "id": "fireExplosion", "active": False,
            "components": [{"type": "ParticleBurst", "rate": 140, "lifetime": 1.2, "speed": 9, "spread": 80,
                            "buoyancy": 4, "startSize": 3.5, "endSize": 1.0, "maxParticles": 160,
                            "startColor": [1, 0.75, 0.2, 1], "endColor": [0.8, 0.15, 0.05, 0], "seed": 3}],
            "children": [{"name": "Explosion", "id": "explosion",
                          "components": [{"type": "ParticleBurst", "rate": 60, "lifetime": 2.2, "speed": 4,
                                          "spread": 90, "buoyancy": 5, "startSize": 3, "endSize": 6,
                                          "startColor": [0.3, 0.3, 0.3, 0.9], "endColor": [0.2, 0.2, 0.2, 0],
                                          "seed": 5}]}]}
    script = {"type": "PlaneController_CustomScript",
              "FireExplosion": "#fireExplosion", "Explosion": "#explosion", "StarPrtcl": "#starPrtcl",
              "StarPrtcl2": "#starPrtcl2", "BlackScreen": "#blackScreen", "Rocks": "#rocks",
              "LandingAnimationTimeLine": "#landing", "PlaneUI": "#planeUI",
              "PlanePts": ["#pt%d" % (i + 1) for i in range(len(COURSE))]}
    flight = {"type": "PlaneFlight", "speed": SPEED, "controls": "#planeUI", "cameraDistance": 22, "cameraHeight": 7, "chaseCamera": "#planeCamera/Transform",
              "climbBtn": "#climbBtn/Button", "diveBtn": "#diveBtn/Button", "leftBtn": "#leftBtn/Button",
              "rightBtn": "#rightBtn/Button"}
    return {"name": "CargoPlane", "id": "plane", "position": START,
            "components": [{"type": "Rigidbody", "mass": 20000, "useGravity": False, "angularDrag": 2},
                           {"type": "BoxCollider", "size": [16, 3.2, 15], "center": [0, 0.4, 1]},
                           flight, script],
            "children": [plane_model("planeModel", extra=[stars("StarPrtcl", "starPrtcl", [1, 0.85, 0.3, 1], True),
                                                          stars("StarPrtcl2", "starPrtcl2", [0.45, 0.85, 1, 1], False)]),
                         fire]}


def camera():
    return {"name": "PlaneCamera", "id": "planeCamera", "position": r3([START[0], START[1] + 5, START[2] - 16]),
            "components": [{"type": "Camera", "fieldOfView": 62, "farClipPlane": 1600, "depth": 2},
                           {"type": "AudioListener"}]}


def flight_panel():
    """The flight controls: turn on the left, climb and dive on the right."""
    def held(name, oid, r, caption):
        return button(name, r, caption, oid=oid, size=38, color=[0.98, 0.7, 0.15, 0.9])
    return canvas("PlaneUI", [
        held("LeftBtn", "leftBtn", at([0, 0], 190, 200, 240, 200), "LEFT\nA"),
        held("RightBtn", "rightBtn", at([0, 0], 460, 200, 240, 200), "RIGHT\nD"),
        held("ClimbBtn", "climbBtn", at([1, 0], -190, 330, 240, 180), "CLIMB\nW"),
        held("DiveBtn", "diveBtn", at([1, 0], -190, 130, 240, 180), "DIVE\nS"),
        panel("Hint", at([0.5, 0], 135, 80, 940, 80), [  # between the turn and climb buttons
            label("Text", fill(), "Fly through the shining rings - keep clear of the rocks", 34, WHITE, True)],
              color=DIM),
    ], order=3, oid="planeUI")


def black_screen():
    return canvas("BlackScreen", [ui("Black", fill(), [{"type": "Image", "color": [0, 0, 0, 1]}])], order=20,
                  oid="blackScreen", active=False)


def look(from_p, to_p):
    """Euler angles (pitch down positive, heading) of a camera at from_p looking at to_p."""
    d = [t - f for t, f in zip(to_p, from_p)]
    heading = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
    return [pitch, heading, 0]


def landing():
    """The landing: the plane comes down the approach, touches down past the
    threshold and rolls out to a stop, watched from beside the runway."""
    seconds = 8
    # (time, position, nose-up degrees) of the landing plane
    path = [(0, [0, 42, RUNWAY_Z - 230]), (2.5, [0, 20, RUNWAY_Z - 90]), (4.6, [0, 2.0, RUNWAY_Z + 24]),
            (6.4, [0, 2.0, RUNWAY_Z + 110]), (7.6, [0, 2.0, RUNWAY_Z + 132])]
    nose = [6, 6, 4, 0, 0]
    eases = [0, 2, 0, 2, 0]
    cam = [40, 8, RUNWAY_Z + 70]
    plane_keys = {"target": "#landingPlane/Transform",
                  "position": [{"time": t, "value": r3(p), "ease": e} for (t, p), e in zip(path, eases)],
                  "rotation": [{"time": t, "value": [-n, 0, 0]} for (t, _), n in zip(path, nose)]}
    cam_keys = {"target": "#landingCamera/Transform",
                "position": [{"time": 0, "value": r3(cam)}],
                "rotation": [{"time": t, "value": r3(look(cam, [p[0], p[1] + 1, p[2]]))} for t, p in path]}
    player = {"type": "TimelinePlayer", "playOnAwake": True, "duration": seconds, "wrapMode": "Hold",
              "transformTracks": [plane_keys, cam_keys],
              # the flown plane and the last ring are out of sight while the copy lands
              "activationTracks": [{"target": t, "clips": [], "whenDone": "Inactive"}
                                   for t in ("#planeModel", "#points")]}
    return {"name": "LandingAnimationTimeLine", "id": "landing", "active": False, "components": [player],
            "children": [
                {"name": "LandingCamera", "id": "landingCamera", "position": r3(cam),
                 "rotation": r3(look(cam, path[0][1])),
                 "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 1600, "depth": 6}]},
                {"name": "LandingPlane", "id": "landingPlane", "position": r3(path[0][1]),
                 "children": [plane_model("landingModel")]},
                canvas("Caption", [panel("Panel", at([0.5, 0], 0, 110, 900, 100), [
                    label("Text", fill(), "Landing at the airport", 44, WHITE, True)], color=DIM)], order=4),
            ]}


def scene():
    data = {"type": "AdditivteLevelData", "vechileType": 1}  # the level flies its own plane: no vehicle spawned
    return {"objects": [
        {"name": "LevelData", "id": "levelData", "components": [data]},
        ground(), rocks(), points(), plane(), camera(), landing(), flight_panel(), black_screen(),
    ]}


def main():
    write_json(SCENE, scene(), MADE_BY, "The flight in: through the valley's points to the airport's runway.")
    print("wrote " + SCENE)


if __name__ == "__main__":
    main()
