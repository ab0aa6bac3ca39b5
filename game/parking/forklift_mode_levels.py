"""The forklift mode's ten levels as one table: each row names what the
level holds (the loads, where each one goes, the scenery) and the builders
below make its objects from the forklift kit's pieces.

Every level starts with the forklift at its spawn point, (0, 0, 0) heading +z,
in the same yard; places are metres from there. The loads' and stops' places
follow the routes the e2e scripts drive (tests/e2e/forklift_mode_NN): where the
forklift's arms are when it lifts and when it sets down."""
from dataclasses import dataclass, field

from forklift_assets_kit import *  # noqa: F401,F403
from forklift_assets_kit import lorry, marker, pallet, platform, platform_points, raised_floor, volume

CAR_PAINT = [[0.85, 0.15, 0.12, 1], [0.1, 0.35, 0.9, 1], [0.95, 0.8, 0.15, 1]]
CRATES = [[0.55, 0.38, 0.2, 1], [0.3, 0.45, 0.7, 1], [0.7, 0.3, 0.25, 1]]
PALLET_HEIGHT = 0.47        # runners and deck 0.22, crate 0.25: one pallet's top over its bottom
RACK = [0.25, 0.45, 0.85, 1]
BEAM = [0.95, 0.45, 0.1, 1]
BAY_PAINT = [0.95, 0.95, 0.9, 1]


@dataclass
class Load:
    """What waits to be picked: a pallet (wide: its openings need the arms
    spread) or a car, lying across the forklift's way."""
    at: tuple                # x, z of its middle
    kind: str = "pallet"     # "pallet", "wide" or "car"
    yaw: float = 0


@dataclass
class Stop:
    """Where a load goes: its delivered copy stands at `at` (x, z) on a
    surface `top` metres up, turned `yaw`, and the load is lowered into the
    marked square there. With a `hold` (x, z from the place) the forklift is
    held as its arm tips reach that point, so the forks stop over the place:
    on a lorry, a stack or a shelf, where the forks stand well off the ground."""
    at: tuple
    top: float = 0
    yaw: float = 0
    hold: tuple = None


@dataclass
class Level:
    objective: str
    loads: list              # one per stop, picked in order
    stops: list
    scenery: list = field(default_factory=list)   # builders of the level's own props
    multi: bool = False      # ForkliftLvl: the loads come out one after another


# ---- scenery builders --------------------------------------------------------------

def rack(x, z, shelves, yaw=0, width=2.2, depth=1.2):
    """A pallet rack: uprights and a solid shelf at each height of `shelves`,
    each with a "truckloadingBody" layer that stops forks lowered onto it."""
    parts = []
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(solid("Upright", [sx * (width / 2 + 0.05), 1.3, sz * depth / 2], [0.1, 2.6, 0.1], RACK))
    for i, h in enumerate(shelves):
        parts.append(solid("Shelf%d" % i, [0, h - 0.04, 0], [width, 0.08, depth], BEAM))
        parts.append(volume("ShelfTop%d" % i, "truckloadingBody", [0, h + 0.03, 0], [width - 0.4, 0.06, depth - 0.2]))
    parts.append(solid("BackStop", [0, 1.3, depth / 2 + 0.05], [width + 0.2, 2.6, 0.05], RACK))
    return group("Rack", parts, pos=[x, 0, z]) | {"rotation": [0, yaw, 0]}


def lorry_at(x, z, yaw=90, bed=0.8):
    """A flat lorry whose bed takes the loads (bed top `bed` up)."""
    return lorry("Lorry", [x, 0, z], bed_top=bed, yaw=yaw)


def bays(places, size=(3.0, 5.0)):
    """Painted parking bays on the ground for delivered cars."""
    w, d = size
    parts = []
    for i, (x, z, yaw) in enumerate(places):
        lines = [mesh("Line%d" % k, p, s, BAY_PAINT) for k, (p, s) in enumerate([
            ([-w / 2, 0.02, 0], [0.12, 0.02, d]), ([w / 2, 0.02, 0], [0.12, 0.02, d]),
            ([0, 0.02, -d / 2], [w, 0.02, 0.12])])]
        parts.append(group("Bay%d" % i, lines, pos=[x, 0, z]) | {"rotation": [0, yaw, 0]})
    return group("Bays", parts)


def upper_floor():
    """The moving platform ahead of the start and the raised floor it takes the forklift up to."""
    block, frame = raised_floor(PLATFORM, RISE, PLATFORM_SIZE)
    return group("UpperFloor", [platform("Platform", "lift", list(PLATFORM), RISE, size=PLATFORM_SIZE),
                                *platform_points("lift", list(PLATFORM), RISE), block] + frame)


# ---- the table -----------------------------------------------------------------------

# Difficulty rises down the table: one pallet straight ahead; round a corner;
# a wide pallet; onto a lorry; stacks of two and three; cars over two and three
# stops (the last one up the moving platform); a high shelf; three shelves of a
# rack. Places are where the forklift's arms are on each level's route (the e2e
# scripts drive them): the stack, the rack and the loads waiting for them lie on
# one route (the forklift reverses out, turns right round to the stack, and
# reverses back steering right), the bays and the platform on another.
STACK = (7.6, 1.71)                          # the middle of the stack (and of the rack)
STACK_HOLD = (0.55, 0)                       # it arrives heading east
STACK_DEPOT = [(0, 5.0), (-0.36, 5.0), (-0.1, 5.0)]   # where each load for the stack waits
BAYS = [(7.35, 1.72, 90), (-7.95, 1.72, -90)]         # ground bays east and west: x, z, heading on arrival
BAY_DEPOT = [(0, 5.0), (-0.6, 5.0), (0, 5.0)]
PLATFORM = (0, 0, 10.0)                      # the moving platform's deck, on the ground ahead
RISE = 3.0
PLATFORM_SIZE = (3.2, 5.0)
UPPER_BAY = (-0.15, 14.25)                   # on the raised floor beyond the platform
LORRY_BED = 0.65
SHELVES = (0.5, 1.1, 1.7)


def stack_stops(base, count):
    return [Stop(STACK, top=base + i * PALLET_HEIGHT, yaw=90, hold=STACK_HOLD) for i in range(count)]


LEVELS = [
    # 1: the first lift: the pallet ahead, its square further on the same line
    Level("Take the pallet to the marked square", [Load((0, 5.0))], [Stop((0, 9.4))]),
    # 2: the square is round a corner: reverse out, turn, drive in
    Level("Take the pallet to the square round the corner", [Load((0, 5.0))], [Stop((6.2, 5.3), yaw=75)]),
    # 3: a wide pallet: spread the arms (J) before driving in
    Level("Spread the forks for the wide pallet and take it to its square", [Load((0, 5.0), "wide")],
          [Stop((0, 11.5))]),
    # 4: up onto a lorry's bed: lift high, the forklift is held over the bed, lower
    Level("Load the pallet onto the lorry", [Load((0, 5.0))], [Stop((0, 9.3), top=0.8, hold=(0, 0.1))],
          [lambda: lorry_at(0.45, 9.3, yaw=90)]),
    # 5: a stack of two on the ground: the second pallet goes on top of the first
    Level("Stack the two pallets in the square", [Load(STACK_DEPOT[i]) for i in range(2)], stack_stops(0, 2),
          multi=True),
    # 6: a stack of three on a lorry's bed
    Level("Stack the three pallets on the lorry", [Load(STACK_DEPOT[i]) for i in range(3)],
          stack_stops(LORRY_BED, 3), [lambda: lorry_at(STACK[0] + 0.45, STACK[1], yaw=0, bed=LORRY_BED)], multi=True),
    # 7: cars: two cars, one to the bay east, one to the bay west
    Level("Park the two cars in their bays", [Load(BAY_DEPOT[i], "car", 90) for i in range(2)],
          [Stop(BAYS[i][:2], yaw=BAYS[i][2] + 90) for i in range(2)],
          [lambda: bays([(x, z, yaw + 90) for x, z, yaw in BAYS])], multi=True),
    # 8: three cars, the last one up the moving platform to the bay on the raised floor
    Level("Park the three cars: the last one goes up the lift", [Load(BAY_DEPOT[i], "car", 90) for i in range(3)],
          [Stop(BAYS[i][:2], yaw=BAYS[i][2] + 90) for i in range(2)] + [Stop(UPPER_BAY, top=RISE + 0.1, yaw=90)],
          [lambda: bays([(x, z, yaw + 90) for x, z, yaw in BAYS]), upper_floor], multi=True),
    # 9: a high shelf: lift nearly to the top
    Level("Put the pallet on the top shelf", [Load((0, 5.0))], [Stop((0, 8.9), top=1.6, hold=(0, 0.1))],
          [lambda: rack(0, 8.9, [0.8, 1.6])]),
    # 10: a full rack: three shelves, lowest first
    Level("Fill the rack: one pallet on each shelf", [Load(STACK_DEPOT[i]) for i in range(3)],
          [Stop(STACK, top=h, yaw=90, hold=STACK_HOLD) for h in SHELVES],
          [lambda: rack(STACK[0], STACK[1], SHELVES, yaw=90)], multi=True),
]


# ---- the objects of one level ---------------------------------------------------------

def car(name, oid, pos, yaw, colour, dummy=False, active=True):
    """A car the forks can slide under from its side: its body rests on four
    solid wheel blocks (the Colliders switch takes them off while it rides on
    the forks); a pointer over it goes when it is delivered. The delivered
    copy is static."""
    wheels, parts = [], [mesh("Cabin", [0, 0.98, -0.2], [1.5, 0.45, 2.0], GLASS)]
    for k, (wx, wz) in enumerate(((-0.8, 1.2), (0.8, 1.2), (-0.8, -1.2), (0.8, -1.2))):
        wid = "%sWheel%d" % (oid, k)
        parts.append({"name": "Wheel%d" % k, "id": wid, "position": [wx, 0.3, wz],
                      "components": [] if dummy else [{"type": "BoxCollider", "size": [0.24, 0.6, 0.6]}],
                      "children": [mesh("Tyre", [0, 0, 0], [0.6, 0.12, 0.6], TYRE, "Cylinder", [0, 0, 90])]})
        wheels.append("#" + wid)
    parts.append(mesh("Body", [0, 0.52, 0], [1.7, 0.55, 3.9], colour))
    comps = [{"type": "BoxCollider", "size": [1.7, 0.55, 3.9], "center": [0, 0.52, 0]}]
    o = {"name": name, "id": oid, "position": [pos[0], 0, pos[1]], "rotation": [0, yaw, 0], "components": comps,
         "children": parts}
    if not dummy:
        parts.append(pointer(oid, 3.0))
        o["tag"] = "PickableObj"
        comps.insert(0, {"type": "Rigidbody", "mass": 900, "angularDrag": 0.5})
        comps += [{"type": "Colliders", "Wheels": wheels, "PointArrow": "#" + oid + "Pointer"},
                  {"type": "Data", "Target": "#" + oid + "Pointer"}]
    if not active:
        o["active"] = False
    return o


def load_object(n, i, load, active):
    oid = "l%dload%d" % (n, i)
    if load.kind == "car":
        return car("Car%d" % i, oid, load.at, load.yaw, CAR_PAINT[i % 3], active=active)
    x, z = load.at
    o = pallet("Pallet%d" % i, oid, [x, 0, z], yaw=load.yaw, wide=load.kind == "wide", active=active,
               color=CRATES[i % 3])
    # A pointer over the waiting pallet, gone once it is on the forks (as a car's).
    o["children"].append(pointer(oid, 1.6))
    o["components"] += [{"type": "Colliders", "PointArrow": "#" + oid + "Pointer"},
                        {"type": "Data", "Target": "#" + oid + "Pointer"}]
    return o


def pointer(oid, height):
    return mesh("Pointer", [0, height, 0], [0.7, 0.6, 1.0], AMBER, "Wedge", rot=[90, 0, 0], oid=oid + "Pointer")


def delivered_object(n, i, load, stop):
    oid = "l%ddone%d" % (n, i)
    x, z = stop.at
    if load.kind == "car":
        return car("Parked%d" % i, oid, stop.at, stop.yaw, CAR_PAINT[i % 3], dummy=True, active=False)
    return pallet("Delivered%d" % i, oid, [x, stop.top, z], yaw=stop.yaw, wide=load.kind == "wide", dummy=True,
                  active=False, color=CRATES[i % 3])


def stop_object(n, i, load, stop):
    """The stop's marker with the volumes that belong to it (off until its
    load is on the forks): on the ground a square the lowered arms enter; up
    high also the hold just past the arm tips."""
    x, z = stop.at
    size = (3.2, 5.2) if load.kind == "car" else (1.9, 1.9)
    drop = (2.0, 0.09, 2.0) if load.kind == "car" else (1.3, 0.09, 1.3)
    kids = [volume("Drop", "ForkFinishLine", [0, 0.065, 0], list(drop))]
    if stop.hold:
        # A thin wall across the forklift's way (it arrives along the larger of the offset's two parts).
        hx, hz = stop.hold
        wall = [0.12, 2.0, 1.4] if abs(hx) > abs(hz) else [1.4, 2.0, 0.12]
        kids.append(volume("Hold", "ObjectOn", [hx, 1.0, hz], wall))
    # The hold's offset is in the yard's directions: a held stop's frame is not turned.
    return marker("Stop%d" % i, "l%dstop%d" % (n, i), [x, stop.top, z], size, kids, yaw=0 if stop.hold else stop.yaw)
