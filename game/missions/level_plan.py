"""The level plan of the truck missions: one record a level, for both lists.
From these records follow
  - the slot lists the gameplay scene's level records and the menu's tiles are
    made from (BEGINNER and EXTREME, imported by mission_assets_gameplay.py),
  - the build list, assets/build_list.json (with OTHER_SCENES below),
  - the two tables of docs/levels.md,
and make_level_plan.py, which writes the last two, fails when a playable
level has no end-to-end script in tests/e2e.

Adding a level is one edit: a Level(...) row in its list, at the position its
menu tile counts (a position is the index the tile stores in "CurrentLevel"),
then tools/regen.py. A level whose scene is still being built is a row with
soon=True (its tile shows SOON, it gets no record and needs no script yet).

Adding a scene that is no level of the two lists (a mode, a menu, a rescue
level): its name at the end of OTHER_SCENES, then tools/regen.py.
"""

EXTREME_TIME = 120          # the tighter clock of the extreme carrier and road levels

# The scenes of the build list that are no level of the two lists, in build
# order. They fill the positions the levels' `build` numbers leave free, from
# 0 up ("" keeps a position empty); whatever follows them goes to the end.
# Positions 0, 1 and 35 to 37 are read by the game's rules
# (assets/BUILD_POSITIONS.md) and make_level_plan.py checks they hold.
OTHER_SCENES = [
    "Startup",
    "MenuLoader",
    "MenuLiveFinal",
    "TruckPark01",
    "ForkLift",
    "AnimalRescue",
    "TrafficLoop",
    "",
    "",
    "BeginnerMode",
    "StuntLevels",
    "ParkingJam",
    "MenuClassic",
    "MenuTest",
    "ClassicLevel01",
    "ClassicLevel02",
    "ClassicLevel03",
    "ClassicLevel04",
    "ClassicLevel05",
    "ClassicLevel06",
    "ClassicLevel07",
    "ClassicLevel08",
    "ClassicLevel09",
    "ClassicLevel10",
    "ClassicLevel11",
    "ClassicLevel12",
    "ClassicLevel13",
    "ClassicLevel14",
    "ClassicLevel15",
    "ClassicLevel16",
    # the rescue levels' jungles, added to AnimalRescue as each level plays
    "AnimalLvl0", "AnimalLvl1", "AnimalLvl2", "AnimalLvl3", "AnimalLvl4", "AnimalLvl5", "AnimalLvl6", "AnimalLvl7",
]
FIXED_POSITIONS = {0: "Startup", 1: "MenuLoader", 35: "BeginnerMode", 36: "StuntLevels", 37: "ParkingJam"}


class Level:
    """One level: its scene, where it stands on the build list (`build`; a level
    without one goes to the list's end), its end-to-end script (by default
    KIND_levelN from a scene named KindLevelNN), the plan's three texts, and any
    further LevelDataScript fields of its record (TimeLimit=..., CraneMode=True;
    characterAt=[x, y, z, heading] starts it on foot)."""

    def __init__(self, scene, build=None, script=None, soon=False, does="", members="—", shows="", **fields):
        self.scene, self.build, self.soon = scene, build, soon
        self.does, self.members, self.shows = does, members, shows
        self.fields = fields
        self.script = script or default_script(scene)

    def slot(self):
        """The slot as the gameplay scene's records read it: the scene's name, or
        a dict of it and the record's further fields; None while it is soon."""
        if self.soon:
            return None
        return dict(scene=self.scene, **self.fields) if self.fields else self.scene


def default_script(scene):
    kind, sep, number = scene.partition("Level")
    return "%s_level%d" % (kind.lower(), int(number)) if kind and sep and number.isdigit() else None


MAP_TILES = {"beginner": 20, "extreme": 14}  # the level map's tiles of each list


def level_number(lst, position):
    """The level map's number of a tile: beginner 1-14 are levels 1-14 and 15-20
    levels 22-27; extreme 1-7 are levels 15-21 and 8-14 levels 28-34. A position
    past the map's tiles (played only through "Next") has no number: None."""
    if position > MAP_TILES[lst]:
        return None
    if lst == "beginner":
        return position if position <= 14 else position + 7
    return position + 14 if position <= 7 else position + 20


# The two lists, a row a tile; row 0 of each is the list's empty first level
# (no tile). The texts are docs/levels.md's columns: what the player does, the
# per-level members the scene holds, what the level shows.
BEGINNER = [
    Level("Level00", build=2),  # 0: no tile
    # beginner 1: level 1
    Level("Level01", build=3, script="missions_win", characterAt=[-3.2, 0, -6, 0],
          does="the boss calls; on foot to the truck and in at the driver's door, then down the road to the airport",
          members="CharacterControl, CarCharacterController (gameplay scene, trucks)",
          shows="the index-1 opening dialogue; the on-foot start with the stick's first-time tutorial"),
    # beginner 2: level 2
    Level("CarrierLevel02", build=30,
          does="the plane lands and stands parked; open its tail door, drive both cars down into the carrier, raise "
               "deck and ramp",
          members="PlaneAnimation, Level02Clear, AiPlaneAnimation",
          shows="the index-2 opening: no truck spawned, the level's loaded truck and the parked plane"),
    # beginner 3: level 3
    Level("ForkliftLevel03", build=45,
          does="the accident site: load the crashed cars onto the truck with the forklift",
          members="—",
          shows="the index-3 opening with its slowed time"),
    # beginner 4: level 4
    Level("CarrierLevel04", build=11,
          does="car 1 onto the flat-bed, car 2 chased by police through town to the paint shop, ramp up",
          members="Level4LoadCar1, Level4LoadCar2, Level4TruckPartsAnim, Level04Clear, LevelControllers, TruckStart,"
                  " CustomTriggerEvent",
          shows="the police chase, arrest and bribe; index 4 spawns nothing"),
    # beginner 5: level 5
    Level("CarrierLevel05", build=31,
          does="the loaded carrier along the road to the container factory, following the arrow chain",
          members="Level05Clear, ArrowShowScript, ScrollingArrows",
          shows="the index-5 opening; guidance arrows on a long drive"),
    # beginner 6: level 6
    Level("CarrierLevel06", build=12,
          does="at the airport's cargo stand: the loaded carrier by the plane, both cars unloaded into the bays",
          members="Level6TruckPartsAnim, Level06Clear",
          shows="the index-6 opening (daylight off, slowed start)"),
    # beginner 7: level 7
    Level("CarrierLevel07", build=13,
          does="the cut-scene level: unloading in the narrow yard, each car straight in its bay",
          members="Level7TruckPartsAnim, Level7UnLoadCar1, Level7UnLoadCar2, Level07Clear",
          shows="index 7 waits for the scene's own cut-scene end"),
    # beginner 8: level 8
    Level("CarrierLevel08", build=14,
          does="the carrier stands open; car 1 up, car 2 chased to the repaint garage and up",
          members="Level08Clear",
          shows="level 8's own ending: the complete panel when car 2 is aboard"),
    # beginner 9: level 9
    Level("CarrierLevel09", build=15,
          does="the lumber yard: drop two logs from the gate, load, raise the deck",
          members="Level9TruckPartsAnim, Level9LoadCar1, Level9LoadCar2, Level09Clear, Level9ObjectsCheck",
          shows="the second drop opens the slot"),
    # beginner 10: level 10
    Level("CarrierLevel10", build=16,
          does="the dealer's back lot: both cars on the lower deck, raise the ramp",
          members="Level10TruckPartsAnim, Level10LoadCar1, Level10LoadCar2, Level10Clear",
          shows="the ramp's end wins"),
    # beginner 11: level 11
    Level("CarrierLevel11", build=17,
          does="the port: load, park the carrier on the quay",
          members="Level11Clear",
          shows="destination parking"),
    # beginner 12: level 12
    Level("CarrierLevel12", build=18,
          does="the shopping street: unload into the showroom's bays",
          members="Level12TruckPartsAnim, Level12UnLoadCar1, Level12UnLoadCar2, Level12Clear",
          shows="immediate completion"),
    # beginner 13: level 13
    Level("CarrierLevel13", build=19,
          does="the auction yard: load, drive to the services' lorry park",
          members="Level13Clear",
          shows="destination parking"),
    # beginner 14: level 14
    Level("CarrierLevel14", build=20,
          does="the car wash: unload into bays that stand askew",
          members="Level14TruckPartsAnim, Level14UnLoadCar1, Level14UnLoadCar2, Level14Clear",
          shows="heading windows on both cars"),
    # beginner 15: level 22
    Level("CarrierLevel22", build=25,
          does="the garage: open the sliding door, load, park the truck down the road",
          members="garageDoorOpenAnimation, Level22Clear",
          shows="the garage door's hand-over"),
    # beginner 16: level 23
    Level("CarrierLevel23", build=26,
          does="the turned car yard: both cars count only facing the carrier's way, deck and ramp up",
          members="Level23TruckPartsAnim, Level23LoadCar1, Level23LoadCar2, Level23Clear",
          shows="heading gates 267–271 on both cars"),
    # beginner 17: level 24
    Level("RoadLevel24", build=32, characterAt=[-3.2, 0, -6, 0],
          does="on foot to the truck, open its door, then the night delivery along the arrow chain",
          members="ActiveFalseArrow, UTurnActiveFalseArrow, ColorChangeArrow, ArrowDirectionScrolling, ArrowAnim, "
                  "CheckArrowDestination, RandomSkyScript",
          shows="the on-foot start with the joystick tutorial; vanishing arrows; a random sky"),
    # beginner 18: level 25
    Level("CarrierLevel25", build=27,
          does="the ferry terminal: load in the lanes, park at the ferry's ramp",
          members="Level25Clear",
          shows="destination parking"),
    # beginner 19: level 26
    Level("CarrierLevel26", build=28,
          does="the airport car rental: unload, car 1 straight in its turned bay",
          members="Level26TruckPartsAnim, Level26UnLoadCar1, Level26Clear",
          shows="car 1's heading gate 268–274"),
    # beginner 20: level 27
    Level("CarrierLevel27", build=29,
          does="the car yard: load, then the carrier into the showroom's narrow loading bay",
          members="Level27Clear",
          shows="both destination markers needed"),
    # beginner 21: no tile, reached by "Next" from level 27
    Level("FlightLevel", script="flight_level",
          does="the flight in: steer the cargo plane through the shining points between the rocks of the valley; "
               "after the last one the plane lands on the airport's runway",
          members="PlaneController_CustomScript, PlaneFlight",
          shows="the plane's own controls (the level spawns no vehicle); the landing cutscene; the last beginner "
                "index: no Next"),
]

EXTREME = [
    Level("ExtremeLevel00", build=4),  # 0: no tile
    # extreme 1: level 15
    Level("ExtremeLevel01", build=5, TimeLimit=EXTREME_TIME,
          does="the tractor unit backs onto its loose trailer and hitches it, then takes it down the narrow road "
               "between the blocks into the finish bay",
          members="Level15Clear, TraileChainScript, CameraFarIncrease",
          shows="trailer hitching within 20 degrees; the far view once the trailer is on"),
    # extreme 2: level 16
    Level("CarrierLevel16", build=21, TimeLimit=EXTREME_TIME,
          does="the factory lot: two new cars off the line, each held until its ring is full, deck and ramp up",
          members="Level16TruckPartsAnim, Level16LoadCar1, Level16LoadCar2, Level16Clear",
          shows="freezing only when full"),
    # extreme 3: level 17
    Level("CarrierLevel17", build=22, TimeLimit=EXTREME_TIME,
          does="the farm lane: a flat-bed, the tractor makes way, the carrier right inside the barn",
          members="Level17TruckPartsAnim, Level17Animatora, Level17Clear",
          shows="both destination markers; the intro mover"),
    # extreme 4: level 18
    Level("CarrierLevel18", build=23, TimeLimit=EXTREME_TIME,
          does="the classic car show: one car up the flat-bed, raise the ramp",
          members="Level18TruckPartsAnim, Level18LoadCar, Level18Clear",
          shows="the single-car member"),
    # extreme 5: level 19
    Level("CarrierLevel19", build=24, TimeLimit=EXTREME_TIME,
          does="the race circuit: load in the paddock, drive down the pit lane past its gates while the race cars "
               "are sent off one by one, park in the pit box",
          members="Level19Clear, TruckStartLevel19, AICarScriptLevel19",
          shows="traffic released gate by gate"),
    # extreme 6: level 20
    Level("ForkliftLevel20", build=46, ForkliftMode=True, ForkliftLvl=True,
          does="forklift mission",
          members="—",
          shows="forklift spawn"),
    # extreme 7: level 21
    Level("ForkliftLevel21", build=47, ForkliftMode=True, ForkliftLvl=True,
          does="forklift mission",
          members="—",
          shows="forklift spawn"),
    # extreme 8: level 28
    Level("ExcavatorLevel28", build=44,
          does="the building site: the tipper truck stops over the dump place, tips its body and pours its sand out;"
               " at the skip yard the excavator lifts a skip with its pick rig and sets it on the truck with its drop"
               " rig; the truck drives it out to the green bay",
          members="—",
          shows="tipper dump sequence, skip pick and drop rigs"),
    # extreme 9: level 29
    Level("CraneLevel29", build=38, CraneMode=True,
          does="crane mission: a crate from the yard onto a trailer, with the step-by-step crane tutorial",
          members="—",
          shows="crane spawn and camera"),
    # extreme 10: level 30
    Level("CraneLevel30", build=39, CraneMode=True,
          does="crane mission: a load onto a roof, lowered between the plant rooms",
          members="—",
          shows="crane spawn and camera"),
    # extreme 11: level 31
    Level("CraneLevel31", build=40, CraneMode=True,
          does="crane mission: two crates over a road with moving traffic onto a trailer",
          members="—",
          shows="crane spawn and camera"),
    # extreme 12: level 32
    Level("ExcavatorLevel32", build=41,
          does="the sand pit: the excavator digs at the pile, pours the sand into three holes and drives into the "
               "finish bay",
          members="—",
          shows="excavator spawn and work buttons"),
    # extreme 13: level 33
    Level("ExcavatorLevel33", build=42,
          does="the timber yard: the excavator carries two felled trees to their drop places, then backs into the "
               "finish bay",
          members="—",
          shows="excavator spawn and work buttons"),
    # extreme 14: level 34
    Level("ExcavatorLevel34", build=43,
          does="the quarry: the truck parks at the gate, the excavator's drill rig breaks the boulder, the excavator"
               " pushes its rocks into the crusher; the bulldozer pushes three blade loads of stones to the drop"
               " point over three mounds and parks in the green bay",
          members="—",
          shows="truck, excavator, drill and bulldozer hand-overs; blade load"),
]
LISTS = {"beginner": BEGINNER, "extreme": EXTREME}


def slots(lst):
    """The slot list of one list, as mission_assets_gameplay.py and the menus read it."""
    return [level.slot() for level in LISTS[lst]]


def build_list():
    """The build list's scene names, in order."""
    placed = {}
    for levels in LISTS.values():
        for level in levels:
            if level.build is not None and not level.soon:
                assert level.build not in placed, "build position %d holds %s and %s" % (
                    level.build, placed[level.build], level.scene)
                placed[level.build] = level.scene
    names, others = [], list(OTHER_SCENES)
    while others or len(names) <= max(placed, default=-1):
        names.append(placed[len(names)] if len(names) in placed else others.pop(0) if others else "")
    names += [lv.scene for levels in LISTS.values() for lv in levels if lv.build is None and not lv.soon]
    twice = sorted({n for n in names if n and names.count(n) > 1})
    assert not twice, "on the build list twice: %s" % ", ".join(twice)
    for position, name in FIXED_POSITIONS.items():
        assert names[position] == name, "build position %d must hold %s, not %r" % (position, name, names[position])
    return names
