#!/usr/bin/env python3
"""Writes the truck-mission scenes and vehicle templates.

    python3 game/missions/make_mission_assets.py

The pieces: mission_assets_kit.py (helpers), mission_assets_vehicles.py (the
templates), mission_assets_gameplay.py (the gameplay scene) and
mission_assets_levels.py (the level scenes).

Outputs (all generated; edit these files and run this one again instead):
    assets/scenes/BeginnerMode.scene.json      the gameplay scene: mission manager,
                                               heads-up display, screens, level records
    assets/scenes/Level00.scene.json ...       the level scenes the records name
    assets/templates/CarrierTruck1..4.template.json   the four trucks with their trailers
    assets/templates/PoliceCar.template.json
                                               (the crane template: game/machinery/make_crane_assets.py,
                                               the forklift's: game/machinery/make_forklift_assets.py)
    assets/sprites/missions/*.png              the control-scheme button pictures and the stars
"""
import os

from mission_assets_kit import ROOT, write, write_png
from mission_assets_gameplay import gameplay_scene
from mission_assets_levels import LEVELS, level_scene
from mission_assets_vehicles import TRUCKS, police_car, truck


# ---- sprites ----------------------------------------------------------------------------------

def png(path, w, h, pixel):
    write_png(path, w, h, [b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h)])


def control_sprites():
    """A rounded button face per control scheme: amber when chosen, white otherwise."""
    w, h, r = 128, 64, 18
    def face(colour):
        def pixel(x, y):
            cx = min(max(x, r), w - 1 - r)
            cy = min(max(y, r), h - 1 - r)
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
            edge = inside and (x < 4 or y < 4 or x > w - 5 or y > h - 5 or (x - cx) ** 2 + (y - cy) ** 2 > (r - 4) ** 2)
            if not inside:
                return (0, 0, 0, 0)
            return (40, 40, 44, 255) if edge else colour
        return pixel
    for scheme in ("touch", "steering", "tilt"):
        png(os.path.join(ROOT, "assets/sprites/missions/%s_on.png" % scheme), w, h, face((250, 180, 40, 255)))
        png(os.path.join(ROOT, "assets/sprites/missions/%s_off.png" % scheme), w, h, face((245, 245, 245, 255)))


def star_sprites():
    """The complete screen's stars: a five-pointed star, amber when earned, dark when not."""
    import math
    n = 64
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        r = 30 if k % 2 == 0 else 12.5
        pts.append((32 + r * math.cos(a), 33 - r * math.sin(a)))

    def inside(x, y):
        c = False
        for i in range(10):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 10]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                c = not c
        return c

    def face(colour):
        def pixel(x, y):
            hits = sum(inside(x + dx, y + dy) for dx in (0.25, 0.75) for dy in (0.25, 0.75))
            return (colour[0], colour[1], colour[2], colour[3] * hits // 4)
        return pixel
    png(os.path.join(ROOT, "assets/sprites/missions/star_on.png"), n, n, face((250, 190, 40, 255)))
    png(os.path.join(ROOT, "assets/sprites/missions/star_off.png"), n, n, face((70, 72, 80, 255)))


def main():
    write("assets/scenes/BeginnerMode.scene.json", gameplay_scene())
    for name, L in LEVELS.items():
        write("assets/scenes/%s.scene.json" % name, level_scene(name, L))
    for t in TRUCKS:
        write("assets/templates/%s.template.json" % t["name"], truck(t))
    write("assets/templates/PoliceCar.template.json", police_car())
    control_sprites()
    star_sprites()


if __name__ == "__main__":
    main()
