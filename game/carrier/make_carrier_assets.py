#!/usr/bin/env python3
"""Writes the car-carrier level scenes.

    python3 game/carrier/make_carrier_assets.py

The pieces: carrier_assets_kit.py (cars, slots, rings, buttons, cameras and the
one carrier rig builder); this file holds the table of rig variants and the
level surroundings. The rig's truck, cars and drivable carrier are templates
(assets/templates/CarrierRigTruck, CarrierRigFlatbed, CarrierCar, ParkedCar,
CarrierDrivingTruck, CarrierDrivingFlatbed), written here too; each level's
rig holds copies of them with what the level changes.

Outputs (all generated; edit these files and run this one again instead), by
level number (docs/levels.md is the plan):
    assets/scenes/CarrierLevel06.scene.json   airport departure: the carrier arrives loaded, both cars into bays
    assets/scenes/CarrierLevel07.scene.json   turned unloading: each car must stand straight in its bay
    assets/scenes/CarrierLevel08.scene.json   police chase: the carrier stands open, car 2 is chased to the garage
    assets/scenes/CarrierLevel09.scene.json   lumber yard: two logs drop from the gate, load, the deck's rise wins
    assets/scenes/CarrierLevel10.scene.json   dealer's back lot: the deck stays up, both cars on the lower deck
    assets/scenes/CarrierLevel11.scene.json   port: load in the car park, deliver the carrier to the ship's quay
    assets/scenes/CarrierLevel12.scene.json   shopping street: unload both cars into the showroom's bays
    assets/scenes/CarrierLevel13.scene.json   auction yard: load, drive the carrier to the services' lorry park
    assets/scenes/CarrierLevel14.scene.json   turned car wash: unload both cars into bays that stand askew
    assets/scenes/CarrierLevel16.scene.json   factory lot: two new cars off the line, raise deck and ramp
    assets/scenes/CarrierLevel17.scene.json   farm lane: a flat-bed carrier, the tractor makes way, park in the barn
    assets/scenes/CarrierLevel18.scene.json   classic car show: one car onto a flat-bed, raise the ramp
    assets/scenes/CarrierLevel19.scene.json   race circuit: load in the paddock, park the carrier in the pit lane
    assets/scenes/CarrierLevel22.scene.json   garage: the door opens, load, park the truck down the road
    assets/scenes/CarrierLevel23.scene.json   turned car yard: each car counts only facing the carrier's way
    assets/scenes/CarrierLevel25.scene.json   ferry terminal: load in the lanes, park the carrier at the ferry's ramp
    assets/scenes/CarrierLevel26.scene.json   airport car rental: unload, car 1 straight in its turned bay
    assets/scenes/CarrierLevel27.scene.json   car yard: load two cars, park the carrier in the showroom's bay
"""
from carrier_assets_kit import *  # noqa: F401,F403
from carrier_assets_kit import (CAR1_COLOR, CAR2_COLOR, FLATBED_SLOT1_Z, LIFT_ARM, RAMP, SLOT1_COLOR, SLOT2_COLOR, UPPER_DECK,
                                carrier_button, carrier_canvas, carrier_rig, check_geometry, driving_truck, fixed_camera,
                                ground_bays, park_ring, parked_car, slot, stripes, templates, trigger, write_carrier)
from mission_assets_levels import opening as opening_scene
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "traffic"))

GRASS = [0.35, 0.55, 0.25, 1]
ASPHALT = [0.3, 0.3, 0.32, 1]
ROAD = [0.25, 0.25, 0.27, 1]

# Where the unloaded cars go: in line behind the ramp, car 1 the further out.
BAY1 = [0, 0, -25.0]
BAY2 = [0, 0, -18.5]


def yard(length, centre_z, shed_z, half_width=10, extra=()):
    """Grass, a paved yard with fences and a shed at its far end."""
    return group("Environment", [
        solid("Ground", [0, -0.5, 0], [240, 1, 240], GRASS),
        mesh("Yard", [0, 0.01, centre_z], [2 * half_width - 4, 0.02, length], ASPHALT),
        solid("FenceL", [-half_width, 1, centre_z], [0.3, 2, length], WHITE),
        solid("FenceR", [half_width, 1, centre_z], [0.3, 2, length], WHITE),
        solid("Shed", [0, 3, shed_z], [2 * half_width - 2, 6, 6], [0.6, 0.5, 0.4, 1]),
    ] + list(extra), oid="environment")


def level_data(fields=None):
    # the player drives the level's cars (kind 1): the mission brings no truck of
    # its own, which would stand inside the carrier
    data = {"type": "AdditivteLevelData", "vechileType": 1, "Enviornment": "#environment"}
    data.update(fields or {})
    return {"name": "LevelData", "id": "levelData", "components": [data]}


def raise_clear(kind="Level02Clear", parts="TruckPartsAnim"):
    return {"type": kind, "TruckRamp": RAMP, "TruckDock": UPPER_DECK, "speed": 4, "SpringMove": LIFT_ARM,
            "Springspeed": 20, "AnimationScript": "#rig/" + parts, "RaiseRampBtn": "#raiseRampBtn",
            "RaiseDockBtn": "#raiseDeckBtn"}


def unload_yard(guidance_id):
    """The bays on the ground behind the truck and the stripes toward bay 1."""
    return group("UnloadYard", ground_bays([
        ("Slot1", "slot1", "UnloadedCar1", "unloadedCar1", BAY1, SLOT1_COLOR, CAR1_COLOR),
        ("Slot2", "slot2", "UnloadedCar2", "unloadedCar2", BAY2, SLOT2_COLOR, CAR2_COLOR),
    ]) + [stripes("Car1Guidance", guidance_id, [0, 0, -14.5], [0, 0, -1.8], 4, [0.98, 0.85, 0.15, 0.9])])


# ---- garage (level 6) ------------------------------------------------------------------

GARAGE_DOOR_Z = -14.6


def garage():
    grey = [0.55, 0.56, 0.6, 1]
    length, centre = 24.0, GARAGE_DOOR_Z + 12.0 + 0.3
    opener = {"type": "garageDoorOpenAnimation", "Target1": "#doorOpen/Transform", "ContainerRightDoor": "#garageDoor",
              "speed": 2.5, "ContainerOpenButton": "#openDoorBtn", "LevelTruckPartsAnimScript": "#rig/TruckPartsAnim",
              "RampRaiseButton": "#releaseRampBtn", "CheckPoints": "#guidance", "TruckAnimationCamera": "#openingCamera",
              "ThisPlaneAnimationCamera": "#garageCamera"}
    return group("Garage", [
        solid("WallL", [-4.6, 3, centre], [0.3, 6, length], grey),
        solid("WallR", [4.6, 3, centre], [0.3, 6, length], grey),
        solid("Roof", [0, 6.15, centre], [9.5, 0.3, length], [0.4, 0.4, 0.45, 1]),
        solid("Lintel", [0, 5.6, GARAGE_DOOR_Z + 0.2], [9.5, 0.8, 0.3], grey),
        dict(solid("Door", [0, 2.6, GARAGE_DOOR_Z], [8.6, 5.2, 0.2], [0.85, 0.6, 0.15, 1]), id="garageDoor"),
        {"name": "DoorOpen", "id": "doorOpen", "position": [8.8, 2.6, GARAGE_DOOR_Z]},
    ], oid="garage", components=[opener])


def destination(z, color=SLOT1_COLOR, front=6.0, back=-9.0, depth=1.5):
    """Where the loaded truck is parked: either volume counts, unless the level
    asks for both (then they stand closer than the truck is long)."""
    return {"name": "Destination", "id": "destination", "position": [0, 0, z], "children": [
        trigger("Front", "ParkF", [0, 1, front], [3, 2, depth]),
        trigger("Back", "ParkB", [0, 1, back], [3, 2, depth]),
        mesh("Marker", [0, 0.03, (front + back) / 2], [3.2, 0.02, round(front - back + 1)], color)]}


# ---- police chase (level 8) ------------------------------------------------------------------

CHASE_START_Z = -110.0     # car 2's lot, down the road behind the carrier
FINISH_Z = -56.0           # past the police beat
GARAGE8_Z = -40.0          # the repaint garage, on the last stretch to the ramp


def police(name, oid, pos, yaw, patrol_to=None):
    """A police car from the shared template; it shows when the chase starts.
    A patrolling one rolls (kinematic, at 5 m/s) to the object patrol_to."""
    patrol = [{"type": "Rigidbody", "isKinematic": True},
              {"type": "ContainerAnimatora", "Target1": patrol_to + "/Transform", "TruckLook": patrol_to + "/Transform",
               "speed": 5}] if patrol_to else ()
    return copy_of("PoliceCar", name, oid, pos, [0, yaw, 0], active=False, components=patrol)


# The police beat: cars parked along both kerbs, some facing each way, and two
# patrols that come down the outer lanes toward car 2's lot as the chase
# starts, leaving the lane down the middle to a careful driver.
POLICE = [(-4.7, -100, 4), (4.7, -94, 184), (-4.7, -86, 176), (4.7, -79, -3), (-4.7, -71, 2), (4.7, -64, 178)]
PATROLS = [(-2.4, -60), (2.4, -50)]
PATROL_END_Z = -112.0


def chase_road():
    """The road from car 2's lot to the carrier: the police beat, the finish
    line past it, the repaint garage and car 2's lot."""
    cops = [police("PoliceCar%d" % i, "police%d" % i, [x, 0.6, z], yaw) for i, (x, z, yaw) in enumerate(POLICE)]
    ends = []
    for i, (x, z) in enumerate(PATROLS):
        n = len(POLICE) + i
        cops.append(police("PoliceCar%d" % n, "police%d" % n, [x, 0.6, z], 180, patrol_to="#patrolEnd%d" % i))
        ends.append({"name": "PatrolEnd%d" % i, "id": "patrolEnd%d" % i, "position": [x, 0.6, PATROL_END_Z]})
    shop = [0.25, 0.45, 0.65, 1]
    length = -CHASE_START_Z - 10
    centre = (CHASE_START_Z - 10 - 10) / 2 + 5
    return group("ChaseRoad", [
        mesh("Road", [0, 0.015, centre], [9, 0.02, length], ROAD),
        mesh("CentreLine", [0, 0.03, centre], [0.2, 0.02, length], WHITE),
        solid("KerbL", [-6, 0.15, centre], [0.4, 0.3, length], STEEL),
        solid("KerbR", [6, 0.15, centre], [0.4, 0.3, length], STEEL),
        mesh("Lot", [0, 0.02, CHASE_START_Z - 2], [8, 0.02, 8], ASPHALT),
        group("Police", cops, oid="policeCars"),
        group("PatrolEnds", ends),
        group("RepaintGarage", [
            solid("WallL", [-4.2, 2.5, 0], [0.3, 5, 10], shop),
            solid("WallR", [4.2, 2.5, 0], [0.3, 5, 10], shop),
            solid("Roof", [0, 5.1, 0], [8.8, 0.3, 10], DARK),
            mesh("Sign", [0, 5.8, -5.1], [6, 1, 0.1], AMBER),
            group("GarageTrigger", [trigger("Inside", "Garage", [0, 1, 0], [7, 2, 2])], oid="garageTrigger"),
        ], pos=[0, 0, GARAGE8_Z]),
        trigger("FinishPt", None, [0, 1, FINISH_Z], [8, 2, 1.5]),
        mesh("FinishStripe", [0, 0.03, FINISH_Z], [8.8, 0.02, 1.0], WHITE),
    ])


def chase_links():
    return {"name": "ChaseLinks", "id": "chaseLinks", "components": [{
        "type": "ManagerChaseLinks",
        "PoliceCars": ["#police%d" % i for i in range(len(POLICE) + len(PATROLS))],
        "Player": "#car2", "CarParkPoint2": "#slot2", "SecondCarMaterial": "#car2:Body/MeshRenderer",
        "secondCarColor": [CAR2_COLOR, [0.15, 0.7, 0.35, 1]]}]}


# ---- lumber yard (level 9) ------------------------------------------------------------------

GATE_Z = -16.2             # the yard's gate, between the waiting cars and the ramp's end
BARK = [0.45, 0.3, 0.18, 1]
PINE = [0.15, 0.35, 0.18, 1]


def log(name, oid, pos, lying=False):
    """A log across the gate (it blocks) or dropped beside it on the ground."""
    if lying:
        return mesh(name, pos, [0.45, 4.4, 0.45], BARK, "Cylinder", [0, 0, 90], active=False, oid=oid)
    return dict(solid(name, pos, [0.45, 4.4, 0.45], BARK, rot=[0, 0, 90], kind="Cylinder"), id=oid)


def yard_gate():
    """Two logs lie across the gate; each drop button lets one fall aside. Car 1's
    slot counts only once both are down (the gate's check)."""
    return group("YardGate", [
        solid("PostL", [-2.5, 1.2, GATE_Z], [0.35, 2.4, 0.35], BARK),
        solid("PostR", [2.5, 1.2, GATE_Z], [0.35, 2.4, 0.35], BARK),
        log("Log1", "log1", [0, 0.9, GATE_Z]),
        log("Log2", "log2", [0, 0.35, GATE_Z]),
        log("Log1Down", "log1Down", [-5.0, 0.23, GATE_Z - 1.2], lying=True),
        log("Log2Down", "log2Down", [-5.0, 0.23, GATE_Z - 1.8], lying=True),
    ], oid="yardGate", components=[{"type": "Level9ObjectsCheck", "LevelClearCollider": "#slot1Front"}])


def drop_log_buttons():
    check = call("#yardGate/Level9ObjectsCheck", "TreeDropBtnClick")
    return [carrier_button("DropLog1Btn", "dropLog1Btn", "DROP LOG", [
                call("#log1", "SetActive", False), call("#log1Down", "SetActive", True), check,
                call("#dropLog1Btn", "SetActive", False), call("#dropLog2Btn", "SetActive", True)]),
            carrier_button("DropLog2Btn", "dropLog2Btn", "DROP LOG", [
                call("#log2", "SetActive", False), call("#log2Down", "SetActive", True), check,
                call("#dropLog2Btn", "SetActive", False),
                # the gate is open: the driving controls are the player's again
                call("#rig/Level9TruckPartsAnim", "MobileControlsDelay")])]


def lumber_yard():
    trees = []
    for i, (x, z) in enumerate([(-16, -30), (-21, -12), (-18, 6), (17, -28), (22, -8), (16, 10), (-8, -38),
                                (9, -40), (-26, -34), (27, -36)]):
        trees += [mesh("Trunk%d" % i, [x, 2, z], [0.6, 4, 0.6], BARK, "Cylinder"),
                  mesh("Crown%d" % i, [x, 6, z], [4.2, 5.5, 4.2], PINE, "Sphere")]
    piles = []
    for i, (x, z) in enumerate([(-6.5, -6), (-6.5, 2), (6.5, -2)]):
        piles += [mesh("Pile%d_%d" % (i, k), [x + 0.5 * (k % 2), 0.3 + 0.5 * (k // 2), z], [0.5, 6, 0.5], BARK,
                       "Cylinder", [90, 0, 0]) for k in range(5)]
    gravel = [0.5, 0.46, 0.4, 1]
    return group("Environment", [
        solid("Ground", [0, -0.5, 0], [240, 1, 240], [0.3, 0.45, 0.22, 1]),
        mesh("Yard", [0, 0.01, -3], [16, 0.02, 26], gravel),
        mesh("Lane", [0, 0.01, -26], [5, 0.02, 20], gravel),
        solid("FenceFrontL", [-6.2, 0.8, GATE_Z], [7.4, 1.6, 0.2], BARK),
        solid("FenceFrontR", [6.2, 0.8, GATE_Z], [7.4, 1.6, 0.2], BARK),
        solid("FenceL", [-9.9, 0.8, -3], [0.2, 1.6, 26.4], BARK),
        solid("FenceR", [9.9, 0.8, -3], [0.2, 1.6, 26.4], BARK),
        solid("Sawmill", [0, 3.5, 14], [16, 7, 5], [0.55, 0.35, 0.25, 1]),
    ] + trees + piles, oid="environment")


# ---- dealer's back lot (level 10) ------------------------------------------------------

LOT_COLORS = [[0.9, 0.9, 0.92, 1], [0.1, 0.1, 0.12, 1], [0.75, 0.75, 0.2, 1], [0.2, 0.55, 0.3, 1],
              [0.55, 0.1, 0.45, 1], [0.6, 0.62, 0.66, 1]]


def parked_rows(prefix, rows, z0, dz=3.0, yaw=90):
    """Rows of stock cars standing across the lot: (x, count) per row."""
    cars = []
    for r, (x, count) in enumerate(rows):
        for i in range(count):
            cars.append(parked_car("%s%d_%d" % (prefix, r, i), None, [x, 0.1, z0 + dz * i],
                                   LOT_COLORS[(r * 3 + i) % len(LOT_COLORS)], active=True, rot=[0, yaw, 0]))
    return cars


def dealer_lot():
    glass = [0.45, 0.6, 0.7, 0.6]
    return group("Environment", [
        solid("Ground", [0, -0.5, 0], [240, 1, 240], GRASS),
        mesh("Lot", [0, 0.01, -10], [36, 0.02, 50], ASPHALT),
        mesh("Lane", [0, 0.015, -10], [5, 0.02, 50], [0.36, 0.36, 0.38, 1]),
        solid("Showroom", [0, 3, 20], [30, 6, 8], [0.85, 0.85, 0.88, 1]),
        mesh("Windows", [0, 2.5, 15.95], [26, 3.5, 0.05], glass),
        mesh("Sign", [0, 6.8, 16], [12, 1.4, 0.2], [0.1, 0.3, 0.75, 1]),
        solid("Hedge", [0, 0.6, -35.5], [36, 1.2, 1], [0.2, 0.4, 0.2, 1]),
    ] + [mesh("Lamp%d" % i, [x, 3, z], [0.2, 6, 0.2], STEEL, "Cylinder")
         for i, (x, z) in enumerate([(-7, -30), (7, -30), (-7, -5), (7, -5)])]
      + parked_rows("StockCar", [(-10, 8), (-15, 8), (10, 8), (15, 8)], -30), oid="environment")


# ---- port (level 11) ------------------------------------------------------------------------

QUAY_Z = 70.0              # the destination on the quay, beside the ship


def port():
    concrete = [0.62, 0.62, 0.6, 1]
    water = [0.12, 0.3, 0.5, 1]
    box_colors = [[0.75, 0.2, 0.15, 1], [0.15, 0.35, 0.7, 1], [0.2, 0.55, 0.3, 1], [0.85, 0.6, 0.1, 1]]
    stacks = []
    # the stacks stand back from the car park, clear of the carrier's cameras
    for i, (x, z, h) in enumerate([(-17, -4, 2), (-17, 10, 3), (-17, 24, 1), (17, -2, 3), (17, 12, 2),
                                   (17, 26, 2), (-17, 38, 2), (17, 40, 3)]):
        stacks += [solid("Box%d_%d" % (i, k), [x, 1.3 + 2.6 * k, z], [2.5, 2.6, 12], box_colors[(i + k) % 4])
                   for k in range(h)]
    return group("Environment", [
        mesh("Water", [0, -1.0, 20], [400, 0.02, 400], water),
        solid("Pier", [0, -0.5, 20], [44, 1, 120], concrete),
        mesh("CarPark", [0, 0.01, -10], [14, 0.02, 40], ASPHALT),
        mesh("QuayRoad", [0, 0.01, 45], [10, 0.02, 70], ROAD),
        mesh("QuayLine", [0, 0.02, 45], [0.2, 0.02, 70], WHITE),
        solid("Bollard0", [-5.5, 0.4, QUAY_Z - 8], [0.5, 0.8, 0.5], DARK),
        solid("Bollard1", [5.5, 0.4, QUAY_Z - 8], [0.5, 0.8, 0.5], DARK),
        # the ship moored across the pier's end
        solid("Hull", [0, 3, 86], [60, 8, 10], [0.15, 0.18, 0.3, 1]),
        mesh("Deckhouse", [14, 10, 86], [10, 6, 8], WHITE),
        mesh("Funnel", [14, 15, 86], [2.5, 4, 2.5], RED, "Cylinder"),
        solid("CraneLegL", [-22, 6, 50], [1, 12, 1], AMBER),
        solid("CraneLegR", [-22, 6, 60], [1, 12, 1], AMBER),
        mesh("CraneBeam", [-14, 12.5, 55], [20, 1, 11], AMBER),
    ] + stacks, oid="environment")


# ---- shopping street (level 12) ------------------------------------------------------------

def shopping_street():
    fronts = [[0.8, 0.7, 0.55, 1], [0.6, 0.35, 0.3, 1], [0.75, 0.75, 0.7, 1], [0.45, 0.5, 0.6, 1]]
    shops = []
    for i in range(6):
        z = -44 + 14 * i
        shops += [solid("ShopL%d" % i, [-13, 4 + (i % 3), z], [8, 8 + 2 * (i % 3), 13], fronts[i % 4]),
                  solid("ShopR%d" % i, [13, 4 + ((i + 1) % 3), z], [8, 8 + 2 * ((i + 1) % 3), 13], fronts[(i + 2) % 4])]
    trees = []
    for i, z in enumerate(range(-40, 30, 12)):
        for side, x in (("L", -7.2), ("R", 7.2)):
            trees += [mesh("Trunk%s%d" % (side, i), [x, 1.2, z], [0.3, 2.4, 0.3], [0.4, 0.28, 0.18, 1], "Cylinder"),
                      mesh("Crown%s%d" % (side, i), [x, 3.2, z], [2.2, 2.2, 2.2], [0.2, 0.5, 0.22, 1], "Sphere")]
    return group("Environment", [
        solid("Ground", [0, -0.5, 0], [240, 1, 240], [0.5, 0.5, 0.48, 1]),
        mesh("Street", [0, 0.01, -8], [11, 0.02, 90], ROAD),
        solid("PavementL", [-7.5, 0.1, -8], [4, 0.2, 90], [0.7, 0.7, 0.68, 1]),
        solid("PavementR", [7.5, 0.1, -8], [4, 0.2, 90], [0.7, 0.7, 0.68, 1]),
        # the showroom whose two bays the cars are unloaded into
        mesh("ShowroomSign", [-8.85, 6.5, -22], [0.2, 1.2, 10], [0.1, 0.3, 0.75, 1]),
        mesh("ShowroomWindow", [-8.93, 2.6, -22], [0.1, 3.5, 11], [0.45, 0.6, 0.7, 0.6]),
    ] + shops + trees, oid="environment")


# ---- auction yard and services (level 13) -----------------------------------------------

SERVICES_Z = 56.0          # the lorry park at the services
TRUCK_ID = "#drivingTruck"


def deliver(clear, guide_from=20, color=(0.95, 0.85, 0.1, 1)):
    """A loading level whose carrier is then driven to its destination: car 2's
    hand-over gives the player the drivable copy carrying the parking check."""
    return dict(LOAD, name="CarrierHauler", car2Extra={"ParkingPoint2": TRUCK_ID}, rings=3, driveAway=clear,
                children=[stripes("RoadGuide", "roadGuide", [0, 0, guide_from], [0, 0, 10], 3, list(color),
                                  active=True)])


def lorry(name, x, z, color):
    """A parked lorry: cab and box trailer, standing along the road."""
    return group(name, [solid("Trailer", [0, 2.0, -3.0], [2.5, 3.4, 10], color),
                        solid("Cab", [0, 1.6, 3.6], [2.4, 2.6, 2.2], [0.2, 0.25, 0.3, 1])], pos=[x, 0, z])


def auction_services():
    """The car auction's yard, the slip road out of it and the services' lorry park."""
    colors = [[0.85, 0.85, 0.85, 1], [0.2, 0.35, 0.6, 1], [0.6, 0.2, 0.2, 1], [0.3, 0.5, 0.3, 1]]
    return group("Environment", [
        solid("Ground", [0, -0.5, 10], [240, 1, 280], GRASS),
        mesh("AuctionYard", [3, 0.01, -12], [26, 0.02, 36], ASPHALT),
        # the hall and the cars for sale stand on the far side, behind the carrier from the opening camera
        solid("AuctionHall", [21, 4, -14], [10, 8, 26], [0.7, 0.72, 0.75, 1]),
        mesh("HallSign", [15.9, 7, -14], [0.2, 1.4, 12], [0.85, 0.25, 0.1, 1]),
        mesh("SlipRoad", [0, 0.01, 30], [10, 0.02, 48], ROAD),
        mesh("SlipLine", [0, 0.02, 30], [0.2, 0.02, 48], WHITE),
        mesh("LorryPark", [0, 0.015, SERVICES_Z + 6], [36, 0.02, 30], ASPHALT),
        solid("ServicesBuilding", [0, 3.5, SERVICES_Z + 26], [30, 7, 8], [0.9, 0.85, 0.7, 1]),
        mesh("ServicesSign", [0, 7.8, SERVICES_Z + 21.9], [14, 1.4, 0.2], [0.1, 0.45, 0.25, 1]),
    ] + [lorry("Lorry%d" % i, x, SERVICES_Z + 2, colors[i % 4]) for i, x in enumerate([-13, -8, 8, 13])]
      + parked_rows("AuctionCar", [(7, 6), (11, 6)], -24, dz=3.2), oid="environment")


# ---- car wash (level 14): a turned unloading yard ---------------------------------------

CAR_WASH_YAW = 156         # the bays stand at this heading: the cars count only standing within it


def turned(env, yaw):
    """A level's surroundings turned with its carrier."""
    env["rotation"] = [0, yaw, 0]
    return env


def car_wash():
    blue = [0.2, 0.5, 0.85, 1]
    return group("Environment", [
        solid("Ground", [0, -0.5, 0], [240, 1, 240], [0.55, 0.55, 0.52, 1]),
        mesh("Forecourt", [0, 0.01, -14], [18, 0.02, 48], ASPHALT),
        solid("WashHall", [0, 3, -47], [14, 6, 10], [0.9, 0.9, 0.95, 1]),
        mesh("WashSign", [0, 6.8, -41.9], [10, 1.2, 0.2], blue),
        mesh("BrushL", [-3, 2.5, -41.6], [1.2, 4, 1.2], blue, "Cylinder"),
        mesh("BrushR", [3, 2.5, -41.6], [1.2, 4, 1.2], blue, "Cylinder"),
        solid("VacuumL", [-8, 1, -20], [0.8, 2, 0.8], [0.85, 0.2, 0.15, 1]),
        solid("VacuumR", [8, 1, -28], [0.8, 2, 0.8], [0.85, 0.2, 0.15, 1]),
        solid("FenceL", [-9.5, 0.8, -14], [0.2, 1.6, 48], WHITE),
        solid("FenceR", [9.5, 0.8, -14], [0.2, 1.6, 48], WHITE),
    ], oid="environment")


# ---- ferry terminal (level 15) ----------------------------------------------------------

FERRY_Z = 84.0             # the ferry terminal's loading point, before the ship's bow ramp


def ferry_terminal():
    """Waiting lanes on the quay, the check-in booths, and the ferry with its bow ramp down."""
    concrete = [0.6, 0.6, 0.58, 1]
    lanes = [mesh("LaneLine%d" % i, [x, 0.02, 30], [0.15, 0.02, 90], WHITE) for i, x in enumerate([-9, -3, 3, 9])]
    waiting = []
    # in the outer lanes, ahead of the carrier: clear of the opening camera's view
    for i, (x, z) in enumerate([(-10.5, 10), (10.5, 16), (-10.5, 26), (10.5, 34), (-10.5, 42), (10.5, 52)]):
        waiting.append(lorry("Waiting%d" % i, x, z, LOT_COLORS[i % len(LOT_COLORS)]))
    return group("Environment", [
        mesh("Sea", [0, -1.0, 40], [400, 0.02, 400], [0.1, 0.3, 0.48, 1]),
        solid("Quay", [0, -0.5, 30], [30, 1, 130], concrete),
        mesh("Lanes", [0, 0.01, 30], [24, 0.02, 90], ASPHALT),
        solid("BoothL", [-13.5, 1.5, 30], [2, 3, 3], WHITE),
        solid("BoothR", [13.5, 1.5, 30], [2, 3, 3], WHITE),
        mesh("Canopy", [0, 6.5, 30], [29, 0.3, 6], [0.15, 0.35, 0.7, 1]),
        # the ferry moored across the quay's end, its bow ramp down onto the quay
        solid("Hull", [0, 5, FERRY_Z + 22], [40, 12, 22], [0.9, 0.9, 0.92, 1]),
        mesh("HullBand", [0, 2, FERRY_Z + 10.9], [40, 2, 0.1], [0.1, 0.2, 0.55, 1]),
        mesh("Bridge", [0, 13, FERRY_Z + 24], [20, 4, 10], WHITE),
        mesh("Funnel", [8, 17, FERRY_Z + 26], [3, 5, 3], [0.1, 0.2, 0.55, 1], "Cylinder"),
        mesh("BowDoor", [0, 0.3, FERRY_Z + 13], [8, 0.3, 6], DARK, rot=[-8, 0, 0]),
    ] + lanes + waiting, oid="environment")


# ---- factory lot (level 16) -------------------------------------------------------------

CAR2_WAITING = [0, 0.1, -25.0]     # car 2 standing in line behind car 1 until it is its turn


def factory_lot():
    """The factory's yard; the line's finished cars wait by the factory, behind the opening camera."""
    return group("Environment", [
        solid("Ground", [0, -0.5, 0], [240, 1, 240], GRASS),
        mesh("Lot", [0, 0.01, -10], [24, 0.02, 50], [0.4, 0.4, 0.42, 1]),
        solid("Factory", [0, 6, -52], [40, 12, 14], [0.75, 0.75, 0.78, 1]),
        mesh("LineDoor", [0, 2.5, -44.95], [6, 5, 0.1], DARK),
        mesh("FactorySign", [0, 10.5, -44.9], [16, 1.6, 0.2], [0.1, 0.3, 0.75, 1]),
        solid("Chimney", [14, 14, -54], [2, 16, 2], [0.6, 0.3, 0.25, 1]),
        solid("FenceL", [-12, 1, -10], [0.3, 2, 50], STEEL),
        solid("FenceR", [12, 1, -10], [0.3, 2, 50], STEEL),
    ] + parked_rows("NewCar", [(-8, 6), (8, 6)], -44, dz=3.0), oid="environment")


# ---- farm lane (level 17): the flat-bed carrier -----------------------------------------

BARN_Z = 62.0
HAY = [0.85, 0.75, 0.35, 1]
TRACTOR_GREEN = [0.15, 0.55, 0.2, 1]


def tractor_body():
    return [mesh("Body", [0, 1.2, 0.6], [1.6, 1.0, 2.4], TRACTOR_GREEN),
            mesh("Cabin", [0, 2.3, -0.5], [1.5, 1.4, 1.4], GLASS),
            mesh("BigWheelL", [-1.0, 0.8, -0.6], [1.6, 0.5, 1.6], TYRE, "Cylinder", [0, 0, 90]),
            mesh("BigWheelR", [1.0, 0.8, -0.6], [1.6, 0.5, 1.6], TYRE, "Cylinder", [0, 0, 90]),
            mesh("SmallWheelL", [-0.9, 0.45, 1.5], [0.9, 0.35, 0.9], TYRE, "Cylinder", [0, 0, 90]),
            mesh("SmallWheelR", [0.9, 0.45, 1.5], [0.9, 0.35, 0.9], TYRE, "Cylinder", [0, 0, 90])]


TRACTOR_AT = [4.5, 0, -12.0]       # parked on the verge beside the carrier's ramp
TRACTOR_TO = [18.0, 0, -4.0]       # through the field gate, away from the opening camera


def farm_lane():
    hedge = [0.2, 0.4, 0.18, 1]
    bales = [mesh("Bale%d" % i, [x, 0.7, z], [1.4, 1.4, 1.4], HAY, "Cylinder", [0, 0, 90])
             for i, (x, z) in enumerate([(-18, 10), (-22, 14), (-20, 20), (19, 30), (23, 26)])]
    return group("Environment", [
        solid("Ground", [0, -0.5, 20], [260, 1, 260], [0.38, 0.55, 0.25, 1]),
        mesh("Yard", [0, 0.01, -12], [12, 0.02, 32], [0.5, 0.45, 0.38, 1]),
        mesh("Lane", [0, 0.01, 30], [7, 0.02, 56], [0.45, 0.42, 0.36, 1]),
        solid("HedgeL", [-6.5, 0.9, 30], [1, 1.8, 56], hedge),
        solid("HedgeR", [6.5, 0.9, 30], [1, 1.8, 56], hedge),
        mesh("FieldGate", [8.5, 0.6, -11], [0.1, 1.2, 5], [0.6, 0.45, 0.25, 1], rot=[0, 60, 0]),
        # the barn the carrier is driven into, both of its markers under the roof
        solid("BarnWallL", [-5.5, 3.5, BARN_Z], [0.4, 7, 20], [0.6, 0.15, 0.12, 1]),
        solid("BarnWallR", [5.5, 3.5, BARN_Z], [0.4, 7, 20], [0.6, 0.15, 0.12, 1]),
        solid("BarnBack", [0, 3.5, BARN_Z + 10.2], [11.4, 7, 0.4], [0.6, 0.15, 0.12, 1]),
        mesh("BarnRoof", [0, 7.4, BARN_Z], [12, 0.4, 20.8], [0.35, 0.3, 0.3, 1]),
    ] + bales, oid="environment")


def tractor():
    """The tractor blocking the verge: a parked one, swapped at the load tap for
    the moving one that drives off through the field gate; its arrival ends the
    intro (the typed message and the opening camera go, car 1's camera follows)."""
    mover = {"type": "Level17Animatora", "Target1": "#tractorTo/Transform", "TruckLook": "#tractorTo/Transform",
             "speed": 4, "TruckCamera": "#car1Camera/VehicleCamera", "TypeWriterTextObj": "#typeWriter",
             "AnimCam": "#openingCamera"}
    return [group("TractorParked", tractor_body(), oid="tractorParked", pos=list(TRACTOR_AT)),
            group("Tractor", tractor_body(), oid="tractor", pos=list(TRACTOR_AT), active=False, components=[mover]),
            {"name": "TractorTo", "id": "tractorTo", "position": list(TRACTOR_TO)}]


def message(text):
    """The typed-out message panel near the top of the screen."""
    return ui("MessagePanel", at([0.5, 1], 0, -400, 1100, 130), [{"type": "Image", "color": PANEL}],
              [ui("Text", fill(), [{"type": "Text", "text": "", "fontSize": 40, "color": WHITE},
                                   {"type": "TypeWritter", "output": text}])], oid="typeWriter", active=False)


# ---- classic car show (level 18) --------------------------------------------------------

def car_show():
    flags = [mesh("Flag%d" % i, [-14 + 4 * i, 4.5, 8], [0.8, 1.2, 0.05], [RED, AMBER, GREEN, WHITE][i % 4])
             for i in range(8)]
    return group("Environment", [
        solid("Ground", [0, -0.5, 0], [240, 1, 240], [0.3, 0.55, 0.25, 1]),
        mesh("ShowField", [0, 0.01, -10], [30, 0.02, 44], [0.42, 0.6, 0.3, 1]),
        mesh("Drive", [0, 0.015, -16], [5, 0.02, 20], [0.5, 0.46, 0.4, 1]),
        # the marquee stands ahead of the carrier, clear of the opening camera
        solid("Marquee", [-13, 2.5, 14], [8, 5, 16], WHITE),
        mesh("MarqueeRoof", [-13, 5.4, 14], [8.4, 0.8, 16.4], [0.85, 0.15, 0.15, 1]),
        mesh("Bunting", [0, 4.5, 8], [30, 0.05, 0.05], DARK),
    ] + flags + parked_rows("ShowCar", [(10, 5), (14, 5)], -24, dz=4.0), oid="environment")


# ---- race circuit (level 19) ------------------------------------------------------------

PIT_Z = 64.0               # the pit lane box


RACE_LOOP = (11.0, PIT_Z - 95, 19.0, PIT_Z + 95, 4.0)   # the track's lap: x0, z0, x1, z1, corner
RACE_GATES = [PIT_Z - 50, PIT_Z - 30, PIT_Z - 12]       # along the pit lane: each sends one race car off


def race_traffic():
    """Race cars on the track beside the pit lane, held on the grid until the
    carrier passes the pit lane's gates (TruckStartLevel19 on the carrier):
    each gate sends one more car round the lap."""
    import make_traffic_assets as tr
    pts = tr.rounded_rect(*RACE_LOOP)
    cars = []
    for i in range(len(RACE_GATES)):
        index = 2 + 3 * i
        car = tr.wheeled_car("race%d_" % i, "RaceCar%d" % i, tr.BODY_COLORS[i % len(tr.BODY_COLORS)],
                             "AICarScriptLevel19", {"PathGroup": "#raceLap", "currentPathobj": (index + 1) % len(pts)})
        for c in car["components"]:
            if c["type"] == "AICarScriptLevel19":
                c["enabled"] = False
        cars.append(tr.placed(car, pts, index, 0.0))
    gates = [{"name": "PitGate%d" % i, "tag": "TruckStart", "position": [0, 1.5, z],
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 3, 1]}]}
             for i, z in enumerate(RACE_GATES)]
    return [tr.path_object("RaceLap", "raceLap", pts, [0.9, 0.15, 0.15, 1]), group("RaceCars", cars, oid="raceCars"),
            group("PitGates", gates)]


def race_gate_driver():
    """What the carrier of the race circuit carries for the race cars."""
    return {"type": "TruckStartLevel19",
            "AICars": ["#race%d_car/AICarScriptLevel19" % i for i in range(len(RACE_GATES))],
            "CarsRigibody": ["#race%d_car/Rigidbody" % i for i in range(len(RACE_GATES))],
            "TrafficCars": "#raceCars"}


def race_circuit():
    """The paddock behind the pits, the access road and the pit lane with its garages."""
    kerb = [[0.85, 0.1, 0.1, 1], WHITE]
    garages = [solid("PitGarage%d" % i, [-10, 2.5, PIT_Z - 30 + 10 * i], [6, 5, 9], [0.3, 0.32, 0.36, 1])
               for i in range(7)]
    doors = [mesh("PitDoor%d" % i, [-6.95, 2, PIT_Z - 30 + 10 * i], [0.1, 3.5, 7], AMBER) for i in range(7)]
    kerbs = [mesh("Kerb%d" % i, [8.5, 0.05, PIT_Z - 40 + 2 * i], [1, 0.1, 2], kerb[i % 2]) for i in range(40)]
    return group("Environment", [
        solid("Ground", [0, -0.5, 20], [240, 1, 260], [0.3, 0.52, 0.25, 1]),
        mesh("Paddock", [0, 0.01, -12], [26, 0.02, 40], ASPHALT),
        solid("Motorhome0", [-11, 1.8, 2], [3, 3.6, 12], WHITE),
        solid("Motorhome1", [11, 1.8, -12], [3, 3.6, 12], [0.1, 0.2, 0.5, 1]),
        mesh("PitLane", [0, 0.012, PIT_Z - 10], [10, 0.02, 60], ROAD),
        mesh("PitWall", [6, 0.6, PIT_Z], [0.4, 1.2, 60], WHITE),
        mesh("Track", [15, 0.01, PIT_Z], [12, 0.02, 200], [0.2, 0.2, 0.22, 1]),
        solid("Grandstand", [28, 4, PIT_Z], [8, 8, 60], [0.6, 0.6, 0.65, 1]),
        mesh("Gantry", [0, 7, PIT_Z + 12], [22, 1, 1], DARK),
    ] + garages + doors + kerbs, oid="environment")


# ---- airport car rental (level 20): a turned unloading yard -----------------------------

RENTAL_YAW = 271         # inside car 1's window, 268 to 274


def car_rental():
    return group("Environment", [
        solid("Ground", [0, -0.5, 0], [260, 1, 260], [0.4, 0.55, 0.3, 1]),
        mesh("RentalLot", [0, 0.01, -14], [30, 0.02, 48], ASPHALT),
        solid("RentalOffice", [0, 2.5, -44], [16, 5, 6], [0.95, 0.95, 0.95, 1]),
        mesh("RentalSign", [0, 5.6, -40.9], [12, 1.2, 0.2], [0.95, 0.75, 0.05, 1]),
        solid("Terminal", [-40, 6, -10], [20, 12, 80], [0.7, 0.75, 0.8, 1]),
        mesh("ControlTower", [-40, 18, 36], [3, 24, 3], WHITE, "Cylinder"),
        mesh("TowerCab", [-40, 31, 36], [6, 3, 6], [0.3, 0.5, 0.6, 1], "Cylinder"),
    ] + parked_rows("RentalCar", [(-11, 7), (11, 7)], -32, dz=3.4), oid="environment")


# ---- the airport (levels 2 and 6) --------------------------------------------------------

PLANE_GREY = [0.55, 0.58, 0.55, 1]
PLANE_TAIL_Z = -17.0       # level 2: the parked plane's open tail, just behind the cars


def plane_body(tail_z):
    """A cargo plane with its tail end at tail_z and its nose towards -z: a
    hollow hold the cars drive out of (no colliders), wings, fin and engines."""
    mid = tail_z - 15
    return [
        mesh("HoldRoof", [0, 5.4, mid], [5.0, 0.3, 30], PLANE_GREY),
        mesh("HoldSideL", [-2.5, 2.9, mid], [0.2, 5.0, 30], PLANE_GREY),
        mesh("HoldSideR", [2.5, 2.9, mid], [0.2, 5.0, 30], PLANE_GREY),
        mesh("Nose", [0, 3.0, tail_z - 31.5], [5.0, 5.2, 3.5], PLANE_GREY),
        mesh("Cockpit", [0, 4.6, tail_z - 33.2], [3.4, 1.2, 0.1], GLASS),
        mesh("Wings", [0, 5.8, mid - 2], [42, 0.5, 6], PLANE_GREY),
        mesh("Fin", [0, 9.5, tail_z - 2.5], [0.5, 7, 4], PLANE_GREY),
        mesh("TailWings", [0, 7.2, tail_z - 2.5], [14, 0.4, 3], PLANE_GREY),
        mesh("EngineL", [-9, 4.9, mid], [1.8, 1.6, 1.8], DARK, "Cylinder", [90, 0, 0]),
        mesh("EngineR", [9, 4.9, mid], [1.8, 1.6, 1.8], DARK, "Cylinder", [90, 0, 0]),
        mesh("EngineL2", [-15, 5.1, mid], [1.6, 1.4, 1.6], DARK, "Cylinder", [90, 0, 0]),
        mesh("EngineR2", [15, 5.1, mid], [1.6, 1.4, 1.6], DARK, "Cylinder", [90, 0, 0]),
    ]


def parked_plane():
    """Level 2's plane once it has landed: its tail door swings open with the
    button (PlaneAnimation) and its ramp comes down; then the carrier opens."""
    anim = {"type": "PlaneAnimation", "PlaneBack": "#tailDoor", "speed": 30, "PlaneBackOpenButton": "#openTailBtn",
            "Level9TruckPartsAnimScript": "#rig/TruckPartsAnim", "RampRaiseButton": "#releaseRampBtn",
            "PlaneRamp": "#planeRamp", "TruckAnimationCamera": "#openingCamera",
            "ThisPlaneAnimationCamera": "#planeCamera"}
    door = {"name": "TailDoor", "id": "tailDoor", "position": [2.4, 0, PLANE_TAIL_Z], "rotation": [0, -90, 0],
            "children": [mesh("Panel", [0, 2.7, 2.4], [0.15, 5.2, 4.8], [0.5, 0.53, 0.5, 1])]}
    return group("C130", plane_body(PLANE_TAIL_Z) + [
        door, mesh("PlaneRamp", [0, 0.25, PLANE_TAIL_Z + 1.2], [4.6, 0.12, 2.6], STEEL, rot=[-8, 0, 0], active=False,
                   oid="planeRamp"),
        fixed_camera("PlaneCamera", "planeCamera", [-8, 4, -4], [5, 153, 0], active=True)],
        oid="c130", active=False, components=[anim])


LANDING_FROM = [30, 45, 300]
LANDING_TO = [0, 0, -32]


def landing_plane():
    """The plane coming in to land during the opening: it flies to its stand and goes."""
    mover = {"type": "AiPlaneAnimation", "Target1": "#landingEnd/Transform", "TruckLook": "#landingLook/Transform",
             "speed": 34}
    body = group("Plane", plane_body(PLANE_TAIL_Z - LANDING_TO[2]))
    return [group("C130Anim", [body], oid="c130Anim", pos=list(LANDING_FROM), components=[mover]),
            {"name": "LandingEnd", "id": "landingEnd", "position": list(LANDING_TO)},
            # its own forward (+z) stays towards here: the nose, towards -z, leads the way in
            {"name": "LandingLook", "id": "landingLook", "position": [0, 0, 900]}]


def airfield(extra=()):
    """Runway, taxiway, apron, terminal and tower."""
    return group("Environment", [
        solid("Ground", [0, -0.5, 0], [500, 1, 800], [0.4, 0.52, 0.32, 1]),
        mesh("Apron", [0, 0.01, -10], [60, 0.02, 70], [0.5, 0.5, 0.5, 1]),
        mesh("Runway", [-45, 0.01, 0], [30, 0.02, 700], [0.22, 0.22, 0.24, 1]),
    ] + [mesh("RunwayMark%d" % i, [-45, 0.025, -300 + 30 * i], [1, 0.02, 12], WHITE) for i in range(20)] + [
        solid("Terminal", [45, 6, -20], [20, 12, 70], [0.7, 0.75, 0.8, 1]),
        mesh("ControlTower", [40, 16, 30], [3, 32, 3], WHITE, "Cylinder"),
        mesh("TowerCab", [40, 33, 30], [7, 3, 7], [0.3, 0.5, 0.6, 1], "Cylinder"),
    ] + list(extra), oid="environment")


# the camera watches the plane come in over the apron and roll to its stand
AIRPORT_TRACK = [(0, [22, 12, -70], [-6, 356, 0]), (6, [22, 12, -70], [-2, 348, 0]), (10, [20, 10, -62], [8, 325, 0])]
DEPARTURE_TRACK = [(0, [-30, 18, 30], [18, 140, 0]), (8, [-18, 9, 0], [14, 150, 0]), (16, [-12, 7, -8], [14, 160, 0])]


# ---- the variants --------------------------------------------------------------------------

LOAD = {"direction": "load", "parts": "TruckPartsAnim", "car1": "LoadCar1", "car2": "LoadCar2"}
UNLOAD = {"direction": "unload", "car1": "UnLoadCar1", "car2": "UnLoadCar2", "confirmText": "NEXT CAR"}

RIGS = {
    # the airport: the plane lands in the opening and stands with its tail to the
    # carrier; its tail door's end opens the carrier (the parts animation waits
    # switched off), both cars drive out of the hold and up, deck and ramp rise
    "CarrierLevel02": dict(LOAD, name="CarrierHauler", partsEnabled=False, releaseActive=False,
                           clear=raise_clear(), raiseButtons=True,
                           buttons=[carrier_button("OpenTailBtn", "openTailBtn", "OPEN TAIL DOOR",
                                                   [call("#c130/PlaneAnimation", "PlaneBackOpenBtn_Click")])]),
    # the car yard: loaded, then the carrier is driven out of the yard into the
    # showroom's loading bay, both of whose markers it must cover
    "CarrierLevel27": deliver("Level27Clear", guide_from=18),
    # the ramp's end brings the drive button and the release tap offers the deck button
    "CarrierLevel06": dict(UNLOAD, name="CarrierHauler", parts="Level6TruckPartsAnim",
                           releaseExtra=[call("#lowerDeckBtn", "SetActive", True)],
                           partsExtra={"SkyBlueCarParkingCheckPoint": "#car1Guidance"},
                           clear={"type": "Level06Clear"}, children=[unload_yard("car1Guidance")]),
    # turned across the yard; car 2 waits beside the ramp as a static copy; both cars
    # count only facing the carrier's way, and each freezes only once its ring is full
    "CarrierLevel23": dict(LOAD, name="CarrierHeading", parts="Level23TruckPartsAnim", car1="Level23LoadCar1",
                           car2="Level23LoadCar2", yaw=270,
                           partsExtra={"YellowCarParkingCheckpoints": "#car1Guide", "ParkingCar1": "#parkingCar1"},
                           car1Extra={"ParkingCar2": "#waitingCar2", "RedCarParkingCheckpoints": "#car2Guide"},
                           clear=raise_clear("Level23Clear", "Level23TruckPartsAnim"), raiseButtons=True,
                           children=[parked_car("ParkingCar1", "parkingCar1", [0, 0.1, -19.0], CAR1_COLOR, active=True),
                                     parked_car("WaitingCar2", "waitingCar2", [0, 0.1, -25.0], CAR2_COLOR, active=True),
                                     stripes("Car1Guide", "car1Guide", [0, 0, -15.0], [0, 0, 1.2], 2,
                                             [0.98, 0.85, 0.15, 1]),
                                     stripes("Car2Guide", "car2Guide", [0, 0, -22.0], [0, 0, 2.5], 3, [1, 0.2, 0.2, 1])]),
    "CarrierLevel22": dict(LOAD, name="CarrierHauler", partsEnabled=False, releaseActive=False, openingActive=False,
                           car2Extra={"ParkingPoint2": "#drivingTruck"}, rings=3, driveAway="Level22Clear",
                           children=[garage(),
                                     stripes("Guidance", "guidance", [0, 0, 12], [0, 0, 8], 4, [0.95, 0.85, 0.1, 1]),
                                     fixed_camera("GarageCamera", "garageCamera", [-9, 5, -32], [8, 20, 0], active=True)],
                           buttons=[carrier_button("OpenDoorBtn", "openDoorBtn", "OPEN DOOR",
                                                   [call("#garage/garageDoorOpenAnimation", "ContainerOpenBtn_Click")])]),
    # the ramp step offers nothing here: the scene shows the deck button from the start; this
    # level's opening leaves the driving controls hidden, so the drive button brings them back
    "CarrierLevel07": dict(UNLOAD, name="CarrierHauler", parts="Level7TruckPartsAnim", car1="Level7UnLoadCar1",
                           car2="Level7UnLoadCar2", lowerDeckActive=True, clear={"type": "Level07Clear"},
                           loadExtra=[call("#levelData/AdditivteLevelData", "ShowDrivingControls")],
                           car1Extra={"WhiteCarParkingCheckPoint": "#car2Guidance"},
                           children=[unload_yard("car1Guidance"),
                                     stripes("Car2Guidance", "car2Guidance", [0, 0, -14.5], [0, 0, -1.2], 3,
                                             [0.95, 0.95, 0.95, 0.9])]),
    # stands open from the start; car 2 comes up the road chased by police
    "CarrierLevel08": dict(LOAD, name="CarrierHauler", lowered=True, releaseActive=False, car1Active=False,
                           partsExtra={"DockLowerButton": "#openedParts", "LoadCarBtn": "#openedParts"},
                           car2Start=[0, 0.6, CHASE_START_Z],
                           # car 2's hand-over shows the complete panel itself; the parking check
                           # on the level's clear object, standing in car 2's slot once it is on,
                           # then lets the mission manager pay and stop its clock
                           clear={"type": "Level08Clear", "ParkImage": "#ring3/Image", "ParkImageObject": "#ring3"},
                           clearSensor=True, rings=3,
                           confirmExtra=[call("#chaseLinks/ManagerChaseLinks", "ShowPoliceCars"),
                                         call("#chaseLinks/ManagerChaseLinks", "ShowPlayerHealth")],
                           children=[group("OpenedParts", [], oid="openedParts", active=False),
                                     chase_road(), chase_links()]),
    # the lumber yard: the cars wait outside the gate; the logs across it are dropped
    # once car 1 is handed over, and the raised deck ends the level (the ramp stays down)
    "CarrierLevel09": dict(LOAD, name="CarrierHauler", parts="Level9TruckPartsAnim", car1="Level9LoadCar1",
                           car2="Level9LoadCar2", clear=raise_clear("Level09Clear", "Level9TruckPartsAnim"),
                           raiseButtons=True, slot1FrontId="slot1Front",
                           partsExtra={"YellowCarParkingCheckpoints": "#car1Guide", "ParkingCar1": "#parkingCar1"},
                           car1Extra={"RedCarParkingCheckpoints": "#car2Guide"},
                           loadExtra=[call("#dropLog1Btn", "SetActive", True)],
                           children=[parked_car("ParkingCar1", "parkingCar1", [0, 0.1, -19.0], CAR1_COLOR, active=True),
                                     yard_gate(),
                                     stripes("Car1Guide", "car1Guide", [0, 0, -15.0], [0, 0, 1.2], 2,
                                             [0.98, 0.85, 0.15, 1]),
                                     stripes("Car2Guide", "car2Guide", [0, 0, -22.0], [0, 0, 2.5], 3, [1, 0.2, 0.2, 1])],
                           buttons=drop_log_buttons()),
    # the deck is never lowered: the ramp's button brings car 1 at once, both cars stand on
    # the lower deck, front and rear, and raising the ramp wins (the parts animation itself
    # offers the release button at start)
    "CarrierLevel10": dict(LOAD, name="CarrierHauler", parts="Level10TruckPartsAnim", car1="Level10LoadCar1",
                           car2="Level10LoadCar2", clear=raise_clear("Level10Clear", "Level10TruckPartsAnim"),
                           raiseButtons=True, releaseActive=False, slot1Z=1.0,
                           partsExtra={"YellowCarParkingCheckpoints": "#car1Guide"},
                           car1Extra={"RedCarParkingCheckpoints": "#car2Guide"},
                           children=[stripes("Car1Guide", "car1Guide", [0, 0, -16.0], [0, 0, 2.0], 2,
                                             [0.98, 0.85, 0.15, 1]),
                                     stripes("Car2Guide", "car2Guide", [0, 0, -22.0], [0, 0, 2.5], 3, [1, 0.2, 0.2, 1])]),
    # loaded in the port's car park, the carrier is then parked on the quay beside the ship
    "CarrierLevel11": dict(LOAD, name="CarrierHauler", car2Extra={"ParkingPoint2": "#drivingTruck"}, rings=3,
                           driveAway="Level11Clear",
                           children=[stripes("QuayGuide", "quayGuide", [0, 0, 20], [0, 0, 10], 4,
                                             [0.95, 0.85, 0.1, 1], active=True)]),
    # the ramp's end brings the drive button and the release tap offers the deck button;
    # the drive button comes again when the deck is down (tapped once is enough)
    "CarrierLevel12": dict(UNLOAD, name="CarrierHauler", parts="Level12TruckPartsAnim", car1="Level12UnLoadCar1",
                           car2="Level12UnLoadCar2", clear={"type": "Level12Clear"},
                           releaseExtra=[call("#lowerDeckBtn", "SetActive", True)],
                           car1Extra={"WhiteCarParkingCheckPoint": "#car2Guidance"},
                           children=[group("UnloadYard", ground_bays([
                               ("Slot1", "slot1", "UnloadedCar1", "unloadedCar1", BAY1, SLOT1_COLOR, CAR1_COLOR),
                               ("Slot2", "slot2", "UnloadedCar2", "unloadedCar2", BAY2, SLOT2_COLOR, CAR2_COLOR)])),
                               stripes("Car2Guidance", "car2Guidance", [0, 0, -14.5], [0, 0, -1.2], 3,
                                       [0.95, 0.95, 0.95, 0.9])]),
}

RIGS.update({
    "CarrierLevel13": deliver("Level13Clear"),
    # turned with its bays: the cars count only standing at the bays' heading; the
    # ramp's end offers nothing, the scene shows the deck button from the start
    "CarrierLevel14": dict(UNLOAD, name="CarrierHauler", parts="Level14TruckPartsAnim", car1="Level14UnLoadCar1",
                           car2="Level14UnLoadCar2", lowerDeckActive=True, clear={"type": "Level14Clear"},
                           yaw=CAR_WASH_YAW, car1Extra={"WhiteCarParkingCheckPoint": "#car2Guidance"},
                           children=[unload_yard("car1Guidance"),
                                     stripes("Car2Guidance", "car2Guidance", [0, 0, -14.5], [0, 0, -1.2], 3,
                                             [0.95, 0.95, 0.95, 0.9])]),
    "CarrierLevel25": deliver("Level25Clear", guide_from=30, color=[0.2, 0.6, 0.95, 1]),
    # both cars wait in line as static copies; each freezes only once its ring is full
    "CarrierLevel16": dict(LOAD, name="CarrierHauler", parts="Level16TruckPartsAnim", car1="Level16LoadCar1",
                           car2="Level16LoadCar2", clear=raise_clear("Level16Clear", "Level16TruckPartsAnim"),
                           raiseButtons=True,
                           partsExtra={"YellowCarParkingCheckpoints": "#car1Guide", "ParkingCar1": "#parkingCar1"},
                           car1Extra={"ParkingCar2": "#waitingCar2", "RedCarParkingCheckpoints": "#car2Guide"},
                           children=[parked_car("ParkingCar1", "parkingCar1", [0, 0.1, -19.0], CAR1_COLOR, active=True),
                                     parked_car("WaitingCar2", "waitingCar2", CAR2_WAITING, CAR2_COLOR, active=True),
                                     stripes("Car1Guide", "car1Guide", [0, 0, -15.0], [0, 0, 1.2], 2,
                                             [0.98, 0.85, 0.15, 1]),
                                     stripes("Car2Guide", "car2Guide", [0, 0, -22.0], [0, 0, 2.5], 3, [1, 0.2, 0.2, 1])]),
    # the flat-bed: both cars on the one deck, front and rear; the opening camera stays
    # with the load tap until the tractor has driven off, then the carrier goes to the barn
    "CarrierLevel17": dict(deliver("Level17Clear", guide_from=14), noDeck=True, slot1Z=FLATBED_SLOT1_Z,
                           parts="Level17TruckPartsAnim",
                           partsExtra={"ParkingCar1": "#parkingCar1", "TypeWriterTextObj": "#typeWriter"},
                           loadExtra=[call("#tractorParked", "SetActive", False), call("#tractor", "SetActive", True)],
                           buttons=[message("The tractor pulls over. Load both cars, then drive them to the barn.")]),
    # one classic car up the flat-bed; its full ring brings the raise camera and the ramp button
    "CarrierLevel18": dict(LOAD, name="CarrierHauler", parts="Level18TruckPartsAnim", car1="Level18LoadCar", car2=None,
                           noDeck=True, slot1Z=1.0, rings=1, clearCamera=True, raiseButtons="ramp",
                           clear={"type": "Level18Clear", "RaiseRampBtn": "#raiseRampBtn", "TruckRamp": RAMP,
                                  "speed": 4, "DriveCamera": "#car1Camera", "DriveCar": "#car1",
                                  "TruckLoadedCar": "#loadedCar1", "TruckAnimScript": "#rig/Level18TruckPartsAnim"},
                           partsExtra={"TypeWriterTextObj": "#typeWriter", "AnimationCamera2": "#openingCamera2"},
                           children=[fixed_camera("OpeningCamera2", "openingCamera2", [10, 5, 4], [12, -120, 0],
                                                  active=True)],
                           buttons=[message("A show winner: drive it gently up the ramp.")]),
    # the race cars are released one by one as the carrier passes the pit lane's gates
    "CarrierLevel19": dict(deliver("Level19Clear", guide_from=24, color=[0.9, 0.15, 0.15, 1]),
                           driveAwayExtra=[race_gate_driver()]),
    # the ramp's end brings the drive button and the release tap the deck button; car 1's bay
    # stands at the rental lot's heading and counts only with the car straight in it
    "CarrierLevel26": dict(UNLOAD, name="CarrierHauler", parts="Level26TruckPartsAnim", car1="Level26UnLoadCar1",
                           car2="UnLoadCar2", clear={"type": "Level26Clear"}, yaw=RENTAL_YAW,
                           releaseExtra=[call("#lowerDeckBtn", "SetActive", True)],
                           partsExtra={"SkyBlueCarParkingCheckPoint": "#car1Guidance"},
                           car1Extra={"WhiteCarParkingCheckPoint": "#car2Guidance"},
                           children=[unload_yard("car1Guidance"),
                                     stripes("Car2Guidance", "car2Guidance", [0, 0, -14.5], [0, 0, -1.2], 3,
                                             [0.95, 0.95, 0.95, 0.9])]),
})

TEMPLATE_NOTES = {
    "CarrierRigTruck": "The carrier of the loading levels: cab, lower deck, ramp, upper deck and lifting arm; each\n"
                       "level's copy adds the slots and static cars on its decks.",
    "CarrierRigFlatbed": "The flat-bed carrier of the loading levels: cab, deck and ramp.",
    "CarrierCar": "The small car the player drives onto or off the carrier (car 1's paint).",
    "CarrierDrivingTruck": "The loaded carrier the player drives to a level's destination, both cars aboard; each\n"
                           "level's copy adds its parking check to the ParkSensor.",
    "CarrierDrivingFlatbed": "The loaded flat-bed the player drives to a level's destination, both cars aboard.",
    "ParkedCar": "A small car standing still, without physics: on a deck, in a bay or on a lot (car 1's paint).",
}

NOTES = {
    "CarrierLevel27": "The car yard: both cars drive up onto the parked carrier, then the carrier is driven into the\n"
                      "showroom's loading bay, covering both of its markers.",
    "CarrierLevel02": "The airport: the plane lands and opens its tail; both cars drive out of its hold up onto the\n"
                      "carrier, then deck and ramp are raised.",
    "CarrierLevel06": "The airport departure: the carrier arrives loaded at the cargo plane and both cars back\n"
                      "down into bays behind it.",
    "CarrierLevel23": "The turned car yard: each car counts as loaded only facing the carrier's way.",
    "CarrierLevel22": "The garage: the door slides open, both cars are loaded, the truck is parked down the road.",
    "CarrierLevel07": "Unloading in the narrow yard: each car counts only standing within about 20 degrees of straight\nin its bay.",
    "CarrierLevel08": "The chase: the carrier stands open, car 1 drives up, car 2 is chased by police to the\n"
                      "repaint garage and then up onto the carrier.",
    "CarrierLevel09": "The lumber yard: two logs are dropped from the gate, both cars are loaded, and the level is won\n"
                      "once the deck is raised.",
    "CarrierLevel10": "The dealer's back lot: the deck stays up, both cars drive onto the lower deck, front and rear,\n"
                      "and raising the ramp wins.",
    "CarrierLevel11": "The port: both cars are loaded in the car park and the carrier is parked on the quay.",
    "CarrierLevel12": "The shopping street: both cars are unloaded into the showroom's bays behind the carrier.",
    "CarrierLevel13": "The auction yard: both cars are loaded and the carrier is driven up the slip road to the\n"
                      "services' lorry park.",
    "CarrierLevel14": "The car wash: the carrier stands askew on the forecourt and each car counts only backed\n"
                      "straight into its bay.",
    "CarrierLevel25": "The ferry terminal: both cars are loaded in the waiting lanes and the carrier is parked at the\n"
                      "ferry's bow ramp.",
    "CarrierLevel16": "The factory lot: two new cars drive up off the line, then deck and ramp are raised.",
    "CarrierLevel17": "The farm lane: a flat-bed carrier, the tractor pulls over, both cars are loaded and the\n"
                      "carrier is parked right inside the barn.",
    "CarrierLevel18": "The classic car show: one car is driven up the flat-bed and the ramp is raised.",
    "CarrierLevel19": "The race circuit: both cars are loaded in the paddock and the carrier is parked in its pit box.",
    "CarrierLevel26": "The airport car rental: both cars are unloaded; car 1 counts only straight in its bay.",
}


SHOWROOM_Z = 46.0          # level 27: the showroom's loading bay, down the lane from the yard


def showroom_lane():
    """Level 27: the car yard, the lane out of it and the showroom with its loading bay."""
    # the shed stands well back: its shadow and walls stay out of car 2's camera
    return yard(44, -8, -44, extra=[
        mesh("Lane", [0, 0.01, 32], [8, 0.02, 36], ROAD),
        solid("LaneFenceL", [-5.5, 0.6, 32], [0.2, 1.2, 28], WHITE),
        solid("LaneFenceR", [5.5, 0.6, 32], [0.2, 1.2, 28], WHITE),
        solid("Showroom", [0, 4, SHOWROOM_Z + 14], [26, 8, 10], [0.85, 0.85, 0.9, 1]),
        mesh("ShowroomSign", [0, 8.6, SHOWROOM_Z + 8.9], [14, 1.4, 0.2], [0.1, 0.3, 0.75, 1]),
        solid("BayWallL", [-4.5, 1.5, SHOWROOM_Z + 2], [0.3, 3, 12], STEEL),
        solid("BayWallR", [4.5, 1.5, SHOWROOM_Z + 2], [0.3, 3, 12], STEEL)])


def surroundings(name):
    if name == "CarrierLevel02":
        return airfield()
    if name == "CarrierLevel06":
        # night at the cargo stand: the plane for the cars stands beside the carrier, its tail open
        plane = plane_body(-8) + [mesh("TailDoorOpen", [2.4, 2.7, -5.6], [0.15, 5.2, 4.8], [0.5, 0.53, 0.5, 1]),
                                  mesh("Ramp", [0, 0.25, -6.8], [4.6, 0.12, 2.6], STEEL, rot=[-8, 0, 0])]
        return airfield([group("CargoPlane", plane, pos=[24, 0, 0])])
    if name == "CarrierLevel27":
        return showroom_lane()
    if name == "CarrierLevel07":
        # a narrow yard between warehouse walls: the bays leave little room to turn
        return yard(60, -16, -50, half_width=5.5, extra=[
            solid("WarehouseL", [-9, 4, -20], [6, 8, 30], [0.55, 0.45, 0.4, 1]),
            solid("WarehouseR", [9, 4, -20], [6, 8, 30], [0.5, 0.5, 0.55, 1])])
    if name == "CarrierLevel23":
        env = yard(44, -8, -34)
        env["rotation"] = [0, 270, 0]
        return env
    places = {
        "CarrierLevel09": lumber_yard, "CarrierLevel10": dealer_lot, "CarrierLevel11": port,
        "CarrierLevel12": shopping_street, "CarrierLevel13": auction_services,
        "CarrierLevel14": lambda: turned(car_wash(), CAR_WASH_YAW), "CarrierLevel25": ferry_terminal,
        "CarrierLevel16": factory_lot, "CarrierLevel17": farm_lane, "CarrierLevel18": car_show,
        "CarrierLevel19": race_circuit, "CarrierLevel26": lambda: turned(car_rental(), RENTAL_YAW),
    }
    if name in places:
        return places[name]()
    if name == "CarrierLevel22":
        return group("Environment", [
            solid("Ground", [0, -0.5, 0], [240, 1, 240], GRASS),
            mesh("Yard", [0, 0.01, -22], [16, 0.02, 24], ASPHALT),
            mesh("Road", [0, 0.01, 40], [10, 0.02, 80], ROAD)], oid="environment")
    return group("Environment", [solid("Ground", [0, -0.5, 0], [400, 1, 400], GRASS),
                                 mesh("Yard", [0, 0.01, -8], [16, 0.02, 44], ASPHALT)], oid="environment")


def extras(name):
    if name == "CarrierLevel02":
        return [parked_plane()] + landing_plane()
    if name == "CarrierLevel23":
        # the poses the heading check is tried with: the lower... upper slot, backwards and forwards
        from carrier_assets_kit import SLOT1_LOCAL_Z, turn_yaw, upper_deck_pose
        pos, deg = upper_deck_pose(SLOT1_LOCAL_Z, 0.3)
        wrong = turn_yaw({"name": "Car1WrongWay", "position": list(pos), "rotation": [-deg, 180, 0]}, 270)
        start = turn_yaw({"name": "Car1Start", "position": [0, 0.6, -19.0]}, 270)
        return [group("SlotPoses", [wrong, start])]
    if name == "CarrierLevel22":
        return [destination(60)]
    if name == "CarrierLevel27":
        # between the bay's walls: both markers at once, closer than the truck is long
        return [destination(SHOWROOM_Z, [0.2, 0.45, 0.95, 0.8], front=3.5, back=-3.5, depth=3.0)]
    if name == "CarrierLevel11":
        return [destination(QUAY_Z, [0.95, 0.85, 0.1, 0.8])]
    if name == "CarrierLevel13":
        return [destination(SERVICES_Z)]
    if name == "CarrierLevel14":
        # car 1 in its bay at the yard's own heading, 30 degrees off the bays' (a pose the gate refuses),
        # and back on the lower deck
        from carrier_assets_kit import turn_yaw
        return [group("SlotPoses", [
            turn_yaw({"name": "Car1Skewed", "position": [0.4, 0.6, BAY1[2]], "rotation": [0, 30, 0]}, CAR_WASH_YAW),
            turn_yaw({"name": "Car1Start", "position": [0, 1.5, -6.8]}, CAR_WASH_YAW)])]
    if name == "CarrierLevel25":
        return [destination(FERRY_Z, [0.2, 0.6, 0.95, 0.8])]
    if name == "CarrierLevel17":
        # inside the barn: both markers at once, so they stand closer than the truck is long
        return [destination(BARN_Z, [0.95, 0.85, 0.1, 0.8], front=3.5, back=-3.5, depth=3.0)] + tractor() + [
            parked_car("ParkingCar1", "parkingCar1", [0, 0.1, -19.0], CAR1_COLOR, active=True)]
    if name == "CarrierLevel19":
        return [destination(PIT_Z, [0.9, 0.15, 0.15, 0.8])] + race_traffic()
    if name == "CarrierLevel26":
        # car 1 in its bay 10 degrees off the bay's heading (a pose the gate refuses), and back on the deck
        from carrier_assets_kit import turn_yaw
        return [group("SlotPoses", [
            turn_yaw({"name": "Car1Skewed", "position": [0.3, 0.6, BAY1[2]], "rotation": [0, 10, 0]}, RENTAL_YAW),
            turn_yaw({"name": "Car1Start", "position": [0, 1.5, -6.8]}, RENTAL_YAW)])]
    if name == "CarrierLevel07":
        return [group("SlotPoses", [{"name": "Car1Skewed", "position": [0.4, 0.6, BAY1[2]], "rotation": [0, 35, 0]},
                                    {"name": "Car1Start", "position": [0, 1.5, -6.8]}])]
    return []


# ---- the container factory (level 5): the loaded carrier driven there ----------------------

FACTORY_Z = 236.0          # the factory yard's loading point
CHAIN_FROM, CHAIN_STEP = 22, 26
FACTORY_TRACK = [(0, [20, 30, -30], [25, -20, 0]), (12, [-20, 35, 120], [30, 20, 0]), (26, [0, 30, 200], [30, 0, 0])]
BOX_COLORS = [[0.75, 0.2, 0.15, 1], [0.15, 0.35, 0.7, 1], [0.2, 0.55, 0.3, 1], [0.85, 0.6, 0.1, 1]]


def factory_road():
    """The industrial road from the truck stop to the container factory's yard."""
    sheds = []
    for i, z in enumerate(range(10, 200, 28)):
        for side in (-1, 1):
            h = 7 + (i * 5 + (side + 1) * 3) % 9
            sheds.append(solid("Shed%d%s" % (i, "L" if side < 0 else "R"), [side * 17, h / 2, z], [12, h, 20],
                               [[0.6, 0.58, 0.55, 1], [0.5, 0.55, 0.6, 1], [0.62, 0.5, 0.42, 1]][(i + side) % 3]))
    stacks = []
    for i, (x, z, h) in enumerate([(-14, 250, 3), (-14, 266, 2), (14, 250, 2), (14, 266, 3), (-6, 282, 2), (6, 282, 3)]):
        stacks += [solid("Container%d_%d" % (i, k), [x, 1.3 + 2.6 * k, z], [2.5, 2.6, 12], BOX_COLORS[(i + k) % 4])
                   for k in range(h)]
    return group("Environment", [
        solid("Ground", [0, -0.5, 130], [300, 1, 420], [0.38, 0.5, 0.3, 1]),
        mesh("Road", [0, 0.01, 110], [10, 0.02, 260], ROAD),
        mesh("CentreLine", [0, 0.02, 110], [0.2, 0.02, 250], WHITE),
        solid("KerbL", [-5.6, 0.15, 110], [0.4, 0.3, 250], STEEL),
        solid("KerbR", [5.6, 0.15, 110], [0.4, 0.3, 250], STEEL),
        mesh("FactoryYard", [0, 0.015, 262], [40, 0.02, 56], ASPHALT),
        solid("FactoryHall", [0, 6, 300], [44, 12, 14], [0.72, 0.72, 0.76, 1]),
        mesh("FactorySign", [0, 11, 292.9], [20, 1.8, 0.2], [0.85, 0.45, 0.1, 1]),
        solid("GantryLegL", [-10, 7, 258], [1, 14, 1], AMBER),
        solid("GantryLegR", [10, 7, 258], [1, 14, 1], AMBER),
        mesh("GantryBeam", [0, 14.5, 258], [22, 1, 1.4], AMBER),
    ] + sheds + stacks, oid="environment")


def arrow_chain():
    """The arrows down the road: one lit at a time, each put out as the carrier
    reaches it (ArrowShowScript on the carrier's sensor)."""
    arrows = []
    for i, z in enumerate(range(CHAIN_FROM, int(FACTORY_Z) - 10, CHAIN_STEP)):
        arrows.append({"name": "Arrow%d" % i, "id": "chain%d" % i, "tag": "Arrow", "position": [0, 0, z],
                       "active": i == 0, "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 3, 2]}],
                       "children": [mesh("Mark", [0, 0.5, 0], [2.6, 0.6, 3.2], [0.98, 0.75, 0.1, 1], "Wedge",
                                         extra=[{"type": "ScrollingArrows"}]),
                                    mesh("Beacon", [0, 3.5, 0], [0.8, 0.8, 0.8], [0.98, 0.75, 0.1, 1], "Sphere")]})
    return group("ArrowChain", arrows, oid="arrowChain", active=False), ["#chain%d" % i for i in range(len(arrows))]


def container_factory_level():
    chain, refs = arrow_chain()
    # nothing stood here before: the carrier comes out loaded with the opening's end
    truck, camera = driving_truck(dict(LOAD, name="CarrierHauler"), "Level05Clear", switch_off=(),
                                  sensor_extra=[{"type": "ArrowShowScript", "Arrows": refs}])
    ui = carrier_canvas([park_ring("ParkRing3", "ring3")], oid="carrierButtons")
    data = dict(CUT, MainTruckLoaded="#drivingTruck", DrivingCanvas="#carrierButtons", Arrows="#arrowChain")
    return {"objects": [factory_road(), chain, truck, camera, destination(FACTORY_Z, [0.98, 0.75, 0.1, 0.8]), ui,
                        # a skipped opening still brings the loaded carrier
                        opening_scene(track=FACTORY_TRACK, skip_extra=[call("#drivingTruck", "SetActive", True),
                                                                       call("#carrierButtons", "SetActive", True)]),
                        level_data(data)]}


NOTES_05 = ("The container factory: the boss's call, then the loaded carrier is driven down the industrial road,\n"
            "arrow after arrow, and parked in the factory's yard.")


# The levels with an opening: its camera track and what the opening's end brings
# (the loaded truck, the plane). The rig stays off until then.
CUT = {"CutSceneTimeline_Show": "#cutScene", "SkipBtn": "#skipBtn", "TxtCharcterTalking": "#talk/Text"}
OPENINGS = {
    # no lines at the airport: no talk panel and no skip
    "CarrierLevel02": (AIRPORT_TRACK, {"CutSceneTimeline_Show": "#cutScene", "MainTruckLoaded": "#rig", "C130": "#c130",
                                       "C130Anim": "#c130Anim"}),
    "CarrierLevel06": (DEPARTURE_TRACK, dict(CUT, MainTruckLoaded="#rig")),
}


def level_scene(name):
    rig = carrier_rig(RIGS[name])
    objects = [surroundings(name), rig] + extras(name)
    fields = None
    if name in OPENINGS:
        track, fields = OPENINGS[name]
        rig["active"] = False
        # a skipped opening still brings the loaded carrier
        objects.append(opening_scene(lines_canvas="SkipBtn" in fields, track=track,
                                     skip_extra=[call("#rig", "SetActive", True)]))
    return {"objects": objects + [level_data(fields)]}


def main():
    check_geometry()
    for name, template in templates().items():
        write_carrier("assets/templates/%s.template.json" % name, template, TEMPLATE_NOTES[name])
    for name in RIGS:
        write_carrier("assets/scenes/%s.scene.json" % name, level_scene(name), NOTES[name])
    write_carrier("assets/scenes/CarrierLevel05.scene.json", container_factory_level(), NOTES_05)


if __name__ == "__main__":
    main()
