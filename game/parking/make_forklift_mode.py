#!/usr/bin/env python3
"""Writes the forklift mode: its scene and the forklift it spawns.

    python3 game/parking/make_forklift_mode.py   (or tools/regen.py, which runs every generator)

Outputs (generated; edit this file or forklift_mode_levels.py and run it again):
    assets/scenes/ForkLift.scene.json          the mode's scene: the yard, the ten levels
                                               (forklift_mode_levels.LEVELS), the manager
                                               and its screens
    assets/templates/ModeForklift.template.json  the joystick forklift with the mode's player
                                               component

The menu's forklift tile n stores n in "CurrentLevel"; entry n of the
manager's list is level n (the mode kit leaves entry 0 empty)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "machinery"))

from forklift_assets_kit import *  # noqa: F401,F403,E402
from forklift_assets_kit import at, forklift_template, write_json  # noqa: E402
from forklift_mode_levels import LEVELS, delivered_object, load_object, stop_object  # noqa: E402
from parking_mode_kit import GM, level_record, mode_scene  # noqa: E402

MADE_BY = "game/parking/make_forklift_mode.py"
FLOOR = [0.36, 0.37, 0.4, 1]
LANE = [0.95, 0.8, 0.2, 1]
FENCE = [0.55, 0.57, 0.6, 1]
YARD = 70                   # the yard's side, metres
FORK_CONTROLS = {"ForkPad": at([1, 0], -420, 580, 300, 300), "ForkTitle": at([1, 0], -420, 760, 300, 50),
                 "ForkCamBtn": at([1, 0], -720, 470, 280, 80)}


# ---- the forklift the mode spawns ------------------------------------------------------------

def mode_forklift():
    """The truck missions' forklift with this mode's player component in place
    of the missions' one (which would take the deliveries for itself)."""
    f = forklift_template()
    f["components"] = [c for c in f["components"] if c["type"] != "GameControllers"]
    f["components"].append({"type": "PlayerControllerScript"})
    # The fork stick stands over the pedals, its camera button left of it: the
    # middle of the screen stays free for the forklift and the objective.
    controls = [c for c in f["children"] if c["name"] == "ForkControls"][0]
    for widget in controls["children"]:
        widget["components"][0] = FORK_CONTROLS[widget["name"]]
    return f


# ---- the yard ----------------------------------------------------------------------------------

def yard():
    half = YARD / 2
    parts = [solid("Ground", [0, -0.5, 10], [YARD, 1, YARD], FLOOR, tag="road")]
    for i, (p, s) in enumerate([([0, 1, 10 + half], [YARD, 2, 0.3]), ([0, 1, 10 - half], [YARD, 2, 0.3]),
                                ([half, 1, 10], [0.3, 2, YARD]), ([-half, 1, 10], [0.3, 2, YARD])]):
        parts.append(solid("Fence%d" % i, p, s, FENCE))
    # The lane from the start, painted every few metres.
    for z in range(-2, 30, 4):
        parts.append(mesh("Lane%d" % z, [-1.6, 0.01, z], [0.12, 0.01, 2], LANE))
        parts.append(mesh("Lane%dR" % z, [1.6, 0.01, z], [0.12, 0.01, 2], LANE))
    for i, x in enumerate((-18, 18)):
        parts.append(solid("Shed%d" % i, [x, 3, 24], [10, 6, 12], [0.7, 0.66, 0.58, 1]))
        parts.append(mesh("ShedRoof%d" % i, [x, 6.2, 24], [10.6, 0.4, 12.6], [0.45, 0.2, 0.15, 1]))
    return group("Yard", parts)


# ---- the levels ----------------------------------------------------------------------------------

def finish_effect(n):
    """Shown when the level is complete: a ring of green beacons round the start."""
    beacons = [mesh("Beacon%d" % i, [x, 2.5, z], [0.5, 0.5, 0.5], GREEN, "Sphere")
               for i, (x, z) in enumerate([(-3, 3), (3, 3), (-3, 9), (3, 9)])]
    return group("FinishEffect", beacons, oid="l%dfinish" % n, active=False)


def level_object(n, L):
    loads = [load_object(n, i, load, True) for i, load in enumerate(L.loads)]
    done = [delivered_object(n, i, load, stop) for i, (load, stop) in enumerate(zip(L.loads, L.stops))]
    stops = [stop_object(n, i, load, stop) for i, (load, stop) in enumerate(zip(L.loads, L.stops))]
    per_stop = {"PickCar": ["#" + o["id"] for o in loads], "DummyCar": ["#" + o["id"] for o in done],
                "Truckstop": ["#" + o["id"] for o in stops], "ForkliftLvl": L.multi}
    props = [finish_effect(n), group("Loads", loads), group("Delivered", done), group("Stops", stops)]
    props += [build() for build in L.scenery]
    return level_record("level%d" % n, "Level%02d" % n, [0, 0.1, 0], 0, L.objective, n + 1, props, parking=False,
                        forklift=True, vehicle=1, finish_effect="l%dfinish" % n, extra=per_stop)


# ---- the scene --------------------------------------------------------------------------------------

def fork_hints():
    """The manager's forklift hints over the driving display: left of the fork
    stick (which comes with the forklift) and under the level panels."""
    spot = lambda y: at([0.5, 1], -400, y, 760, 80)
    return [
        label("ForkControlBtn", spot(-470), "Forks: I/K up and down, J/L wide and narrow", 34, WHITE, True,
              oid="forkControlBtn", active=False),
        label("FingerUp", spot(-380), "Lift the load: fork stick up (I)", 44, AMBER, True, oid="fingerUp",
              active=False),
        label("FingerDown", spot(-380), "Set it down: fork stick down (K)", 44, AMBER, True, oid="fingerDown",
              active=False),
    ]


def yard_camera():
    """The manager's view camera: a look down over the yard from behind the
    start, shown for a few seconds by the LOOK button."""
    return {"name": "YardCamera", "id": "yardCam", "active": False, "position": [3, 26, -12], "rotation": [55, 0, 0],
            "components": [{"type": "Camera", "fieldOfView": 60, "depth": 8, "farClipPlane": 600}]}


def look_button():
    return button("LookBtn", at([0, 1], 100, -690, 140, 110), "LOOK", key="g", size=34,
                  click=[call(GM, "ForkViewCam"), call(GM, "ForkCamInvoke")])


def scene():
    records = [level_object(n, L) for n, L in enumerate(LEVELS, start=1)]
    doc = mode_scene(records, ["@ModeForklift"], [yard()], camera={"distance": 10, "height": 8, "lookAtHeight": 0.5},
                     hud_extra=fork_hints() + [look_button()], extra_objects=[yard_camera()],
                     manager_fields={"ForkControlBtn": "#forkControlBtn", "FingerUp": "#fingerUp",
                                     "FingerDown": "#fingerDown", "ForkCamera": "#yardCam"})
    # The manager counts down from 2 for each obstacle touched (shown only; it never fails a forklift level).
    for o in doc["objects"]:
        if o["name"] == "HUD":
            hits = [k for k in o["children"] if k["name"] == "HitsPanel"][0]
            hits["children"][1]["components"][1]["text"] = "2"
    # The complete screen speaks of loads, not of parking.
    for o in doc["objects"]:
        if o["name"] == "MissionCompletePanel":
            window = [k for k in o["children"] if k["name"] == "Window"][0]
            note = [k for k in window["children"] if k["name"] == "Parked"][0]
            note["name"] = "Delivered"
            note["components"][1]["text"] = "All loads delivered!"
    # No obstacle of the yard shows crash markers.
    doc["objects"][0]["components"][0].pop("CrashIcon", None)
    return doc


def main():
    write_json("assets/templates/ModeForklift.template.json", mode_forklift(), MADE_BY)
    write_json("assets/scenes/ForkLift.scene.json", scene(), MADE_BY)


if __name__ == "__main__":
    main()
