#!/usr/bin/env python3
"""Writes the menu scene "MenuLiveFinal".

    python3 game/menu/make_menu_scene.py

Output (generated; edit this file and run it again instead):
    assets/scenes/MenuLiveFinal.scene.json

The scene is a truck showroom on a turntable beside a country road, with the
menu's screens over it: the main panel, mode selection, the level lists of
every mode, the truck showroom, settings, the daily reward and the loading
panel. CarCarrierMenu switches the five main panels; the other lists are
switched by their buttons' own bindings. Level buttons pass level numbers:
beginner 1..20 and extreme 1..14 (into "CurrentLevel"), parking and forklift
1..10, stunt courses 0..9 and rescue levels 0..7, shown as 1..N.

Every screen is reachable in two taps from the main panel (Play, then a mode),
and every button that matters has a key (shown as a hint on the button).
"""
import math
import os
import sys

try:
    import mission_assets_gameplay  # noqa: F401  tools/regen.py puts every generator folder on the path
except ImportError:  # run directly
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path[:0] = [os.path.join(here, "..", "..", "tools"), os.path.join(here, "..", "missions")]
from mission_assets_gameplay import BEGINNER, EXTREME, built  # noqa: E402  the levels that exist
from scenegen import write_json  # noqa: E402

OUT = "assets/scenes/MenuLiveFinal.scene.json"
NOTE = "The main menu: a truck showroom on a turntable with the menu's screens over it."

MENU = "#menu/CarCarrierMenu"
REWARD = "#reward/DailyRewardCheck"

# ---- colours ---------------------------------------------------------------------

WHITE = [1, 1, 1, 1]
INK = [0.08, 0.09, 0.12, 1]
PANEL = [0.06, 0.08, 0.12, 0.86]
CARD = [0.13, 0.16, 0.22, 0.96]
SHADE = [0, 0, 0, 0.55]
ORANGE = [1, 0.66, 0.15, 1]
GREEN = [0.22, 0.68, 0.32, 1]
BLUE = [0.2, 0.45, 0.85, 1]
GREY = [0.36, 0.4, 0.47, 1]
RED = [0.82, 0.22, 0.2, 1]
GOLD = [1, 0.82, 0.3, 1]
MUTED = [0.72, 0.76, 0.84, 1]


# ---- interface building blocks -----------------------------------------------------

def ui(name, amin, amax, omin, omax, comps=(), children=(), oid=None, active=True):
    o = {"name": name,
         "components": [{"type": "RectTransform", "anchorMin": amin, "anchorMax": amax,
                         "offsetMin": omin, "offsetMax": omax}] + list(comps)}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def fill(name, comps=(), children=(), oid=None, active=True, inset=0):
    return ui(name, [0, 0], [1, 1], [inset, inset], [-inset, -inset], comps, children, oid, active)


def at(name, ax, ay, x0, y0, x1, y1, comps=(), children=(), oid=None, active=True):
    """A box with both anchors at one point of the parent, corners relative to it."""
    return ui(name, [ax, ay], [ax, ay], [x0, y0], [x1, y1], comps, children, oid, active)


def image(color, sprite=None, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(t, size, color=WHITE, bold=False, align="Center", valign="Middle"):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "bold": bold}
    if align != "Center":
        c["alignment"] = align
    if valign != "Middle":
        c["verticalAlignment"] = valign
    return c


def label(name, t, size, color=WHITE, bold=False, align="Center", inset=(0, 0, 0, 0), valign="Middle"):
    left, bottom, right, top = inset
    return ui(name, [0, 0], [1, 1], [left, bottom], [-right, -top], [text(t, size, color, bold, align, valign)])


def call(target, method, arg=None):
    c = {"target": target, "call": method}
    if arg is not None:
        c["arg"] = arg
    return c


def menu(method, arg=None):
    return call(MENU, method, arg)


def show(oid, on=True):
    return call("#" + oid, "SetActive", on)


def button(name, box, calls, caption=None, color=ORANGE, key=None, size=44, sprite="MenuButton",
           text_color=WHITE, oid=None, active=True, children=(), interactable=True):
    """A tappable button; `box` is (anchor x, anchor y, x0, y0, x1, y1)."""
    b = {"type": "Button", "onClick": calls}
    if key:
        b["key"] = key
    if not interactable:
        b["interactable"] = False
    kids = list(children)
    if caption is not None:
        kids.append(label("Label", caption, size, text_color, True))
    return at(name, *box, comps=[image(color, sprite), b], children=kids, oid=oid, active=active)


def icon(name, sprite, box, color=WHITE):
    return at(name, *box, comps=[image(color, sprite, raycast=False)])


def lock_overlay(name, oid, active=True, note=None):
    kids = [at("Padlock", 0.5, 0.5, -40, 0, 40, 80, comps=[image(GOLD, "MenuLock", raycast=False)])
            if note else at("Padlock", 0.5, 0.5, -34, -34, 34, 34, comps=[image(GOLD, "MenuLock", raycast=False)])]
    if note:
        kids.append(ui("Note", [0, 0.5], [1, 0.5], [10, -90], [-10, -10], [text(note, 30, WHITE, True)]))
    return fill(name, comps=[image([0.03, 0.04, 0.06, 0.9 if note else 0.8], "MenuCard")], children=kids, oid=oid,
                active=active)


# The top 140 units are kept clear for the small banner the menu shows at the top left.
def title_bar(t, subtitle=None):
    kids = [ui("Title", [0, 1], [1, 1], [0, -250], [0, -150], [text(t, 76, WHITE, True)])]
    if subtitle:
        kids.append(ui("Subtitle", [0, 1], [1, 1], [0, -300], [0, -250], [text(subtitle, 34, MUTED)]))
    return kids


def back_button(calls, oid=None, active=True, name="Back", box=(0, 0, 40, 40, 280, 140)):
    return button(name, box, calls, "\u2190 Back", GREY, "escape", 40, oid=oid, active=active)


# ---- level lists --------------------------------------------------------------------

TILE_W, TILE_H, TILE_GAP = 150, 140, 24
KEYS = list("1234567890") + list("qwertyuiop")


def soon_overlay():
    """Covers a tile whose level is not in the game yet: it takes the finger for good."""
    return fill("Soon", comps=[image([0.07, 0.08, 0.11, 1], "MenuCard")],
                children=[ui("Note", [0, 0.5], [1, 0.5], [6, -40], [-6, 40], [text("SOON", 34, MUTED, True)])])


def star_row(oid):
    """The best stars of a won level over the top edge of its tile (LevelTileStars lights them)."""
    stars = [at("Star%d" % (k + 1), 0.5, 1, -57 + 38 * k, -17, -19 + 38 * k, 21,
                comps=[image(WHITE, "missions/star_off", raycast=False)]) for k in range(3)]
    return at("Stars", 0.5, 1, -60, -20, 60, 24, children=stars, oid=oid, active=False)


def tile_stars(prefix, panel, mode, count):
    """Puts the star rows of a list's tiles in the care of one LevelTileStars on the panel."""
    panel["components"].append({"type": "LevelTileStars", "Mode": mode, "FirstLevel": 1,
                                "Tiles": ["#%sStars%d" % (prefix, i) for i in range(count)],
                                "OnSprite": "missions/star_on", "OffSprite": "missions/star_off"})


def level_tiles(prefix, count, first_number, calls_for, locked_from, per_row, top=-350, built=None, stars=False):
    """A grid of level tiles: (objects, button ids, lock ids). Tile i shows number first_number + i.
    Each tile holds its button and, above it, its lock, which takes the finger while it is shown.
    `built`, when given, says per level index (tile i is index first_number + i) whether that
    level exists; tiles of levels not made yet are covered for good."""
    width = per_row * TILE_W + (per_row - 1) * TILE_GAP
    objects, tiles, locks = [], [], []
    for i in range(count):
        row, col = divmod(i, per_row)
        x0 = -width / 2 + col * (TILE_W + TILE_GAP)
        y1 = top - row * (TILE_H + TILE_GAP + 20)
        tid, lid = "%sLevel%d" % (prefix, i), "%sLock%d" % (prefix, i)
        locked = i >= locked_from
        tile = button("Tile", (0.5, 0.5, -TILE_W / 2, -TILE_H / 2, TILE_W / 2, TILE_H / 2), calls_for(i),
                      color=CARD, key=KEYS[i] if i < len(KEYS) else None, sprite="MenuCard", oid=tid,
                      interactable=not locked,
                      children=[label("Number", str(first_number + i), 64, WHITE, True, inset=(0, 26, 0, 0)),
                                label("Word", "LEVEL", 24, MUTED, True, inset=(0, 12, 0, 0), valign="Bottom")])
        n = first_number + i
        cover = [soon_overlay()] if built is not None and (n >= len(built) or not built[n]) else []
        marks = [star_row("%sStars%d" % (prefix, i))] if stars else []
        objects.append(at("Level%d" % (i + 1), 0.5, 1, x0, y1 - TILE_H, x0 + TILE_W, y1,
                          children=[tile, lock_overlay("Lock", lid, active=locked)] + cover + marks))
        tiles.append(tid)
        locks.append(lid)
    return objects, tiles, locks


def list_panel(name, oid, t, subtitle, tiles, back, extra=(), active=False):
    return fill(name, comps=[image(PANEL, raycast=True)], oid=oid, active=active,
                children=title_bar(t, subtitle) + [back] + tiles + list(extra))


def confirm_panel(oid, t, body, start_calls, close_calls):
    """A small card over a level list: start the mode's vehicle or go back."""
    return fill("Confirm", comps=[image(SHADE)], oid=oid, active=False, children=[
        at("Card", 0.5, 0.5, -480, -230, 480, 230, comps=[image([0.13, 0.16, 0.22, 1], "MenuPanel")], children=[
            ui("Title", [0, 1], [1, 1], [0, -120], [0, -30], [text(t, 60, WHITE, True)]),
            ui("Body", [0, 0], [1, 1], [60, 150], [-60, -130], [text(body, 34, MUTED)]),
            button("Start", (0.5, 0, 20, 40, 400, 140), start_calls, "START", GREEN, "return", 46),
            button("Close", (0.5, 0, -400, 40, -20, 140), close_calls, "\u2190 Back", GREY, "escape", 40)])])


# ---- the screens ----------------------------------------------------------------------

def hud():
    """The coin display, always on top of the menu's panels."""
    return at("Coins", 1, 1, -470, -120, -40, -36, oid="coins", active=False,
              comps=[image([0.04, 0.05, 0.08, 0.8], "MenuButton", raycast=False)],
              children=[icon("Coin", "MenuCoin", (0, 0.5, 14, -34, 82, 34)),
                        ui("Amount", [0, 0], [1, 1], [92, 0], [-96, 0],
                           [text("0", 48, GOLD, True, "Left")], oid="coinText"),
                        button("MoreCoins", (1, 0.5, -84, -32, -16, 32), [menu("ShowRewardAd")], "+", GREEN,
                               size=50, sprite="MenuRound")])


def main_panel():
    links = [("RateUs", "Rate us", "RateUS"), ("MoreGames", "More games", "MoreGames"),
             ("Share", "Share", "Share_Click"), ("Privacy", "Privacy", "showPrivacyClicked")]
    link_buttons = [button(n, (0, 0, 60 + i * 200, 50, 240 + i * 200, 120), [menu(m)], cap, GREY, size=28)
                    for i, (n, cap, m) in enumerate(links)]
    return fill("MainMenuPanel", oid="mainPanel", children=[
        ui("Side", [0, 0], [0, 1], [0, 0], [900, 0], [image([0.03, 0.04, 0.07, 0.72], raycast=False)]),
        ui("Title", [0, 1], [0, 1], [60, -345], [880, -150], [text("TRUCK\nTRANSPORT", 100, WHITE, True, "Left")]),
        ui("Tagline", [0, 1], [0, 1], [64, -400], [880, -345],
           [text("Load the carrier. Deliver the cars. Beat the clock.", 36, GOLD, False, "Left")]),
        button("Play", (0, 1, 60, -610, 760, -450), [menu("Play_Click")], "PLAY", ORANGE, "return", 96),
        button("Settings", (0, 1, 60, -750, 400, -640), [menu("Settings_Click")], None, BLUE, "s",
               children=[icon("Gear", "MenuGear", (0, 0.5, 22, -34, 90, 34)),
                         label("Label", "Settings", 44, WHITE, True, inset=(80, 0, 0, 0))]),
        button("DailyReward", (0, 1, 420, -750, 760, -640), [call(REWARD, "DailRewardBtn_Click")], None,
               GREEN, "d", children=[icon("Gift", "MenuGift", (0, 0.5, 22, -34, 90, 34)),
                                     label("Label", "Daily", 44, WHITE, True, inset=(80, 0, 0, 0))]),
        ui("Hint", [0, 0], [0, 0], [60, 140], [880, 200],
           [text("Tap a button, or press the key shown on it.", 30, MUTED, False, "Left")]),
    ] + link_buttons)


MODES = [
    # (name, caption, description, icon, colour, calls, lock field)
    ("Beginner", "Beginner", "Car carrier missions\nto learn the ropes", "MenuTruck", GREEN,
     [menu("BeginnerMode_Click")], None),
    ("Extreme", "Extreme", "Harder roads,\ntighter clocks", "MenuBolt", RED,
     [menu("ExtremeMode_Click"), show("extremePanel")], None),
    ("Parking", "Truck Parking", "Back the truck\ninto the bay", "MenuParking", BLUE,
     [show("modesPanel", False), show("parkingPanel")], "parkingModeLock"),
    ("Forklift", "Forklift", "Lift and stack\nthe loads", "MenuForklift", ORANGE,
     [show("modesPanel", False), show("forkliftPanel")], "forkliftModeLock"),
    ("ParkingJam", "Parking Jam", "Slide the cars out\nof the crowded lot", "MenuJam", [0.6, 0.35, 0.85, 1],
     [menu("LoadParkingJam")], "jamModeLock"),
    ("Stunt", "Stunt", "Ramps, loops\nand big air", "MenuRamp", [0.95, 0.45, 0.2, 1],
     [show("modesPanel", False), show("stuntPanel")], None),
    ("AnimalRescue", "Animal Rescue", "Calm them, crate them,\ndrive them home", "MenuPaw", [0.3, 0.6, 0.55, 1],
     [menu("AnimalModeClick")], None),
]
MODE_LOCK_NOTE = "Open level 5 of\nBeginner first"


def modes_panel():
    cards = []
    w, h, gap = 400, 330, 36
    for i, (name, cap, desc, pic, colour, calls, lock) in enumerate(MODES):
        row, col = divmod(i, 4)
        per_row = 4 if row == 0 else 3
        x0 = -(per_row * w + (per_row - 1) * gap) / 2 + col * (w + gap)
        y1 = -320 - row * (h + gap)
        wide = pic == "MenuTruck"
        kids = [ui("Band", [0, 1], [1, 1], [0, -150], [0, 0], [image(colour, "MenuCard", raycast=False)]),
                icon("Icon", pic, (0.5, 1, -70 if wide else -55, -140, 70 if wide else 55, -30)),
                ui("Name", [0, 1], [1, 1], [0, -215], [0, -155], [text(cap, 44, WHITE, True)]),
                ui("Text", [0, 0], [1, 1], [16, 16], [-16, -215], [text(desc, 28, MUTED)])]
        card = button("Card", (0.5, 0.5, -w / 2, -h / 2, w / 2, h / 2), calls, color=CARD, key=str(i + 1),
                      sprite="MenuCard", children=kids)
        cards.append(at(name, 0.5, 1, x0, y1 - h, x0 + w, y1,
                        children=[card] + ([lock_overlay("Lock", lock, note=MODE_LOCK_NOTE)] if lock else [])))
    return fill("SelectModePanel", comps=[image(PANEL)], oid="modesPanel", active=False,
                children=title_bar("CHOOSE A MODE") + [back_button([menu("OptionBack_Click")])] + cards)


def beginner_panel():
    def calls(i):
        n = i + 1
        c = [menu("LoadBeginnerLevels", n), show("backFromExtreme", False), show("backFromBeginner")]
        return ([menu("Level_1_Click")] if n == 1 else []) + c
    tiles, ids, locks = level_tiles("beginner", 20, 1, calls, locked_from=1, per_row=10, built=built(BEGINNER),
                                    stars=True)
    panel = list_panel("BeginnerSelectLevelPanel", "beginnerPanel", "BEGINNER",
                       "Finish a level to open the next one", tiles,
                       back_button([menu("BeginnerModeBack_Click")]))
    tile_stars("beginner", panel, 0, 20)
    return panel, ids, locks


def extreme_panel():
    def calls(i):
        return [menu("LoadExtremeLevels", i + 1), show("extremePanel", False), show("backFromBeginner", False),
                show("backFromExtreme")]
    tiles, ids, locks = level_tiles("extreme", 14, 1, calls, locked_from=1, per_row=7, built=built(EXTREME), stars=True)
    panel = list_panel("ExtremeLevelPanel", "extremePanel", "EXTREME", "For drivers who finished the beginner list",
                       tiles, back_button([menu("ExtremeModeBack_Click"), show("extremePanel", False)]))
    # The tiles open as far as the extreme list's own unlock key says (by level index, 0 for none).
    panel.setdefault("components", []).append(
        {"type": "ExtremeLevelUnlock", "LevelExtremeBtns": [None] + ["#%s/Button" % i for i in ids],
         "LockExtremeBtns": [None] + ["#" + i for i in locks]})
    tile_stars("extreme", panel, 1, 14)
    return panel


def vehicle_list(name, oid, t, confirm_id, confirm_title, confirm_body, start_method):
    def calls(i):
        return [menu("LoadParkLevels", i + 1), show(confirm_id)]
    tiles, ids, locks = level_tiles(oid, 10, 1, calls, locked_from=1, per_row=5)
    back = back_button([show(oid, False), show("modesPanel")])
    confirm = confirm_panel(confirm_id, confirm_title, confirm_body, [menu(start_method)], [show(confirm_id, False)])
    # Element 0 of the unlock arrays stands for no level: the lists count from 1.
    return list_panel(name, oid, t, "Finish a level to open the next one", tiles, back, [confirm]), \
        [None] + ids, [None] + locks


def stunt_panel():
    tiles, _, _ = level_tiles("stunt", 10, 1, lambda i: [menu("LoadStunt_Levels", i)], locked_from=10,
                              per_row=5)
    return list_panel("StuntLevelPanel", "stuntPanel", "STUNT", "Pick a course", tiles,
                      back_button([show("stuntPanel", False), show("modesPanel")]))


def animal_panel():
    tiles, ids, locks = level_tiles("animal", 8, 1, lambda i: [menu("LoadAnimalRescueLevel", i)], locked_from=0,
                                    per_row=4)
    return list_panel("AnimalLevelSelectionPanel", "animalPanel", "ANIMAL RESCUE", "Save them one by one", tiles,
                      back_button([show("animalPanel", False), show("modesPanel")])), ids, locks


TRUCKS = [
    # (name, paint, price shown, on-show only)
    ("Hauler", [0.8, 0.12, 0.1, 1], "FREE", False),
    ("Ranger", [0.12, 0.36, 0.78, 1], None, False),
    ("Titan", [0.16, 0.55, 0.25, 1], None, False),
    ("Goliath", [0.95, 0.72, 0.08, 1], None, False),
    ("Prototype", [0.55, 0.56, 0.6, 1], "SOON", True),
]


def showroom_panel():
    strip, thumbs, prices = [], [], []
    gap = 0.015  # of the strip's width, left of each thumbnail
    for i, (name, paint, price, on_show) in enumerate(TRUCKS):
        kids = [icon("Truck", "MenuTruck", (0.5, 0, -110, 70, 110, 180), paint),
                ui("Name", [0, 0], [1, 0], [0, 24], [0, 70], [text(name, 34, WHITE, True)])]
        kids.append(ui("Price", [0, 1], [1, 1], [0, -52], [0, -8], [text(price or "", 30, WHITE, True)],
                       oid="thumbPrice%d" % i))
        if not price:
            prices.append({"truck": i, "label": "#thumbPrice%d/Text" % i})
        # Each thumbnail spans its fifth of the strip; the menu sets its top-right corner offset:
        # a few units left of its anchor, 57 above the strip, 77 when it is the chosen one.
        right = [-4.0000038, -4.6784968, -2.943512, -1.800095, -1.800095][i]
        thumb = ui("Thumb%d" % (i + 1), [i / 5 + gap, 1], [(i + 1) / 5, 1], [0, -200], [right, 77 if i == 0 else 57],
                   [image(WHITE, "MenuChoiceOn" if i == 0 else "MenuChoiceOff"),
                    {"type": "Button", "onClick": [menu("TruckSelect", i)], "key": str(i + 1)}],
                   kids, oid="thumb%d" % i)
        strip.append(thumb)
        thumbs.append("#thumb%d/Image" % i)

    def buy(n):
        prices.append({"truck": n - 1, "label": "#buyPrice%d/Text" % n})
        return fill("BuyTruck%d" % n, oid="buy%d" % n, active=False, children=[
            at("Card", 1, 1, -700, -575, -200, -325, comps=[image([0.06, 0.08, 0.12, 0.94], "MenuPanel")], children=[
                icon("Padlock", "MenuLock", (0, 1, 130, -84, 190, -24), GOLD),
                ui("Title", [0, 1], [1, 1], [204, -86], [0, -18], [text("LOCKED", 50, WHITE, True, "Left")]),
                ui("Body", [0, 1], [1, 1], [20, -128], [-20, -86], [text("Buy it once, drive it for good", 28, MUTED)]),
                button("Buy", (0.5, 0, -190, 18, 190, 112), [menu("UnLockCar%d_Click" % n)], None, GREEN, "b",
                       children=[icon("Coin", "MenuCoin", (0, 0.5, 24, -32, 88, 32)),
                                 ui("Price", [0, 0], [1, 1], [100, 0], [-20, 0],
                                    [text("", 48, WHITE, True)], oid="buyPrice%d" % n)])])])

    strip_box = ui("Strip", [0.5, 0], [0.5, 0], [-810, 60], [810, 300], children=strip)
    arrows = [button("Previous", (0, 0.5, 30, -70, 170, 70), [menu("PreviousTruck_Select")], "\u2190", GREY, "left",
                     80, sprite="MenuRound"),
              button("Next", (1, 0.5, -170, -70, -30, 70), [menu("NextTruck_Select")], "\u2192", GREY, "right", 80,
                     sprite="MenuRound")]
    drive = button("Drive", (1, 0, -700, 395, -200, 515), [menu("LevelLoad_Click")], "DRIVE  \u2192", GREEN,
                   "return", 70, oid="drive")
    garage = button("ChangeTruck", (1, 0, -700, 395, -200, 515), [menu("ControllingGarageNextBtn_And_DriveBtn")],
                    "Choose", BLUE, None, 60, oid="garageNext", active=False)
    left = (0, 0.5, 30, 110, 270, 210)
    backs = [back_button([menu("TruckSelectBack_Click")], oid="backFromBeginner", box=left),
             back_button([menu("TruckSelectBack_Click"), show("extremePanel")], oid="backFromExtreme", active=False,
                         name="BackToExtreme", box=left)]
    panel = fill("TruckSelectionPanel", oid="trucksPanel", active=False, children=[
        ui("TopShade", [0, 1], [1, 1], [0, -320], [0, -140], [image([0.03, 0.04, 0.07, 0.55], raycast=False)]),
        ui("Shade", [0, 0], [1, 0], [0, 0], [0, 320], [image([0.03, 0.04, 0.07, 0.7], raycast=False)]),
        ui("Title", [0, 1], [1, 1], [0, -250], [0, -150], [text("CHOOSE YOUR TRUCK", 70, WHITE, True)]),
        ui("Subtitle", [0, 1], [1, 1], [0, -305], [0, -250],
           [text("Tap a truck or use \u2190 \u2192, then drive", 32, WHITE)]),
        strip_box, *arrows, drive, garage, *backs, buy(2), buy(3), buy(4)])
    return panel, thumbs, prices


def settings_panel():
    def scheme(name, oid, pic, caption, method, x, key):
        return button(name, (0.5, 1, x, -520, x + 240, -280), [menu(method)], None, WHITE, key,
                      sprite="MenuChoiceOff", oid=oid,
                      children=[icon("Icon", pic, (0.5, 1, -60, -150, 60, -30)),
                                ui("Name", [0, 0], [1, 0], [0, 16], [0, 70], [text(caption, 34, WHITE, True)])])

    def graphic(name, oid, caption, value, x):
        return button(name, (0.5, 1, x, -700, x + 240, -610), [menu("GraphicsController", value)], caption, WHITE,
                      caption[0].lower(), 38, sprite="MenuButton", text_color=ORANGE, oid=oid)

    def slider(name, oid, method, y):
        return [ui(name + "Label", [0.5, 1], [0.5, 1], [-560, y - 70], [-220, y], [text(name, 38, WHITE, True, "Left")]),
                ui(name, [0.5, 1], [0.5, 1], [-200, y - 60], [560, y - 10],
                   [{"type": "Slider", "value": 1, "handleSize": 56,
                     "onValueChanged": [menu(method)]}], oid=oid)]

    vibration = [button("VibrationOn", (0.5, 1, -120, -1040, 300, -940), [menu("VibrationBtn_Click")],
                        "Vibration: ON", GREEN, "v", 40, oid="vibrationOn"),
                 button("VibrationOff", (0.5, 1, -120, -1040, 300, -940), [menu("VibrationBtn_Click")],
                        "Vibration: OFF", GREY, "v", 40, oid="vibrationOff", active=False)]
    # the classic menu, a scene of its own
    classic = button("ClassicMenu", (0, 0, 320, 40, 620, 140),
                     [call("#classicMenuBtn/SceneButton", "LoadScene", "MenuClassic")], "Classic menu", BLUE, "j", 34,
                     oid="classicMenuBtn")
    classic["components"].append({"type": "SceneButton"})
    return fill("SettingPanel", comps=[image(PANEL)], oid="settingsPanel", active=False,
                children=title_bar("SETTINGS") + [back_button([menu("OptionBack_Click")])] + [
                    ui("ControlsLabel", [0.5, 1], [0.5, 1], [-560, -350], [-400, -280],
                       [text("Steer", 38, WHITE, True, "Left")]),
                    scheme("Buttons", "schemeButtons", "MenuPedals", "Buttons", "SetTouchControls", -370, "1"),
                    scheme("Wheel", "schemeWheel", "MenuWheel", "Wheel", "SetSteeringControls", -100, "2"),
                    scheme("Tilt", "schemeTilt", "MenuTilt", "Tilt", "SetTiltControls", 170, "3"),
                    ui("GraphicsLabel", [0.5, 1], [0.5, 1], [-560, -700], [-400, -610],
                       [text("Graphics", 38, WHITE, True, "Left")]),
                    graphic("High", "gfxHigh", "High", 0, -370),
                    graphic("Medium", "gfxMedium", "Medium", 1, -100),
                    graphic("Low", "gfxLow", "Low", 2, 170)]
                + slider("Music", "musicSlider", "Music_VolumeController", -740)
                + slider("Sound", "soundSlider", "Sound_VolumeController", -840)
                + vibration + [classic]
                + [button("DrivingKeys", (1, 0, -560, 40, -200, 140), [show("keysPanel")], "Driving keys", BLUE,
                          "k", 38), keys_panel()])


# The driving keys the player may choose (the game's own; DrivingKeys.h keeps
# the same actions in the same order).
DRIVING_ACTIONS = ["Gas", "Brake / reverse", "Steer left", "Steer right", "Handbrake", "Horn", "Camera", "Engine"]
KEYS_REMAP = "#keysPanel/KeyRemapPanel"


def keys_panel():
    rows = []
    for i, name in enumerate(DRIVING_ACTIONS):
        col, row = divmod(i, 4)
        x = -700 + col * 740
        y = -330 - row * 130
        rows.append(ui("Action%d" % (i + 1), [0.5, 1], [0.5, 1], [x, y - 100], [x + 380, y],
                       [text(name, 38, WHITE, True, "Left")]))
        rows.append(button("Key%d" % (i + 1), (0.5, 1, x + 390, y - 100, x + 640, y),
                           [call(KEYS_REMAP, "Listen", i)], None, WHITE, None, sprite="MenuButton",
                           children=[ui("Label", [0, 0], [1, 1], [0, 0], [0, 0], [text("", 40, ORANGE, True)],
                                        oid="keyLabel%d" % (i + 1))]))
    prompt = fill("Prompt", comps=[image(SHADE)], oid="keysPrompt", active=False, children=[
        at("Card", 0.5, 0.5, -620, -150, 620, 150, comps=[image([0.13, 0.16, 0.22, 1], "MenuPanel")], children=[
            ui("Text", [0, 0], [1, 1], [30, 30], [-30, -30], [text("", 46, WHITE, True)], oid="keysPromptText")])])
    panel = fill("KeysPanel", comps=[image([0.08, 0.1, 0.14, 1])], oid="keysPanel", active=False,
                 children=title_bar("DRIVING KEYS", "Tap an action, then press its new key") + rows + [
                     button("ResetKeys", (0.5, 0, -200, 60, 200, 160), [call(KEYS_REMAP, "ResetKeys")],
                            "Reset keys", GREY, "x", 40),
                     back_button([show("keysPanel", False)]), prompt])
    panel["components"].append({"type": "KeyRemapPanel", "Prompt": "#keysPrompt",
                                "PromptText": "#keysPromptText/Text",
                                "KeyTexts": ["#keyLabel%d/Text" % (i + 1) for i in range(len(DRIVING_ACTIONS))]})
    return panel


def reward_panel():
    days = []
    for i in range(10):
        row, col = divmod(i, 5)
        x0 = -5 * 230 / 2 + col * 230 + 10
        y1 = -190 - row * 250
        days.append(at("Day%d" % (i + 1), 0.5, 1, x0, y1 - 220, x0 + 210, y1, comps=[image(CARD, "MenuCard")],
                       children=[ui("Day", [0, 1], [1, 1], [0, -60], [0, -10], [text("DAY %d" % (i + 1), 32, MUTED, True)]),
                                 icon("Coin", "MenuCoin", (0.5, 0.5, -36, -30, 36, 42)),
                                 ui("Amount", [0, 0], [1, 0], [0, 14], [0, 64], [text("", 38, GOLD, True)],
                                    oid="rewardAmount%d" % i),
                                 fill("Dull", comps=[image([0.02, 0.03, 0.05, 0.72], "MenuCard")],
                                      oid="dull%d" % i)]))
    return fill("DailyRewardPanel", comps=[image(SHADE)], oid="rewardPanel", active=False, children=[
        at("Card", 0.5, 0.5, -640, -440, 640, 440, comps=[image([0.06, 0.08, 0.12, 0.96], "MenuPanel")], children=[
            ui("Title", [0, 1], [1, 1], [0, -130], [0, -30], [text("DAILY REWARD", 70, WHITE, True)]),
            ui("Subtitle", [0, 1], [1, 1], [0, -180], [0, -130],
               [text("A new reward every 24 hours", 32, MUTED)]),
            *days,
            button("Claim", (0.5, 0, -220, 50, 220, 170), [call(REWARD, "DailyReward_Claim_Btn_Click")], "CLAIM",
                   GREEN, "return", 60, oid="claimButton"),
            fill("Later", oid="claimedButton", active=False, children=[
                button("Claimed", (0.5, 0, -220, 50, 220, 170),
                       [call(REWARD, "DailyReward_Claimed_Btn_Click"), call(REWARD, "DailyReward_Cancel_Btn_Click")],
                       "OK", GREY, "return", 56),
                ui("NextIn", [0.5, 0], [0.5, 0], [250, 70], [620, 150],
                   [text("", 44, GOLD, True, "Left")], oid="countdown"),
                ui("NextInLabel", [0.5, 0], [0.5, 0], [250, 140], [620, 190],
                   [text("Next reward in", 28, MUTED, False, "Left")])]),
            button("Close", (1, 1, -110, -110, -30, -30), [call(REWARD, "DailyReward_Cancel_Btn_Click")], "X", RED,
                   "escape", 44, sprite="MenuRound")])])


def loading_panel():
    return fill("LoadingPanel", comps=[image([0.05, 0.06, 0.09, 1])], oid="loading", active=False, children=[
        ui("Title", [0.5, 0.5], [0.5, 0.5], [-700, 60], [700, 220], [text("TRUCK TRANSPORT", 110, WHITE, True)]),
        at("Spinner", 0.5, 0.5, -50, -120, 50, -20, comps=[{"type": "ActivityIndicator", "color": ORANGE}]),
        ui("Text", [0.5, 0.5], [0.5, 0.5], [-400, -230], [400, -150], [text("Loading...", 44, MUTED)])])


# ---- the showroom ----------------------------------------------------------------------

GLASS = [0.12, 0.16, 0.22, 1]
TYRE = [0.07, 0.07, 0.08, 1]
RIM = [0.7, 0.72, 0.75, 1]
STEEL = [0.42, 0.44, 0.48, 1]
DARK = [0.16, 0.17, 0.19, 1]
LAMP = [1, 0.95, 0.75, 1]


def mesh(name, pos, scale, color, kind="Box", rot=None, shadows=True):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": kind, "color": color}]}
    if not shadows:
        o["components"][0]["castShadows"] = False
    if rot:
        o["rotation"] = rot
    return o


def wheel(name, x, z, r=0.55):
    return {"name": name, "position": [x, r, z], "children": [
        mesh("Tyre", [0, 0, 0], [2 * r, 0.28, 2 * r], TYRE, "Cylinder", [0, 0, 90]),
        mesh("Rim", [0.05 if x > 0 else -0.05, 0, 0], [1.1 * r, 0.26, 1.1 * r], RIM, "Cylinder", [0, 0, 90])]}


def small_car(name, pos, color):
    return {"name": name, "position": pos, "children": [
        mesh("Body", [0, 0.45, 0], [1.7, 0.55, 3.8], color),
        mesh("Top", [0, 0.95, -0.2], [1.5, 0.5, 2.0], GLASS),
        mesh("WheelsF", [0, 0.3, 1.2], [0.6, 0.9, 0.6], TYRE, "Cylinder", [0, 0, 90]),
        mesh("WheelsR", [0, 0.3, -1.2], [0.6, 0.9, 0.6], TYRE, "Cylinder", [0, 0, 90])]}


def truck(index, name, paint, active):
    """A car-carrier truck, +Z forward, standing on its wheels at y = 0."""
    parts = [
        mesh("Chassis", [0, 0.95, -0.6], [2.2, 0.35, 12.2], DARK),
        mesh("Cab", [0, 2.35, 4.15], [2.6, 2.3, 2.5], paint),
        mesh("Roof", [0, 3.75, 3.9], [2.5, 0.5, 2.0], paint),
        mesh("Windscreen", [0, 2.85, 5.41], [2.3, 1.05, 0.05], GLASS),
        mesh("SideWindowL", [-1.31, 2.85, 4.5], [0.05, 0.9, 1.2], GLASS),
        mesh("SideWindowR", [1.31, 2.85, 4.5], [0.05, 0.9, 1.2], GLASS),
        mesh("Grille", [0, 1.65, 5.42], [1.9, 0.75, 0.05], DARK),
        mesh("Bumper", [0, 0.95, 5.55], [2.7, 0.45, 0.3], STEEL),
        mesh("LampL", [-1.0, 1.35, 5.72], [0.45, 0.25, 0.05], LAMP),
        mesh("LampR", [1.0, 1.35, 5.72], [0.45, 0.25, 0.05], LAMP),
        mesh("StackL", [-1.4, 3.2, 2.75], [0.22, 1.3, 0.22], STEEL, "Cylinder"),
        mesh("StackR", [1.4, 3.2, 2.75], [0.22, 1.3, 0.22], STEEL, "Cylinder"),
        mesh("LowerDeck", [0, 1.35, -2.0], [2.6, 0.18, 8.4], STEEL),
        mesh("UpperDeck", [0, 3.55, -2.4], [2.6, 0.16, 7.4], STEEL),
        mesh("PostFL", [-1.2, 2.45, 1.3], [0.14, 2.1, 0.14], paint),
        mesh("PostFR", [1.2, 2.45, 1.3], [0.14, 2.1, 0.14], paint),
        mesh("PostRL", [-1.2, 2.45, -5.9], [0.14, 2.1, 0.14], paint),
        mesh("PostRR", [1.2, 2.45, -5.9], [0.14, 2.1, 0.14], paint),
        mesh("Stripe", [0, 2.0, 5.43], [2.62, 0.12, 0.02], WHITE),
        small_car("CarLower", [0, 1.45, -2.2], [0.9, 0.9, 0.92, 1]),
        small_car("CarUpper", [0, 3.64, -2.4], [0.15, 0.15, 0.17, 1]),
    ]
    parts += [wheel("Wheel%s%d" % (side, n), x, z) for n, z in enumerate([4.1, -2.9, -4.3])
              for side, x in (("L", -1.22), ("R", 1.22))]
    o = {"name": "Truck%d" % (index + 1), "id": "truck%d" % index, "children": parts}
    if not active:
        o["active"] = False
    if index == 4:  # on show only: a new paint every visit
        o["components"] = [{"type": "ColorChanger", "randomcolor": True, "paintMat": [paint]}]
    return o


def tree(name, x, z, h):
    return {"name": name, "position": [x, 0, z], "children": [
        mesh("Trunk", [0, h * 0.35, 0], [0.5, h * 0.35, 0.5], [0.4, 0.27, 0.15, 1], "Cylinder"),
        mesh("Crown", [0, h * 0.85, 0], [h * 0.6, h * 0.7, h * 0.6], [0.2, 0.45, 0.2, 1], "Sphere")]}


def yaw_to(src, dst):
    return math.degrees(math.atan2(dst[0] - src[0], dst[2] - src[2]))


# ---- menu traffic: wheel-driven cars on a loop of road behind the showroom ------------------

LOOP_NEAR, LOOP_FAR, LOOP_HALF = 30.0, 82.0, 82.0  # two straights joined by half circles
CAR_WHEELS = [("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1)]
CAR_MOUNT_Y, CAR_WHEEL_RADIUS = 0.6, 0.35


def loop_points():
    """The loop's waypoints: east along the near road, round the east bend, west along the far road, round the west bend."""
    r, cz = (LOOP_FAR - LOOP_NEAR) / 2, (LOOP_FAR + LOOP_NEAR) / 2
    bend = lambda cx, angles: [(cx + r * math.cos(math.radians(a)), cz + r * math.sin(math.radians(a))) for a in angles]
    near = [(-LOOP_HALF + 2 * LOOP_HALF * i / 8, LOOP_NEAR) for i in range(9)]
    far = [(LOOP_HALF - 2 * LOOP_HALF * i / 8, LOOP_FAR) for i in range(9)]
    return near + bend(LOOP_HALF, (-60, -30, 0, 30, 60)) + far + bend(-LOOP_HALF, (120, 150, 180, 210, 240))


def menu_car(index, color, start):
    """A MainMenuAiCar: a body on four physics wheels whose meshes follow them."""
    p = "car%d" % index
    pts = loop_points()
    (x, z), (nx, nz) = pts[start], pts[(start + 1) % len(pts)]
    wheels, meshes, visuals = [], [], []
    for w, sx, sz in CAR_WHEELS:
        wheels.append({"name": "Wheel" + w, "id": p + "Wheel" + w,
                       "position": [sx * 0.85, CAR_MOUNT_Y, sz * 1.35],
                       "components": [{"type": "WheelCollider", "radius": CAR_WHEEL_RADIUS, "suspensionDistance": 0.3,
                                       "spring": 30000, "damper": 4000}]})
        meshes.append({"name": "Tyre" + w, "id": p + "Tyre" + w, "position": [sx * 0.85, CAR_WHEEL_RADIUS, sz * 1.35],
                       "children": [mesh("Tyre", [0, 0, 0], [0.7, 0.13, 0.7], TYRE, "Cylinder", [0, 0, 90]),
                                    mesh("Hub", [0, 0, 0], [0.28, 0.5, 0.12], RIM)]})
        visuals.append({"type": "TruckSelWheelVisual", "wheelMesh": "#%sTyre%s" % (p, w),
                        "wheel": "#%sWheel%s/WheelCollider" % (p, w)})
    return {
        "name": "MenuCar%d" % (index + 1), "id": p, "tag": "Traffic", "position": [x, 0.05, z],
        "rotation": [0, yaw_to([x, 0, z], [nx, 0, nz]), 0],
        "components": [
            {"type": "Rigidbody", "mass": 1200, "angularDrag": 0.5},
            {"type": "BoxCollider", "size": [1.8, 0.8, 4.2], "center": [0, 0.95, 0]},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "MainMenuAiCar", "PathGroup": "#menuLoop", "currentPathobj": (start + 1) % len(pts),
             "maxSteer": 20, "distFrompath": 8, "maxTorque": 800, "topSpeed": 16,
             "decellerationSpeed": 1500, "decellerationSpeed2": 400, "sensorPlace": 0.9, "sensorLength": 6,
             "frontSensorstartpoint": 2.3, "frontSensorSideDist": 0.8,
             "wheelFL": "#%sWheelFL/WheelCollider" % p, "wheelFR": "#%sWheelFR/WheelCollider" % p,
             "wheelRL": "#%sWheelRL/WheelCollider" % p, "wheelRR": "#%sWheelRR/WheelCollider" % p,
             "centerOfmass": [0, 0.45, 0], "HornSound": "horn", "HeadLightFlASH": "#%sFlash" % p}] + visuals,
        "children": [mesh("Body", [0, 0.95, 0], [1.8, 0.7, 4.2], color),
                     mesh("Cabin", [0, 1.57, -0.3], [1.6, 0.55, 2.2], GLASS),
                     {"name": "Flash", "id": p + "Flash", "active": False, "children": [
                         mesh("Left", [-0.6, 0.9, 2.13], [0.45, 0.2, 0.05], LAMP),
                         mesh("Right", [0.6, 0.9, 2.13], [0.45, 0.2, 0.05], LAMP)]}] + wheels + meshes}


def traffic():
    pts = loop_points()
    path = {"name": "MenuLoop", "id": "menuLoop",
            "children": [{"name": "P%02d" % i, "position": [x, 0, z]} for i, (x, z) in enumerate(pts)]}
    roads = [mesh("FarRoad", [0, 0.02, LOOP_FAR], [2 * LOOP_HALF + 6, 0.02, 11], [0.2, 0.2, 0.22, 1], shadows=False)]
    for i, (x, z) in enumerate(pts):  # the bends: short pieces between waypoints
        (nx, nz) = pts[(i + 1) % len(pts)]
        if abs(z - LOOP_NEAR) < 0.1 and abs(nz - LOOP_NEAR) < 0.1 or abs(z - LOOP_FAR) < 0.1 and abs(nz - LOOP_FAR) < 0.1:
            continue
        length = math.hypot(nx - x, nz - z) + 3
        roads.append(mesh("Bend%02d" % i, [(x + nx) / 2, 0.021, (z + nz) / 2], [11, 0.02, length],
                          [0.2, 0.2, 0.22, 1], rot=[0, yaw_to([x, 0, z], [nx, 0, nz]), 0], shadows=False))
    ground = {"name": "GroundCollider", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [600, 1, 600]}]}
    cars = [menu_car(0, [0.1, 0.35, 0.8, 1], 1), menu_car(1, [0.85, 0.85, 0.88, 1], 11),
            menu_car(2, [0.9, 0.6, 0.1, 1], 20)]
    return [ground, path, {"name": "Roads", "children": roads}] + cars


# Where the showroom camera stands for trucks 2..5 (showroom indices 1..4), each looking at the turntable.
STANDS = [([13, 2.8, 9], [0, 2.2, 0]), ([-14, 2.8, 4], [0, 2.2, 0]), ([0.5, 2.8, 17], [0, 2.2, 0]),
          ([-11, 2.8, -12], [0, 2.2, 0])]
SHOWROOM_START = ([12, 2.8, -10], [0, 2.2, 0])  # truck 1's view, where the camera starts


def world():
    ground = [
        {"name": "Sun", "rotation": [42, -35, 0], "components": [{"type": "Light", "intensity": 1.05}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "skyColor": [0.28, 0.52, 0.86, 1],
                                         "horizonColor": [0.8, 0.87, 0.95, 1], "ambientLight": [0.45, 0.47, 0.52, 1],
                                         "fog": True, "fogColor": [0.78, 0.85, 0.93, 1],
                                         "fogStartDistance": 80, "fogEndDistance": 320}]},
        mesh("Ground", [0, 0, 0], [60, 1, 60], [0.36, 0.56, 0.3, 1], "Plane", shadows=False),
        mesh("Forecourt", [0, 0.01, 0], [3.2, 1, 3.2], [0.52, 0.53, 0.55, 1], "Plane", shadows=False),
        mesh("Road", [0, 0.02, 30], [400, 0.02, 11], [0.2, 0.2, 0.22, 1], shadows=False),
    ] + [mesh("Dash%d" % i, [-190 + i * 10, 0.04, 30], [4, 0.02, 0.3], [0.95, 0.9, 0.7, 1], shadows=False)
         for i in range(39)]
    hall = {"name": "Hall", "position": [0, 0, 52], "children": [
        mesh("Walls", [0, 6, 0], [70, 12, 18], [0.78, 0.76, 0.72, 1]),
        mesh("Roof", [0, 12.4, 0], [72, 0.8, 20], [0.35, 0.38, 0.42, 1]),
        mesh("Door1", [-18, 4, -9.05], [12, 8, 0.2], [0.3, 0.34, 0.4, 1]),
        mesh("Door2", [0, 4, -9.05], [12, 8, 0.2], [0.3, 0.34, 0.4, 1]),
        mesh("Door3", [18, 4, -9.05], [12, 8, 0.2], [0.3, 0.34, 0.4, 1]),
        mesh("Sign", [0, 10, -9.2], [30, 2.4, 0.2], [0.9, 0.55, 0.1, 1])]}
    trees = [tree("Tree%d" % i, x, z, h) for i, (x, z, h) in enumerate(
        [(-40, 14, 9), (-30, 20, 7), (-48, -6, 10), (34, 16, 8), (44, 6, 11), (26, 22, 7), (-20, -40, 9),
         (30, -38, 10), (52, -20, 9), (-56, -28, 8)])]
    turntable = {"name": "Turntable", "position": [0, 0, 0], "components": [{"type": "TruckRotation"}],
                 "children": [mesh("Disc", [0, 0.1, 0], [16, 0.1, 16], [0.28, 0.3, 0.34, 1], "Cylinder"),
                              mesh("Rim", [0, 0.05, 0], [16.6, 0.06, 16.6], [1, 0.66, 0.15, 1], "Cylinder")]
                 + [dict(truck(i, n, p, i == 0), position=[0, 0.2, 0]) for i, (n, p, _, _) in enumerate(TRUCKS)]}
    cam_pos, cam_look = [-12, 6.5, -24], [-6.5, 2.2, 0]
    cameras = [
        {"name": "MenuCamera", "tag": "MainCamera", "position": cam_pos,
         "rotation": [8.5, yaw_to(cam_pos, cam_look), 0],
         "components": [{"type": "Camera", "fieldOfView": 50}, {"type": "AudioListener"}]},
        {"name": "ShowroomRig", "id": "showroomRig", "position": SHOWROOM_START[0],
         "rotation": [0, yaw_to(*SHOWROOM_START), 0],
         "components": [dict({"type": "TruckSel", "MainMenuScript": MENU, "speed": 14},
                             **{"TransTruckModel%d" % (k + 1): "#stand%d" % k for k in range(4)},
                             **{"LookTruckModel%d" % (k + 1): "#look%d" % k for k in range(4)})],
         "children": [{"name": "ShowroomCamera", "id": "showroomCam", "position": [0, 0, 0], "rotation": [4, 0, 0],
                       "components": [{"type": "Camera", "fieldOfView": 55, "depth": 1, "enabled": False}]}]},
        {"name": "Stands", "children":
            [{"name": "Stand%d" % (k + 2), "id": "stand%d" % k, "position": s, "rotation": [0, yaw_to(s, l), 0]}
             for k, (s, l) in enumerate(STANDS)]
            + [{"name": "Look%d" % (k + 2), "id": "look%d" % k, "position": l} for k, (s, l) in enumerate(STANDS)]},
    ]
    return ground + [hall] + trees + [turntable] + traffic() + cameras


# ---- the whole scene ---------------------------------------------------------------------

def scene():
    beginner, beginner_ids, beginner_locks = beginner_panel()
    parking, park_ids, park_locks = vehicle_list(
        "ParkingLevelPanel", "parkingPanel", "TRUCK PARKING", "parkingConfirm", "Truck parking",
        "Reverse the truck into the marked bay without touching the cones.", "SelectParkingTruck")
    forklift, fork_ids, fork_locks = vehicle_list(
        "ForkliftLevelPanel", "forkliftPanel", "FORKLIFT", "forkliftConfirm", "Forklift",
        "Pick up the load with the forks and set it down on the marked spot.", "SelectForkliftTruck")
    animal, animal_ids, animal_locks = animal_panel()
    showroom, thumbs, price_labels = showroom_panel()

    ref = lambda ids, comp: [("#%s/%s" % (i, comp)) if i else None for i in ids]
    car_carrier_menu = {
        "type": "CarCarrierMenu",
        "MainMenuPanel": "#mainPanel", "SettingPanel": "#settingsPanel", "SelectModePanel": "#modesPanel",
        "AnimalLevelSelectionPanel": "#animalPanel", "BeginnerSelectLevelPanel": "#beginnerPanel",
        "TruckSelectionPanel": "#trucksPanel", "LoadingPanel": "#loading",
        "TruckSelectionCam": "#showroomCam/Camera",
        "Trucks": ["#truck%d" % i for i in range(len(TRUCKS))], "TrucksImg": thumbs,
        "Selectedtruck": "MenuChoiceOn", "UnSelectedTruck": "MenuChoiceOff",
        "UnLockCar2": "#buy2", "UnLockCar3": "#buy3", "UnLockCar4": "#buy4",
        "garageNextBtn": "#garageNext", "DriveBtn": "#drive",
        "TruckPriceTexts": price_labels,
        "ScoreShowText": "#coinText/Text", "ScoreShow": "#coins",
        "LevelBegginerBtns": [None] + ref(beginner_ids, "Button"), "LockBegginerBtns": [None] + ["#" + i for i in beginner_locks],
        "LevelParkBtns": ref(park_ids, "Button"), "LockParkBtns": [("#" + i) if i else None for i in park_locks],
        "LevelForkliftBtns": ref(fork_ids, "Button"), "LockForkliftBtns": [("#" + i) if i else None for i in fork_locks],
        "LevelAnimalBtns": ref(animal_ids, "Button"), "LockAnimalBtns": ["#" + i for i in animal_locks],
        "LockparkingMode": "#parkingModeLock", "ForkliftModeLock": "#forkliftModeLock",
        "ParkingjamModeLock": "#jamModeLock",
        "ButtonBtn": "#schemeButtons/Image", "SteeringBtn": "#schemeWheel/Image", "TiltBtn": "#schemeTilt/Image",
        "TouchBtnSprite": "MenuChoiceOn", "WhiteTouchBtnSprite": "MenuChoiceOff",
        "SteeringBtnSprite": "MenuChoiceOn", "WhiteSteeringBtnSprite": "MenuChoiceOff",
        "TiltBtnSprite": "MenuChoiceOn", "WhiteTiltBtnSprite": "MenuChoiceOff",
        "VibrationOffBtn": "#vibrationOff", "VibrationONBtn": "#vibrationOn",
        "music": ["#musicSlider/Slider", "#soundSlider/Slider"],
        "GraphicBtns": ["#gfxHigh/Image", "#gfxMedium/Image", "#gfxLow/Image"],
        "btn_click": "ui1", "BackgroundMusic": "#music",
    }
    logic = [
        {"name": "Menu", "id": "menu",
         "components": [{"type": "AudioSource", "playOnAwake": False}, car_carrier_menu]},
        {"name": "DailyReward", "id": "reward",
         "components": [{"type": "DailyRewardCheck", "DailyRewradPanel": "#rewardPanel",
                         "dullImage": ["#dull%d" % i for i in range(10)], "TimeCountText": "#countdown/Text",
                         "ScoreText": "#coinText/Text",
                         "RewardTexts": ["#rewardAmount%d/Text" % i for i in range(10)]},
                        {"type": "DailyRewardButtons", "reward": REWARD, "claimButton": "#claimButton",
                         "claimedButton": "#claimedButton"}]},
        {"name": "Reminder", "components": [{"type": "AndLocalNotification"}]},
        {"name": "BackgroundMusic", "id": "music", "active": False,
         "components": [{"type": "AudioSource", "clip": "menu_music", "loop": True, "volume": 0.6}]},
    ]
    canvas = {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        main_panel(), modes_panel(), beginner, extreme_panel(), parking, forklift, stunt_panel(), animal,
        showroom, settings_panel(), hud(), reward_panel(), loading_panel()]}
    return {"objects": world() + logic + [canvas]}


def main():
    write_json(OUT, scene(), "game/menu/make_menu_scene.py", NOTE)
    print("wrote " + OUT)


if __name__ == "__main__":
    main()
