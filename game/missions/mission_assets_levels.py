"""The level scenes the level records name: a road to a finish bay, with
barriers, buildings, obstacles, guidance arrows, cars for the trailer and, in
one level, the opening cut-scene with its dialogue."""
from mission_assets_kit import *  # noqa: F401,F403


# ---- the level scenes ---------------------------------------------------------------------

GRASS = [0.32, 0.52, 0.25, 1]
ASPHALT = [0.22, 0.22, 0.24, 1]
LINE = [0.95, 0.95, 0.9, 1]
CONCRETE = [0.62, 0.6, 0.56, 1]
BUILDINGS = [[0.7, 0.62, 0.5, 1], [0.55, 0.6, 0.68, 1], [0.75, 0.72, 0.66, 1], [0.5, 0.45, 0.42, 1]]


def road(length, width, z0=-20):
    """A straight road along +z from z0 with centre dashes."""
    parts = [mesh("Asphalt", [0, 0.02, z0 + length / 2], [width, 0.04, length], ASPHALT)]
    z = z0 + 4
    i = 0
    while z < z0 + length - 4:
        parts.append(mesh("Dash%d" % i, [0, 0.05, z], [0.25, 0.02, 3], LINE))
        z += 9
        i += 1
    return group("Road", parts)


def walls(length, half_width, z0=-20):
    """Crash barriers on both sides of the road."""
    return group("Barriers", [
        solid("BarrierL", [-half_width, 0.6, z0 + length / 2], [0.5, 1.2, length], CONCRETE, tag="Wall"),
        solid("BarrierR", [half_width, 0.6, z0 + length / 2], [0.5, 1.2, length], CONCRETE, tag="Wall"),
    ])


def buildings(length, offset, seed):
    out = []
    z = 0
    i = seed
    while z < length:
        for side in (-1, 1):
            h = 8 + (i * 7) % 14
            w = 10 + (i * 3) % 8
            out.append(solid("Building%d" % len(out), [side * (offset + w / 2), h / 2, z], [w, h, 12],
                             BUILDINGS[i % len(BUILDINGS)]))
            i += 1
        z += 22
    return group("Buildings", out)


def arrows(zs):
    return group("Arrows", [mesh("Arrow%d" % i, [0, 0.4, z], [2.4, 0.5, 3], AMBER, "Wedge") for i, z in enumerate(zs)],
                 oid="arrows", active=False)


def destination(z, name="Destination"):
    """The finish: a marked bay whose trigger ends the drive."""
    return {"name": name, "id": "finish", "tag": "FinishLine", "position": [0, 0, z],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 5, 10], "center": [0, 2.5, 0]}],
            "children": [
                mesh("Bay", [0, 0.06, 0], [9, 0.05, 10], [0.2, 0.8, 0.3, 1]),
                mesh("PostL", [-4.8, 2.5, 0], [0.3, 5, 0.3], WHITE),
                mesh("PostR", [4.8, 2.5, 0], [0.3, 5, 0.3], WHITE),
                mesh("Banner", [0, 5.2, 0], [9.9, 0.8, 0.2], [0.2, 0.8, 0.3, 1]),
            ]}


def small_car(name, oid, color):
    return {"name": name, "id": oid, "active": False, "children": [
        mesh("Body", [0, 0.5, 0], [1.7, 0.55, 3.9], color),
        mesh("Cabin", [0, 0.95, -0.2], [1.5, 0.45, 2.0], GLASS),
        mesh("WheelFL", [-0.8, 0.32, 1.2], [0.6, 0.12, 0.6], TYRE, "Cylinder", [0, 0, 90]),
        mesh("WheelFR", [0.8, 0.32, 1.2], [0.6, 0.12, 0.6], TYRE, "Cylinder", [0, 0, 90]),
        mesh("WheelRL", [-0.8, 0.32, -1.2], [0.6, 0.12, 0.6], TYRE, "Cylinder", [0, 0, 90]),
        mesh("WheelRR", [0.8, 0.32, -1.2], [0.6, 0.12, 0.6], TYRE, "Cylinder", [0, 0, 90])]}


def plane_model(z):
    """A parked cargo plane beside the finish."""
    grey = [0.55, 0.58, 0.55, 1]
    return group("CargoPlane", [
        mesh("Fuselage", [0, 3.5, 0], [4.5, 4.5, 30], grey),
        mesh("Wings", [0, 5.2, 1], [40, 0.5, 6], grey),
        mesh("Tail", [0, 8.5, -13], [0.5, 6, 4], grey),
        mesh("TailWings", [0, 6.5, -13], [14, 0.4, 3], grey),
        mesh("EngineL", [-9, 4.2, 3], [1.8, 1.5, 1.8], DARK, "Cylinder", [90, 0, 0]),
        mesh("EngineR", [9, 4.2, 3], [1.8, 1.5, 1.8], DARK, "Cylinder", [90, 0, 0]),
    ], pos=[22, 0, z])


def opening(lines_canvas=True):
    """The opening cut-scene: an overview camera drifting down the road, the talk line and the skip button."""
    children = [canvas("DialogueCanvas", [
        panel("TalkPanel", at([0.5, 0], 0, 150, 1500, 170), [
            label("TxtCharcterTalking", rect([0, 0], [1, 1], [30, 10], [-30, -10]), "", 46, WHITE, oid="talk")]),
        button("SkipBtn", at([1, 0], -150, 150, 220, 100), "SKIP", key="t", size=40, oid="skipBtn", active=False,
               click=[call("#levelData/AdditivteLevelData", "ShowGM_Enviornment"),
                      call("#levelData/AdditivteLevelData", "HideCutSceneTimeline")]),
    ], order=12)] if lines_canvas else []
    cam = {"name": "OpeningCamera", "id": "openingCamera", "position": [30, 35, -40], "rotation": [30, -30, 0],
           "components": [{"type": "Camera", "depth": 10, "farClipPlane": 900}]}
    return {"name": "CutScene", "id": "cutScene",
            "components": [{"type": "TimelinePlayer", "transformTracks": [
                {"target": "#openingCamera", "position": [
                    {"time": 0, "value": [30, 35, -40]}, {"time": 15, "value": [-25, 30, 80]},
                    {"time": 30, "value": [0, 25, 200]}],
                 "rotation": [{"time": 0, "value": [30, -30, 0]}, {"time": 15, "value": [28, 20, 0]},
                              {"time": 30, "value": [35, 180, 0]}]}]}],
            "children": [cam] + children}


LEVELS = {
    # A first drive: two cars already on the trailer, down a wide street to the showroom.
    "Level00": {"length": 220, "width": 14, "finish": 190, "idleCars": 2, "opening": False, "plane": False,
                "obstacles": []},
    # The opening call, then the drive to the airport where the plane waits.
    "Level01": {"length": 300, "width": 14, "finish": 270, "idleCars": 0, "opening": True, "plane": True,
                "obstacles": []},
    # Extreme: a narrow road with blocks to steer round.
    "ExtremeLevel00": {"length": 300, "width": 10, "finish": 270, "idleCars": 2, "opening": False, "plane": False,
                       "obstacles": [(-2.2, 80), (2.2, 140), (-2.2, 200)]},
    "ExtremeLevel01": {"length": 380, "width": 10, "finish": 350, "idleCars": 0, "opening": False, "plane": True,
                       "obstacles": [(2.2, 70), (-2.2, 130), (2.2, 190), (-2.2, 250), (2.2, 300)]},
}


def road_block(name, x, z):
    """An obstacle that reads as one: a red and white striped block with a
    flashing-light bar on top and a bollard before and after it. The block is
    what the truck hits (tag "Wall"); the bollards are looks only."""
    w, h, d = 2.6, 1.6, 2.6
    stripes = [mesh("Stripe%d" % i, [-w / 2 + w / 10 * (2 * i + 1), h / 2, 0], [w / 5 + 0.01, h, d + 0.02],
                    RED if i % 2 == 0 else WHITE) for i in range(5)]
    lamps = [mesh("Lamp%d" % i, [sx, h + 0.15, 0], [0.35, 0.3, 0.35], AMBER) for i, sx in enumerate((-0.9, 0.9))]
    cones = [mesh("Bollard%d" % i, [0, 0.4, sz], [0.5, 0.8, 0.5], [0.98, 0.45, 0.1, 1], "Cylinder")
             for i, sz in enumerate((-d / 2 - 1.2, d / 2 + 1.2))]
    return {"name": name, "tag": "Wall", "position": [x, 0, z],
            "components": [{"type": "BoxCollider", "size": [w, h, d], "center": [0, h / 2, 0]}],
            "children": stripes + lamps + cones}


def level_scene(name, L):
    half = L["width"] / 2 + 1
    env = [
        solid("Ground", [0, -0.5, L["length"] / 2 - 20], [400, 1, L["length"] + 200], GRASS),
        road(L["length"], L["width"]),
        walls(L["length"], half),
        buildings(L["length"] - 40, half + 8, len(name)),
        group("Obstacles", [road_block("RoadBlock%d" % i, x, z) for i, (x, z) in enumerate(L["obstacles"])]),
    ]
    if L["plane"]:
        env.append(plane_model(L["finish"]))
    data = {"type": "AdditivteLevelData", "vechileType": 0, "Arrows": "#arrows", "Truckstop": ["#finish"],
            "Enviornment": "#environment", "IdleCarCounter": L["idleCars"], "Fill": 0,
            "TrailerIdleCar": ["#idleCar%d" % i for i in range(L["idleCars"])]}
    objects = [group("Environment", env, oid="environment"), destination(L["finish"]),
               arrows([z for z in range(25, L["finish"] - 10, 30)])]
    objects += [small_car("IdleCar%d" % i, "idleCar%d" % i, [[0.9, 0.1, 0.1, 1], [0.1, 0.3, 0.9, 1]][i])
                for i in range(L["idleCars"])]
    if L["opening"]:
        data.update({"CutSceneTimeline_Show": "#cutScene", "SkipBtn": "#skipBtn", "TxtCharcterTalking": "#talk/Text"})
        objects.append(opening())
    objects.append({"name": "LevelData", "id": "levelData", "components": [data]})
    return {"objects": objects}
