#!/usr/bin/env python3
"""Writes the parking-jam scene "ParkingJam": the puzzle parts, the mode's
controller and its panels, the skin store and the car park's camera. The
levels themselves are assets/parkingjam/levels.json, made by the level tool
(tools/parkingjam/README.md).

    python3 game/parkingjam/make_parkingjam_assets.py
"""
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import WHITE, call, canvas, rect, ui, write_json  # noqa: E402
from scenegen import button as kit_button, fill as kit_fill, label as kit_label  # noqa: E402

MADE_BY = "game/parkingjam/make_parkingjam_assets.py"
NOTE = "The parking-jam puzzle: slide the cars out of the crowded car park."

ORANGE = [0.95, 0.55, 0.1, 1]
GREEN = [0.25, 0.7, 0.3, 1]
BLUE = [0.2, 0.45, 0.85, 1]
DIM = [0.05, 0.07, 0.1, 0.82]
GOLD = [1, 0.8, 0.2, 1]

GC = "#game/GameController"
MANAGER = "#manager/ParkingjamMnager"
KIT = "#kit"

# The skins on sale: (name, price, colours). Car skins give two colours for car
# model 0 (cars) and two for model 1 (vans), used by turns;
# environment skins give ground, lot, lines and obstacles.
CAR_SKINS = [
    ("Classic", 0, [[0.86, 0.2, 0.18, 1], [0.95, 0.6, 0.15, 1], [0.2, 0.45, 0.85, 1], [0.3, 0.7, 0.4, 1]]),
    ("Taxi", 150, [[0.98, 0.8, 0.1, 1], [0.95, 0.7, 0.05, 1], [0.95, 0.95, 0.9, 1], [0.2, 0.2, 0.22, 1]]),
    ("Police", 300, [[0.12, 0.14, 0.2, 1], [0.92, 0.92, 0.95, 1], [0.15, 0.3, 0.7, 1], [0.85, 0.85, 0.9, 1]]),
    ("Sports", 500, [[0.1, 0.75, 0.35, 1], [0.9, 0.35, 0.75, 1], [0.1, 0.6, 0.9, 1], [0.95, 0.45, 0.1, 1]]),
]
ENVIRONMENT_SKINS = [
    ("City Lot", 0, [[0.32, 0.5, 0.3, 1], [0.36, 0.37, 0.4, 1], [0.92, 0.92, 0.88, 1], [0.95, 0.5, 0.1, 1]]),
    ("Beach", 200, [[0.93, 0.84, 0.6, 1], [0.55, 0.5, 0.45, 1], [1, 1, 1, 1], [0.2, 0.6, 0.85, 1]]),
    ("Snow", 400, [[0.92, 0.95, 1, 1], [0.45, 0.5, 0.58, 1], [0.95, 0.35, 0.3, 1], [0.3, 0.3, 0.35, 1]]),
]
# Each environment's obstacle models: (cone colour, planter colour).
OBSTACLE_MODELS = [([0.95, 0.5, 0.1, 1], [0.6, 0.35, 0.15, 1]),
                   ([0.2, 0.6, 0.85, 1], [0.85, 0.75, 0.5, 1]),
                   ([0.95, 0.35, 0.3, 1], [0.4, 0.42, 0.48, 1])]
PRODUCTS = [(0, i, *s) for i, s in enumerate(CAR_SKINS)] + [(1, i, *s) for i, s in enumerate(ENVIRONMENT_SKINS)]


def box(ax, ay, x0, y0, x1, y1):
    """Both anchors at one point of the parent, the corners relative to it."""
    return rect([ax, ay], [ax, ay], [x0, y0], [x1, y1])


def at(name, ax, ay, x0, y0, x1, y1, comps=(), children=(), oid=None, active=True):
    return ui(name, box(ax, ay, x0, y0, x1, y1), comps, children, oid, active)


def fill(name, comps=(), children=(), oid=None, active=True):
    return ui(name, kit_fill(), comps, children, oid, active)


def image(color, sprite=None, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(t, size, color=WHITE, bold=False, align="Center"):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "bold": bold}
    if align != "Center":
        c["alignment"] = align
    return c


def label(name, t, size, color=WHITE, bold=True, oid=None):
    return kit_label(name, kit_fill(), t, size, color, bold, oid=oid)


def button(name, where, calls, caption, color=ORANGE, key=None, size=44, oid=None):
    return kit_button(name, box(*where), caption, click=calls, key=key, color=color, size=size, oid=oid,
                      sprite="MenuButton", text_color=WHITE)


def panel(name, oid, title, buttons, extra=(), half=(520, 330)):
    w, h = half
    card = at("Card", 0.5, 0.5, -w, -h, w, h, [image([0.13, 0.16, 0.22, 0.97], "MenuPanel")],
              [at("Title", 0.5, 1, -500, -150, 500, -30, [text(title, 76, GOLD, True)])] + list(extra) + buttons)
    return fill(name, [image(DIM)], [card], oid=oid, active=False)


def hud():
    return fill("Hud", children=[
        at("Level", 0.5, 1, -300, -120, 300, -20, [text("LEVEL 1", 64, WHITE, True)], oid="levelText"),
        button("PauseBtn", (0, 1, 30, -150, 250, -30), [call(GC, "PauseClick")], "PAUSE", BLUE, "escape", 40,
               oid="pauseBtn"),
        button("SkipBtn", (1, 1, -250, -150, -30, -30), [call(GC, "SkipLevel")], "SKIP", ORANGE, "k", 44,
               oid="skipBtn"),
        button("HintBtn", (1, 1, -250, -290, -30, -170), [call(KIT + "/PuzzleHint", "ShowHint")], "HINT 30",
               GREEN, "h", 40, oid="hintBtn"),
        button("StoreBtn", (1, 0, -250, 30, -30, 150), [call(KIT + "/PuzzleStore", "OpenStore")], "SKINS",
               [0.6, 0.35, 0.85, 1], "b", 44, oid="storeBtn"),
        at("Coins", 0, 1, 30, -260, 330, -170, [image([0, 0, 0, 0.45], "MenuCard", raycast=False)], [
            at("Icon", 0, 0.5, 10, -35, 80, 35, [image(WHITE, "MenuCoin", raycast=False)]),
            ui("Count", rect([0, 0], [1, 1], [90, 0], [-10, 0]), [text("0", 50, GOLD, True, "Left")], oid="coinsText")]),
        at("Message", 0.5, 1, -700, -200, 700, -130, [text("", 40, GOLD, True)], oid="message"),
        at("CoinsCloud", 0.5, 0.5, -200, 120, 200, 240, [text("+20", 90, GOLD, True)], oid="coinsCloud"),
    ])


def tutorial():
    return fill("TutorialCanvas", oid="tutorial", children=[
        at("Tip", 0.5, 0, -900, 30, 900, 130, [image([0, 0, 0, 0.5], "MenuCard", raycast=False)],
           [label("Text", "", 40, WHITE, False, oid="tip")])])


def store_panel():
    rows = []
    captions = []
    for n, (kind, pid, name, price, colours) in enumerate(PRODUCTS):
        x = -390 + pid * 260
        y = 110 if kind == 0 else -150
        swatch = [at("Swatch%d" % i, 0, 1, 14 + i * 50, -62, 56 + i * 50, -20, [image(c, raycast=False)])
                  for i, c in enumerate(colours)]
        caption = "caption%d" % n
        captions.append("#" + caption + "/Text")
        rows.append(at("Product%d" % n, 0.5, 0.5, x - 110, y - 100, x + 110, y + 100,
                       [image([0.22, 0.26, 0.34, 1], "MenuCard"),
                        {"type": "Button", "key": str(n + 1), "onClick": [call(KIT + "/PuzzleStore", "Select", n)]}],
                       swatch + [at("Name", 0.5, 0.5, -110, -30, 110, 20, [text(name, 34, WHITE, True)]),
                                 at("Caption", 0.5, 0, -110, 10, 110, 60, [text("", 28, GOLD, True)], oid=caption)]))
    extra = [at("CarsTitle", 0.5, 0.5, -500, 220, -150, 260, [text("CARS", 34, WHITE, True, "Left")]),
             at("LotTitle", 0.5, 0.5, -500, -40, -150, -5, [text("CAR PARK", 34, WHITE, True, "Left")]),
             at("CoinIcon", 1, 1, -300, -120, -240, -60, [image(WHITE, "MenuCoin", raycast=False)]),
             ui("Coins", rect([1, 1], [1, 1], [-230, -120], [-40, -60]), [text("0", 44, GOLD, True, "Left")],
                oid="storeCoins"),
             at("Note", 0.5, 0, -580, 30, 250, 80, [text("", 32, GOLD, True, "Left")], oid="storeNote")]
    close = button("Close", (1, 0, -260, 20, -30, 100), [call(KIT + "/PuzzleStore", "CloseStore")], "CLOSE",
                   BLUE, "escape", 38)
    return panel("StorePanel", "storePanel", "SKINS", rows + [close], extra, (620, 420)), captions


def scene():
    store, captions = store_panel()
    products = [{"type": k, "id": i, "name": n, "price": p, "colors": c} for k, i, n, p, c in PRODUCTS]
    for product in products:
        if product["type"] == 1:
            cone, planter = OBSTACLE_MODELS[product["id"]]
            product["obstacleModels"] = [{"kind": "cone", "color": cone}, {"kind": "planter", "color": planter}]
    kit = {"name": "PuzzleKit", "id": "kit", "components": [
        {"type": "GameConfigurations", "maxSpeed": 16, "acceleration": 45,
         # One bounce per car length: short cars spring back less than long ones.
         "collisionData": [{"easeFunction": 27, "duration": 0.25, "offset": 0.35},
                           {"easeFunction": 30, "duration": 0.35, "offset": 0.5}]},
        {"type": "LevelDatabase", "file": "parkingjam/levels.json"},
        {"type": "PuzzleStore", "products": products, "storePanel": "#storePanel",
         "coinsText": "#storeCoins/Text", "captions": captions, "message": "#storeNote/Text"},
        {"type": "PuzzleSpawner", "cellSize": 2.5, "bounceInSeconds": 0.35, "boardRoot": "#board"},
        {"type": "PuzzleInterface", "levelText": "#levelText/Text", "skipButton": "#skipBtn",
         "tutorialText": "#tip/Text", "coinsText": "#coinsText/Text"},
        {"type": "PuzzleTouchHandler", "levelController": "#kit/PuzzleLevelController",
         "blockers": ["#pausePanel", "#completePanel", "#storePanel"]},
        {"type": "PuzzleLevelController", "spawner": "#kit/PuzzleSpawner", "puzzleCamera": "#camera/PuzzleCamera",
         "ui": "#kit/PuzzleInterface", "touch": "#kit/PuzzleTouchHandler",
         "configurations": "#kit/GameConfigurations", "logo": "#logo", "transition": "#transition",
         "coinsCloud": "#coinsCloud/Text", "winReward": 20},
        # The pad reaches the buttons that only have a keyboard key (the pad's
        # Start / Back already press Escape, Y presses R, A presses Return);
        # A also takes the complete panel on to the next level.
        {"type": "PadShortcuts", "shortcuts": [
            {"key": "gamepad lb", "button": "#hintBtn"}, {"key": "gamepad b", "button": "#skipBtn"},
            {"key": "gamepad rb", "button": "#storeBtn"}, {"key": "gamepad a", "button": "#nextBtn"}]},
        {"type": "PuzzleHint", "cost": 30, "levelController": "#kit/PuzzleLevelController",
         "touchHandler": "#kit/PuzzleTouchHandler", "message": "#message/Text"},
    ]}
    game = {"name": "GameController", "id": "game", "components": [{
        "type": "GameController", "levelDatabase": "#kit/LevelDatabase",
        "gameConfigurations": "#kit/GameConfigurations", "CompletePanel": "#completePanel",
        "pausePanel": "#pausePanel", "pauseBtn": "#pauseBtn", "LoadingPanel": "#loading",
        "TutorialCanvas": "#tutorial", "levelController": "#kit/PuzzleLevelController",
        "puzzleCamera": "#camera/PuzzleCamera", "puzzleInterface": "#kit/PuzzleInterface",
        "touchHandler": "#kit/PuzzleTouchHandler", "spawner": "#kit/PuzzleSpawner",
        "store": "#kit/PuzzleStore", "manager": MANAGER}]}
    manager = {"name": "ParkingjamMnager", "id": "manager", "components": [{
        "type": "ParkingjamMnager", "nextBtn": "#nextBtn", "pausePanel": "#pausePanel",
        "CompletePanel": "#completePanel", "pauseBtn": "#pauseBtn", "LoadingPanel": "#loading"}]}
    pause = panel("PausePanel", "pausePanel", "PAUSED", [
        button("Resume", (0.5, 0.5, -220, 40, 220, 150), [call(GC, "ResumePause")], "RESUME", GREEN, "return"),
        button("Restart", (0.5, 0.5, -220, -100, 220, 10), [call(GC, "RestartPause")], "RESTART", ORANGE, "r"),
        button("Home", (0.5, 0.5, -220, -240, 220, -130), [call(MANAGER, "Home")], "HOME", BLUE, "m"),
    ])
    complete = panel("CompletePanel", "completePanel", "LEVEL CLEARED!", [
        button("Next", (0.5, 0.5, -220, 40, 220, 150), [call(GC, "NextComp")], "NEXT", GREEN, "n",
               oid="nextBtn"),
        button("Restart", (0.5, 0.5, -220, -100, 220, 10), [call(GC, "RestartComp")], "RESTART", ORANGE, "r"),
        button("Home", (0.5, 0.5, -220, -240, 220, -130), [call(MANAGER, "Home")], "HOME", BLUE, "m"),
    ])
    logo = fill("Logo", [image([0.1, 0.12, 0.16, 0.92])], [
        at("Title", 0.5, 0.5, -800, -60, 800, 120, [text("PARKING JAM", 150, GOLD, True)]),
        at("Sub", 0.5, 0.5, -800, -160, 800, -70, [text("Slide the cars out of the crowded car park", 48)])],
        oid="logo", active=False)
    for c in logo["components"]:
        if c["type"] == "Image":
            c["raycastTarget"] = False
    transition = fill("Transition", [image([0.1, 0.12, 0.16, 0.55], raycast=False)], oid="transition", active=False)
    loading = fill("LoadingPanel", [image([0.08, 0.1, 0.14, 1])],
                   [at("Text", 0.5, 0.5, -600, -60, 600, 60, [text("LOADING...", 80, WHITE, True)])],
                   oid="loading", active=False)
    screens = canvas("Canvas", [tutorial(), hud(), logo, transition, store, pause, complete, loading])
    world = [
        {"name": "Sun", "rotation": [55, -30, 0], "components": [{"type": "Light", "intensity": 1.1}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "skyColor": [0.45, 0.68, 0.92, 1],
                                         "horizonColor": [0.8, 0.88, 0.95, 1]}]},
        {"name": "Main Camera", "id": "camera", "position": [0, 20, -10], "rotation": [60, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 45, "farClipPlane": 400}, {"type": "AudioListener"},
                        {"type": "PuzzleCamera", "turnSeconds": 0.8}]},
        {"name": "Board", "id": "board"},
    ]
    return {"objects": world + [kit, game, manager, screens]}


def main():
    write_json("assets/scenes/ParkingJam.scene.json", scene(), MADE_BY, NOTE)
    print("wrote assets/scenes/ParkingJam.scene.json")


if __name__ == "__main__":
    main()
