"""The level scenes the level records name: a road to a finish bay, with
barriers, buildings, obstacles, guidance arrows, cars for the trailer and, in
one level, the opening cut-scene with its dialogue."""
from mission_assets_kit import *  # noqa: F401,F403
from mission_assets_vehicles import TRUCKS, trailer, truck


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


OPENING_TRACK = [(0, [30, 35, -40], [30, -30, 0]), (15, [-25, 30, 80], [28, 20, 0]), (30, [0, 25, 200], [35, 180, 0])]


def opening(lines_canvas=True, track=OPENING_TRACK, skip_extra=()):
    """The opening cut-scene: an overview camera drifting along `track` ((time,
    position, rotation) keys; by default down the road), the talk line and the
    skip button; `skip_extra` are further calls of the skip (what the opening's
    own end would have switched on)."""
    children = [canvas("DialogueCanvas", [
        panel("TalkPanel", at([0.5, 0], 0, 150, 1500, 170), [
            label("TxtCharcterTalking", rect([0, 0], [1, 1], [30, 10], [-30, -10]), "", 46, WHITE, oid="talk")]),
        button("SkipBtn", at([1, 0], -150, 150, 220, 100), "SKIP", key="t", size=40, oid="skipBtn", active=False,
               click=[call("#levelData/AdditivteLevelData", "ShowGM_Enviornment"),
                      call("#levelData/AdditivteLevelData", "HideCutSceneTimeline")] + list(skip_extra)),
    ], order=12)] if lines_canvas else []
    cam = {"name": "OpeningCamera", "id": "cutSceneCamera", "position": track[0][1], "rotation": track[0][2],
           "components": [{"type": "Camera", "depth": 10, "farClipPlane": 900}]}
    return {"name": "CutScene", "id": "cutScene",
            "components": [{"type": "TimelinePlayer", "transformTracks": [
                {"target": "#cutSceneCamera",
                 "position": [{"time": t, "value": pos} for t, pos, _ in track],
                 "rotation": [{"time": t, "value": rot} for t, _, rot in track]}]}],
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
    # Level 24: on foot to the truck, then a delivery at dusk along flashing arrows,
    # under a sky drawn at random.
    "RoadLevel24": {"length": 320, "width": 12, "finish": 290, "idleCars": 2, "opening": False, "plane": False,
                    "obstacles": [], "guideProps": True},
    # Level 15: the tractor unit stands ahead of its loose trailer; backed onto it and
    # hitched, it takes the trailer down the narrow road with blocks to steer round.
    "ExtremeLevel01": {"length": 380, "width": 10, "finish": 350, "idleCars": 0, "opening": False, "plane": True,
                       "obstacles": [(3.3, 70), (-3.3, 130), (3.3, 190), (-3.3, 250), (3.3, 300)],
                       "trailerStart": True},
}


SKIES = [  # (straight up, horizon, ground, ambient) of the seven skies a level may draw
    ([0.33, 0.55, 0.85, 1], [0.75, 0.85, 0.95, 1], [0.4, 0.38, 0.35, 1], [0.42, 0.45, 0.5, 1]),
    ([0.15, 0.2, 0.45, 1], [0.85, 0.5, 0.3, 1], [0.3, 0.25, 0.22, 1], [0.35, 0.3, 0.32, 1]),
    ([0.45, 0.5, 0.55, 1], [0.7, 0.72, 0.74, 1], [0.38, 0.38, 0.36, 1], [0.45, 0.45, 0.47, 1]),
    ([0.2, 0.45, 0.8, 1], [0.95, 0.75, 0.45, 1], [0.42, 0.36, 0.3, 1], [0.45, 0.4, 0.38, 1]),
    ([0.05, 0.07, 0.18, 1], [0.25, 0.22, 0.35, 1], [0.12, 0.12, 0.14, 1], [0.22, 0.22, 0.3, 1]),
    ([0.5, 0.7, 0.95, 1], [0.85, 0.92, 1.0, 1], [0.45, 0.42, 0.38, 1], [0.5, 0.52, 0.55, 1]),
    ([0.3, 0.25, 0.5, 1], [0.95, 0.55, 0.5, 1], [0.3, 0.22, 0.25, 1], [0.38, 0.32, 0.38, 1]),
]


def guide_props(L):
    """Level 24's guidance and scenery: a start arrow and a turn-round sign that go
    once the clock runs, a bouncing arrow over the finish while it is live, the
    road arrows scrolling and flashing, and the random sky with its lake and hills."""
    finish = L["finish"]
    bounce = group("FinishArrow", [mesh("Arrow", [0, 0, 0], [1.6, 1.6, 2.2], GREEN, "Wedge", [90, 0, 0])],
                   oid="finishArrow", pos=[0, 8, finish], components=[
                       {"type": "ArrowAnim", "Target1": "#bounceLow/Transform", "Target2": "#bounceHigh/Transform",
                        "speed": 2}])
    skies = [{"name": "Sky%d" % i, "id": "sky%d" % i, "components": [
        {"type": "RenderSettings", "enabled": False, "skyColor": up, "horizonColor": hz, "groundColor": gr,
         "ambientLight": amb, "fogColor": hz}]} for i, (up, hz, gr, amb) in enumerate(SKIES)]
    water = [0.15, 0.35, 0.55, 1]
    return [
        mesh("StartArrow", [0, 0.5, 22], [2.4, 0.6, 3], GREEN, "Wedge",
             extra=[{"type": "ActiveFalseArrow"}, {"type": "ColorChangeArrow"}]),
        group("UTurnSign", [mesh("Board", [0, 2.5, 0], [2.4, 1.6, 0.1], RED),
                            mesh("Post", [0, 1.2, 0], [0.12, 2.4, 0.12], STEEL)], pos=[-9, 0, -12],
              components=[{"type": "UTurnActiveFalseArrow"}]),
        {"name": "BounceLow", "id": "bounceLow", "position": [0, 7, finish]},
        {"name": "BounceHigh", "id": "bounceHigh", "position": [0, 9, finish]},
        bounce,
        {"name": "FinishArrows", "components": [{"type": "CheckArrowDestination", "Destination1": "#finish",
                                                 "DestinationArrow1": "#finishArrow"}]},
        group("Skies", skies),
        group("Lake", [mesh("Water", [60, 0.03, 150], [60, 0.02, 120], water)], oid="lake"),
        group("Hills", [mesh("Hill%d" % i, [x, 0, z], [40, 26, 40], [0.3, 0.42, 0.28, 1], "Sphere")
                        for i, (x, z) in enumerate([(-80, 120), (-90, 220), (95, 260)])], oid="hills"),
        {"name": "RandomSky", "components": [{"type": "RandomSkyScript", "skyboxes": ["#sky%d/RenderSettings" % i
                                                                                    for i in range(len(SKIES))],
                                              "Water": "#lake", "mountains": "#hills"}]},
    ]


# ---- the loose trailer (level 15) ---------------------------------------------------------

TRAILER_AT = 0.0           # where the loose trailer stands (its hitch: where the cab's origin goes)
CAB_AT = 14.0              # the tractor unit, ahead of it


def strip_ids(o):
    """A second copy of a model: its ids dropped so they do not clash."""
    o = dict(o)
    o.pop("id", None)
    if "children" in o:
        o["children"] = [strip_ids(c) for c in o["children"]]
    return o


def tractor_unit():
    """The level's own tractor unit (the truck without its trailer), with its
    parking check, its camera riding along until the trailer is on, and the
    hitched trailer waiting switched off behind it."""
    t = truck(TRUCKS[0])
    t["children"] = [c for c in t["children"] if c["name"] != "Trailer"]
    t["components"] = [c for c in t["components"] if c["type"] not in ("GameControllers", "CarCharacterController")]
    for c in t["components"]:
        if c["type"] == "BoxCollider":
            c.update({"size": [2.5, 1.6, 7], "center": [0, 1.8, 2.6]})
    t["children"] = [c for c in t["children"] if c["name"] not in ("EntryVolume", "CabDoor", "SitCharacter",
                                                                    "BoardingCamera")]
    hitched = strip_ids(trailer([0.85, 0.85, 0.88, 1]))
    hitched.update({"name": "HitchedTrailer", "id": "hitchedTrailer", "active": False, "tag": "PlayerTruckTrailer",
                    "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2, 9], "center": [0, 1.5, -6]}]})
    sensor = {"name": "ParkSensor", "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [2.0, 0.7, 6.0], "center": [0, 0.5, 2.5]},
        {"type": "Level15Clear", "ParkImage": "#trailerRing/Image", "ParkImageObject": "#trailerRing"}]}
    camera = {"name": "TractorCamera", "id": "tractorCamera", "position": [0, 6.5, -12], "rotation": [15, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 60, "depth": 6, "farClipPlane": 300},
                             {"type": "VehicleCamera", "enabled": False, "target": "#truck", "distance": 24,
                              "height": 8, "lookAtHeight": 2}]}
    t["children"] += [hitched, sensor, camera]
    t["name"] = "TractorUnit"
    t["position"] = [0, 0.6, CAB_AT]
    return t


def trailer_start(L):
    """The loose trailer, the hitching place with its button and message, the
    finish that opens once the trailer is on, and the far view on the road."""
    loose = strip_ids(trailer([0.85, 0.85, 0.88, 1]))
    loose.update({"name": "LooseTrailer", "id": "looseTrailer", "position": [0, 0.6, TRAILER_AT]})
    hitch = {"type": "TraileChainScript", "ChainVehicle": "#looseTrailer", "TrailerVehicle": "#hitchedTrailer",
             "TempTrailerVehicle": "#hitchMark", "VehicleFixedValue": 0, "ChainTrailerBtn": "#hitchBtn",
             "MoveForwardMsg": "#moveForwardMsg", "LevelClearCollider": "#trailerFinish",
             "CarCamera": "#tractorCamera", "CarCameraFollow": "#tractorCamera/VehicleCamera", "CamTarget": "#camTarget"}
    finish = L["finish"]
    buttons = canvas("TrailerButtons", [
        button("HitchBtn", at([0.5, 0.5], 0, -170, 420, 130), "HITCH TRAILER", key="return", color=AMBER, size=40,
               click=[call("#hitchPlace/TraileChainScript", "ChainTrailerBtn_Click"),
                      call("#backUpMsg", "SetActive", False)], oid="hitchBtn"),
        label("MoveForwardMsg", at([0.5, 0.5], 0, 40, 1400, 110), "The trailer is on: drive it to the finish", 52,
              WHITE, True, oid="moveForwardMsg"),
        label("BackUpMsg", at([0.5, 1], 0, -400, 1400, 90), "Back up onto the trailer behind you", 44, AMBER, True,
              oid="backUpMsg"),
        ui("TrailerRing", at([0.5, 0.5], 0, 120, 220, 220),
           [{"type": "Image", "color": GREEN, "fillMethod": "Radial360"}], oid="trailerRing", active=False),
    ], order=6)
    return [
        loose,
        mesh("HitchMark", [0, 0.04, TRAILER_AT + 2.5], [2.6, 0.02, 6], [0.98, 0.75, 0.1, 0.6], oid="hitchMark"),
        {"name": "HitchPlace", "id": "hitchPlace", "position": [0, 1.5, TRAILER_AT - 0.6],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 3, 1.2]}, hitch]},
        {"name": "CamTarget", "id": "camTarget", "position": [0, 2, TRAILER_AT]},
        group("TrailerFinish", [
            # a long bay for a long rig: either half counts
            {"name": "Front", "tag": "ParkF", "position": [0, 1, finish + 6],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 12]}]},
            {"name": "Back", "tag": "ParkB", "position": [0, 1, finish - 6],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 12]}]}],
              oid="trailerFinish"),
        {"name": "FarView", "position": [0, 1.5, 60], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [12, 4, 2]},
            {"type": "CameraFarIncrease", "MainCam": "#tractorCamera/Camera"}]},
        tractor_unit(), buttons]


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
    road_arrows = arrows([z for z in range(25, L["finish"] - 10, 30)])
    objects = [group("Environment", env, oid="environment"), destination(L["finish"]), road_arrows]
    if L.get("guideProps"):
        for a in road_arrows["children"]:
            a["components"].append({"type": "ArrowDirectionScrolling"})
        objects += guide_props(L)
    objects += [small_car("IdleCar%d" % i, "idleCar%d" % i, [[0.9, 0.1, 0.1, 1], [0.1, 0.3, 0.9, 1]][i])
                for i in range(L["idleCars"])]
    if L["opening"]:
        data.update({"CutSceneTimeline_Show": "#cutScene", "SkipBtn": "#skipBtn", "TxtCharcterTalking": "#talk/Text"})
        objects.append(opening())
    if L.get("trailerStart"):
        # the level's own tractor unit is driven (kind 1); its finish is the trailer's
        data.update({"vechileType": 1, "Truckstop": []})
        objects = [o for o in objects if o.get("id") != "finish"] + trailer_start(L)
        objects.append(mesh("FinishBay", [0, 0.06, L["finish"]], [9, 0.05, 24], [0.2, 0.8, 0.3, 1]))
    objects.append({"name": "LevelData", "id": "levelData", "components": [data]})
    return {"objects": objects}
