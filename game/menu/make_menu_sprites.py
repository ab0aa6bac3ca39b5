#!/usr/bin/env python3
"""Draws the menu's pictures: rounded buttons and cards, the coin, the lock,
the gear, the gift, the control-scheme icons and the mode icons.

    python3 game/menu/make_menu_sprites.py

Writes assets/sprites/Menu*.png (all generated; edit this file and run it
again instead). Every shape is a signed distance in pixels, filled with one
pixel of soft edge. White pictures are tinted by the Image colour in the
scene; the two choice cards carry their own colours.
"""
import math
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import ROOT, write_png  # noqa: E402

OUT = os.path.join(ROOT, "assets", "sprites")


# ---- shapes: distance from a point, negative inside --------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rbox(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def rotated(shape, cx, cy, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return lambda x, y: shape(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)


def ring(cx, cy, r, half):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half


def segment(ax, ay, bx, by, half):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - half
    return d


def triangle(a, b, c):
    pts = [a, b, c]

    def d(x, y):
        best = 1e9
        sides = set()
        for i in range(3):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % 3]
            ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            sides.add(ex * wy - ey * wx > 0)
        return -best if len(sides) == 1 else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, *holes):
    return lambda x, y: max([shape(x, y)] + [-h(x, y) for h in holes])


def upper(shape, cy):  # the part above a line (y grows downwards in pictures)
    return lambda x, y: max(shape(x, y), y - cy)


# ---- pictures: layers of (shape, colour) painted in order -----------------------

WHITE = (255, 255, 255, 255)


def paint(w, h, layers):
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            r = g = b = a = 0.0
            for shape, (cr, cg, cb, ca) in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x + 0.5, y + 0.5))) * ca / 255
                if cover <= 0:
                    continue
                na = cover + a * (1 - cover)
                r = (cr * cover + r * a * (1 - cover)) / na
                g = (cg * cover + g * a * (1 - cover)) / na
                b = (cb * cover + b * a * (1 - cover)) / na
                a = na
            row += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)))
        rows.append(bytes(row))
    return w, h, rows


def pictures():
    orange, orange_rim = (255, 168, 38, 255), (255, 214, 120, 255)
    slate, slate_rim = (44, 52, 66, 255), (92, 104, 124, 255)
    gold, gold_dark, gold_light = (246, 190, 40, 255), (196, 130, 18, 255), (255, 226, 120, 255)
    p = {}
    p["MenuRound"] = paint(128, 128, [(circle(64, 64, 62), WHITE)])
    p["MenuButton"] = paint(384, 128, [(rbox(192, 64, 190, 62, 40), WHITE)])
    p["MenuCard"] = paint(256, 256, [(rbox(128, 128, 126, 126, 30), WHITE)])
    p["MenuPanel"] = paint(640, 360, [(rbox(320, 180, 318, 178, 28), WHITE)])
    p["MenuChoiceOn"] = paint(256, 256, [(rbox(128, 128, 126, 126, 30), orange_rim),
                                         (rbox(128, 128, 118, 118, 24), orange)])
    p["MenuChoiceOff"] = paint(256, 256, [(rbox(128, 128, 126, 126, 30), slate_rim),
                                          (rbox(128, 128, 120, 120, 25), slate)])
    p["MenuCoin"] = paint(128, 128, [(circle(64, 64, 62), gold_dark), (circle(64, 64, 54), gold),
                                     (ring(64, 64, 38, 4), gold_light), (rbox(64, 64, 7, 20, 3), gold_light)])
    p["MenuLock"] = paint(128, 128, [(upper(ring(64, 52, 26, 8), 58), WHITE),
                                     (rbox(64, 82, 38, 30, 8), WHITE),
                                     (circle(64, 78, 8), (40, 40, 48, 255)),
                                     (rbox(64, 92, 3, 10, 2), (40, 40, 48, 255))])
    teeth = [rotated(rbox(64, 14, 10, 14, 3), 64, 64, a) for a in range(0, 360, 45)]
    p["MenuGear"] = paint(128, 128, [(cut(union(circle(64, 64, 40), *teeth), circle(64, 64, 16)), WHITE)])
    p["MenuGift"] = paint(128, 128, [(rbox(64, 82, 44, 34, 6), WHITE), (rbox(64, 46, 52, 12, 5), WHITE),
                                     (rbox(64, 80, 8, 40, 2), (220, 50, 60, 255)),
                                     (rotated(rbox(46, 28, 16, 8, 8), 46, 28, 30), WHITE),
                                     (rotated(rbox(82, 28, 16, 8, 8), 82, 28, -30), WHITE)])
    spokes = [segment(64, 64, 64 + 46 * math.cos(math.radians(a)), 64 + 46 * math.sin(math.radians(a)), 6)
              for a in (200, 340, 90)]
    p["MenuWheel"] = paint(128, 128, [(ring(64, 64, 48, 9), WHITE), (union(*spokes), WHITE),
                                      (circle(64, 64, 14), WHITE)])
    p["MenuPedals"] = paint(128, 128, [(triangle((8, 64), (40, 36), (40, 92)), WHITE),
                                       (triangle((120, 64), (88, 36), (88, 92)), WHITE),
                                       (rbox(64, 64, 14, 34, 6), WHITE)])
    phone = rotated(cut(rbox(64, 64, 26, 46, 8), rbox(64, 62, 18, 34, 3)), 64, 64, 24)
    p["MenuTilt"] = paint(128, 128, [(phone, WHITE), (upper(ring(64, 64, 58, 4), 40), WHITE)])
    cab = union(rbox(36, 62, 26, 30, 8), rbox(30, 44, 16, 10, 4))
    trailer = rbox(150, 56, 84, 34, 6)
    wheels = union(*[circle(x, 100, 15) for x in (34, 118, 150, 206)])
    p["MenuTruck"] = paint(256, 128, [(union(cab, trailer, rbox(120, 88, 116, 6, 3)), WHITE), (wheels, WHITE),
                                      (rbox(38, 48, 14, 10, 3), (0, 0, 0, 90))])
    p["MenuPaw"] = paint(128, 128, [(rbox(64, 84, 28, 22, 18), WHITE)] +
                         [(circle(x, y, 11), WHITE) for x, y in ((30, 52), (52, 34), (76, 34), (98, 52))])
    p["MenuRamp"] = paint(128, 128, [(triangle((6, 112), (122, 112), (122, 40)), WHITE),
                                     (circle(40, 40, 14), WHITE)])
    p["MenuForklift"] = paint(128, 128, [(rbox(50, 70, 30, 26, 6), WHITE), (rbox(86, 58, 4, 44, 2), WHITE),
                                         (rbox(104, 98, 20, 4, 2), WHITE), (circle(34, 104, 12), WHITE),
                                         (circle(70, 104, 12), WHITE)])
    cars = [rbox(24 + 40 * (i % 3), 24 + 40 * (i // 3), 14 if i % 2 else 16, 16 if i % 2 else 12, 5)
            for i in range(9) if i != 4]
    p["MenuJam"] = paint(128, 128, [(union(*cars), WHITE)])
    p["MenuParking"] = paint(128, 128, [(cut(rbox(64, 64, 54, 54, 14), rbox(64, 64, 44, 44, 9)), WHITE),
                                        (rbox(50, 64, 8, 32, 2), WHITE),
                                        (cut(rbox(68, 50, 20, 18, 12), rbox(64, 50, 10, 8, 6)), WHITE)])
    p["MenuBolt"] = paint(128, 128, [(union(triangle((78, 4), (26, 74), (68, 74)),
                                            triangle((50, 124), (102, 54), (60, 54))), WHITE)])
    return p


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, picture in pictures().items():
        write_png(os.path.join(OUT, name + ".png"), *picture)
        print("wrote assets/sprites/" + name + ".png")


if __name__ == "__main__":
    main()
