#!/usr/bin/env python3
"""Writes the tranquiliser rifle the rescue levels shoot with, and its dart.

    python3 game/animals/make_rifle_assets.py             the templates
    python3 game/animals/make_rifle_assets.py --range DIR  also DIR/RifleRange.scene.json: the rifle
                                                          over a clearing with animals, for a look

Outputs (all generated; edit this file and run it again instead):
    assets/templates/TranquiliserRifle.template.json   the first-person rifle rig
    assets/templates/Dart.template.json                a dart in flight

The rig's root turns for the heading and carries the RifleRig, its audio
source and the LaserPointer; its Pivot child lifts for the pitch and
carries the camera (depth 5, above the level cameras) and the rifle seen
in the lower right of the view (hidden while zoomed), with the muzzle the
laser beam leaves from.
The Sight canvas draws the crosshair, and the scope ring while zoomed (the
rig's scopeOverlay). The ActionCamera (off until a struck animal's ragdoll
asks for a close-up) draws above the rifle's camera. A level sets the rig's dragPad and zoomSlider to its
own controls on its instance.
"""
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import at, canvas, fill, mesh, rect, ui, write_json  # noqa: E402

MADE_BY = "game/animals/make_rifle_assets.py"

GUNMETAL = [0.16, 0.17, 0.19, 1]
WOOD = [0.42, 0.26, 0.13, 1]
LASER = [1.0, 0.1, 0.08, 1]
DART_RED = [0.85, 0.15, 0.12, 1]
SILVER = [0.75, 0.76, 0.78, 1]
CROSS = [0.1, 1.0, 0.3, 0.9]
SCOPE = [0.02, 0.02, 0.02, 0.97]

EYE = 1.6  # m above the rig's root


def rifle_model():
    """The rifle below and right of the eye, pointing along +Z."""
    return {"name": "Rifle", "id": "rifleModel", "position": [0.26, -0.24, 0.62], "children": [
        mesh("Stock", [0, -0.04, -0.22], [0.07, 0.12, 0.34], WOOD),
        mesh("Body", [0, 0, 0.08], [0.07, 0.08, 0.32], GUNMETAL),
        mesh("Barrel", [0, 0.01, 0.5], [0.035, 0.26, 0.035], GUNMETAL, "Cylinder", rot=[90, 0, 0]),
        mesh("Scope", [0, 0.08, 0.1], [0.05, 0.13, 0.05], GUNMETAL, "Cylinder", rot=[90, 0, 0]),
        mesh("Lens", [0, 0.08, 0.235], [0.055, 0.01, 0.055], [0.3, 0.5, 0.7, 1], "Cylinder", rot=[90, 0, 0]),
        mesh("Grip", [0, -0.08, -0.02], [0.05, 0.12, 0.06], WOOD, rot=[-15, 0, 0]),
        mesh("Laser", [0, -0.04, 0.42], [0.03, 0.03, 0.08], GUNMETAL),
        {"name": "Muzzle", "id": "muzzle", "position": [0, -0.04, 0.47]}]}


def sight():
    """The crosshair, and the scope ring (a dark frame round a clear circle's box) while zoomed."""
    cross = [ui("H", at([0.5, 0.5], 0, 0, 44, 4), [{"type": "Image", "color": CROSS}]),
             ui("V", at([0.5, 0.5], 0, 0, 4, 44), [{"type": "Image", "color": CROSS}])]
    ring = 880  # the clear middle, canvas units
    scope = [ui("Top", rect([0, 0.5], [1, 1], [0, ring / 2], [0, 0]), [{"type": "Image", "color": SCOPE}]),
             ui("Bottom", rect([0, 0], [1, 0.5], [0, 0], [0, -ring / 2]), [{"type": "Image", "color": SCOPE}]),
             ui("Left", rect([0, 0], [0.5, 1], [0, 0], [-ring / 2, 0]), [{"type": "Image", "color": SCOPE}]),
             ui("Right", rect([0.5, 0], [1, 1], [ring / 2, 0], [0, 0]), [{"type": "Image", "color": SCOPE}]),
             ui("LineH", at([0.5, 0.5], 0, 0, ring, 3), [{"type": "Image", "color": [0, 0, 0, 0.9]}]),
             ui("LineV", at([0.5, 0.5], 0, 0, 3, ring), [{"type": "Image", "color": [0, 0, 0, 0.9]}]),
             ui("Tint", at([0.5, 0.5], 0, 0, ring, ring), [{"type": "Image", "color": [0, 0, 0, 0.12]}])]
    return canvas("Sight", [ui("Crosshair", fill(), [], cross),
                            ui("Scope", fill(), [], scope, oid="scope", active=False)], order=1)


def no_shadow(o):
    o["components"][0]["castShadows"] = False
    return o


def rifle():
    return {
        "name": "TranquiliserRifle", "id": "rifle",
        "components": [
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "RifleRig", "pitchPivot": "#pivot", "aimCamera": "#rifleCam/Camera",
             "scopeOverlay": "#scope", "rifleModel": "#rifleModel", "dartTemplate": "@Dart", "audioSource": "#rifle/AudioSource",
             "shootSound": "rifle_shot", "fallbackHitSound": "ui1",
             "dartDamage": 40, "dartSpeed": 150, "range": 400, "reloadSeconds": 0.8},
            {"type": "LaserPointer", "rig": "#rifle/RifleRig", "muzzle": "#muzzle", "beam": "#beam", "dot": "#dot",
             "maxLength": 300, "beamWidth": 0.012},
            {"type": "ActionCamera", "actionCamera": "#actionCam/Camera", "seconds": 2},
        ],
        "children": [
            {"name": "Pivot", "id": "pivot", "position": [0, EYE, 0], "children": [
                {"name": "Camera", "id": "rifleCam",
                 "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "depth": 5}]},
                rifle_model()]},
            no_shadow(mesh("LaserBeam", [0, EYE, 1], [0.012, 0.012, 1], LASER, oid="beam")),
            mesh("LaserDot", [0, EYE, 5], [0.12, 0.12, 0.12], LASER, "Sphere", oid="dot"),
            {"name": "ActionCamera", "id": "actionCam",
             "components": [{"type": "Camera", "enabled": False, "fieldOfView": 40, "depth": 6}]},
            sight(),
        ]}


def dart():
    return {"name": "Dart", "children": [
        mesh("Shaft", [0, 0, 0], [0.025, 0.1, 0.025], SILVER, "Cylinder", rot=[90, 0, 0]),
        mesh("Needle", [0, 0, 0.13], [0.008, 0.04, 0.008], SILVER, "Cylinder", rot=[90, 0, 0]),
        mesh("Flight", [0, 0, -0.1], [0.06, 0.06, 0.05], DART_RED)]}


def rifle_range():
    """The rifle over a clearing with four animals at 20 to 60 m, and some trees."""
    objs = [{"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
            {"name": "Look", "components": [{"type": "RenderSettings"}]},
            mesh("Grass", [0, -0.05, 40], [200, 0.1, 200], [0.36, 0.55, 0.24, 1], extra=[{"type": "BoxCollider"}])]
    for i, (x, z) in enumerate([(-18, 45), (-9, 70), (14, 55), (24, 80), (-30, 30), (30, 35), (0, 95)]):
        objs.append({"name": "Tree%d" % i, "position": [x, 0, z], "children": [
            mesh("Trunk", [0, 1.5, 0], [0.5, 1.5, 0.5], [0.35, 0.22, 0.1, 1], "Cylinder"),
            mesh("Crown", [0, 4, 0], [3.2, 3.2, 3.2], [0.16, 0.42, 0.16, 1], "Sphere")]})
    for kind, pos, yaw in (("Lion", [-4, 0, 25], 70), ("Zebra", [6, 0, 38], -100), ("Elephant", [-10, 0, 60], 60),
                           ("Rhino", [9, 0, 52], -60)):
        objs.append({"name": kind, "template": "@" + kind, "position": pos, "rotation": [0, yaw, 0]})
    objs.append({"name": "Shooter", "template": "@TranquiliserRifle", "position": [0, 0, 0]})
    return {"objects": objs}


def main():
    write_json("assets/templates/TranquiliserRifle.template.json", rifle(), MADE_BY)
    write_json("assets/templates/Dart.template.json", dart(), MADE_BY)
    if "--range" in sys.argv:
        out = sys.argv[sys.argv.index("--range") + 1]
        write_json(os.path.join(os.path.abspath(out), "RifleRange.scene.json"), rifle_range(), MADE_BY)


if __name__ == "__main__":
    main()
