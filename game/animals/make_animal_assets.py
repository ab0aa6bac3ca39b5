#!/usr/bin/env python3
"""Writes the animal templates of the rescue mode.

    python3 game/animals/make_animal_assets.py               the templates
    python3 game/animals/make_animal_assets.py --showroom DIR  also DIR/AnimalShowroom.scene.json,
                                                               every kind in a row, for a look

Outputs (all generated; edit this file and run it again instead):
    assets/templates/Lion.template.json      and Tiger, Elephant, Gorilla, Rhino, Zebra
    assets/templates/LionRagdoll.template.json  and the other kinds': the limp copies

Every animal is a jointed low-poly model: a Body joint (the torso, rolled
and lowered by the sleep poses) carrying four leg joints (LegFL, LegFR,
LegBL, LegBR: hip pivots, the leg hanging below), a Head joint and a Tail
joint, plus the parts of its kind (mane, trunk, ears, tusks, horns,
stripes). Its Animator has the states the animal components play by name:
Idle, Walk, Run, Jump, Attack, AttackA, AttackB, Creep, GoToSleep, Rest,
Death, and for the gorilla GorillaDeathFront and GorillaDeathBack. Every
state keys every joint, so any state can follow any other.

The root carries a kinematic body with one box collider round the animal
(what the darts strike), the Animator, an AnimalController and a
DamageManager, and the component of its kind (LionJump for the big cats,
ElephantController with the DollyCart it rides, GorillaAnimationController).
A level sets hp, On_Death, the cart's track and the rest on its instance.

Each kind also has a limp copy (KindRagdoll): the same joints under the
same names, the torso a body and the legs, head and tail bodies hinged to it,
which the animal's DamageManager places when the animal is replaced.
"""
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import mesh, write_json  # noqa: E402

MADE_BY = "game/animals/make_animal_assets.py"

BLACK = [0.05, 0.05, 0.05, 1]
WHITE = [0.93, 0.93, 0.9, 1]
IVORY = [0.95, 0.92, 0.8, 1]
PINK = [0.75, 0.45, 0.45, 1]

# One row per kind: the proportions (metres) and colours of its model, its
# voice (game/animals/make_animal_sounds.py), its health and the parts that
# make it read as itself.
KINDS = [
    # tawny, with a shaggy mane round the head and a tufted tail
    dict(name="Lion", voice="lion_roar", hp=80, colour=[0.78, 0.58, 0.3, 1], belly=[0.86, 0.72, 0.5, 1],
         body=(0.75, 0.75, 1.7), legs=(0.7, 0.7), leg_w=0.2, head=(0.5, 0.48, 0.55), head_up=0.3,
         tail=0.85, parts=["mane", "tuft", "ears"], extra="LionJump"),
    # orange with black stripes and a white muzzle
    dict(name="Tiger", voice="lion_roar", hp=80, colour=[0.92, 0.48, 0.12, 1], belly=WHITE,
         body=(0.72, 0.72, 1.8), legs=(0.65, 0.65), leg_w=0.2, head=(0.5, 0.45, 0.5), head_up=0.25,
         tail=0.95, parts=["stripes", "ears", "muzzle"], extra="LionJump"),
    # grey and huge: thick legs, big flapping ears, a jointed trunk and tusks
    dict(name="Elephant", voice="elephant_trumpet", hp=160, colour=[0.52, 0.52, 0.54, 1], belly=[0.45, 0.45, 0.47, 1],
         body=(1.9, 1.9, 3.2), legs=(1.5, 1.5), leg_w=0.6, head=(1.1, 1.1, 0.9), head_up=0.55,
         tail=0.7, parts=["trunk", "big_ears", "tusks"], extra="ElephantController"),
    # near black, a broad chest high on long arms, short legs, a silver back
    dict(name="Gorilla", voice="gorilla_chest", hp=120, colour=[0.19, 0.18, 0.18, 1], belly=[0.32, 0.3, 0.29, 1],
         body=(0.95, 0.95, 1.0), legs=(1.2, 0.7), leg_w=0.3, head=(0.5, 0.55, 0.45), head_up=0.55,
         torso_pitch=-32, arms_out=0.5,
         tail=0, parts=["silverback", "face", "brow"], extra="GorillaAnimationController",
         sleep=["GorillaDeathFront", "GorillaDeathBack"]),
    # slate grey, low head with two horns on the nose, short thick legs
    dict(name="Rhino", voice="snort", hp=140, colour=[0.46, 0.44, 0.42, 1], belly=[0.4, 0.38, 0.36, 1],
         body=(1.3, 1.2, 2.6), legs=(0.7, 0.7), leg_w=0.38, head=(0.7, 0.62, 0.9), head_up=-0.1,
         tail=0.4, parts=["horns", "ears"], extra=None),
    # white with black stripes, a long neck with a black mane, a slim build
    dict(name="Zebra", voice="snort", hp=60, colour=WHITE, belly=WHITE,
         body=(0.6, 0.7, 1.6), legs=(0.95, 0.95), leg_w=0.14, head=(0.32, 0.38, 0.65), head_up=0.85,
         tail=0.6, parts=["stripes", "neck", "mane_strip", "ears"], extra=None),
]


# ---- the model ------------------------------------------------------------------

def dims(k):
    w, h, l = k["body"]
    front, back = k["legs"]
    body_y = max(front, back) + 0.4 * h  # the torso's centre above the ground
    return w, h, l, front, back, body_y


def hip_y(k, leg):
    """A hip's height in the Body joint's frame, so that a straight leg ends on the ground."""
    return leg - dims(k)[5]


def leg(name, pos, length, width, colour, hoof):
    return {"name": name, "position": pos, "children": [
        mesh("Leg", [0, -length / 2, 0], [width, length, width], colour),
        mesh("Foot", [0, -length + 0.05, 0.03], [width * 1.15, 0.1, width * 1.3], hoof)]}


def head_parts(k):
    hw, hh, hl = k["head"]
    c, parts = k["colour"], k["parts"]
    out = [mesh("Skull", [0, 0, hl / 2], [hw, hh, hl], c),
           mesh("EyeL", [-hw / 2, hh * 0.15, hl * 0.7], [0.04, 0.06, 0.06], BLACK),
           mesh("EyeR", [hw / 2, hh * 0.15, hl * 0.7], [0.04, 0.06, 0.06], BLACK),
           mesh("Nose", [0, hh * 0.05, hl + 0.01], [hw * 0.35, hh * 0.2, 0.04], BLACK)]
    if "mane" in parts:
        out.append(mesh("Mane", [0, 0.02, hl * 0.2], [hw * 1.9, hh * 1.8, hl * 0.7], [0.45, 0.27, 0.1, 1], "Sphere"))
    if "ears" in parts:
        for s, n in ((-1, "EarL"), (1, "EarR")):
            out.append(mesh(n, [s * hw * 0.35, hh / 2 + 0.06, hl * 0.25], [0.1, 0.14, 0.06], c))
    if "muzzle" in parts:
        out.append(mesh("Muzzle", [0, -hh * 0.2, hl * 0.85], [hw * 0.7, hh * 0.4, hl * 0.35], WHITE))
        for i in range(3):
            out.append(mesh("Stripe%d" % i, [0, hh / 2 + 0.005, hl * (0.2 + 0.22 * i)], [hw * 0.9, 0.01, 0.05], BLACK))
    if "face" in parts:
        out.append(mesh("Face", [0, -hh * 0.05, hl + 0.005], [hw * 0.7, hh * 0.6, 0.05], [0.3, 0.27, 0.25, 1]))
    if "brow" in parts:
        out.append(mesh("Brow", [0, hh * 0.3, hl * 0.9], [hw * 1.05, 0.1, 0.2], k["colour"]))
    if "horns" in parts:
        out.append(mesh("HornFront", [0, hh * 0.55, hl * 0.9], [0.14, 0.4, 0.14], IVORY, "Cylinder", rot=[-25, 0, 0]))
        out.append(mesh("HornBack", [0, hh * 0.5, hl * 0.6], [0.1, 0.18, 0.1], IVORY, "Cylinder", rot=[-15, 0, 0]))
    if "big_ears" in parts:
        for s, n in ((-1, "EarL"), (1, "EarR")):
            out.append({"name": n, "position": [s * hw * 0.5, hh * 0.1, hl * 0.3], "children": [
                mesh("Flap", [s * 0.45, -0.1, -0.05], [0.9, 1.0, 0.08], [0.56, 0.5, 0.52, 1])]})
    if "tusks" in parts:
        for s, n in ((-1, "TuskL"), (1, "TuskR")):
            out.append(mesh(n, [s * hw * 0.3, -hh * 0.35, hl * 0.95], [0.1, 0.35, 0.1], IVORY, "Cylinder",
                            rot=[-70, 0, 0]))
    if "trunk" in parts:
        out.append({"name": "Trunk", "position": [0, -hh * 0.1, hl], "children": [
            mesh("Upper", [0, -0.45, 0.05], [0.38, 1.0, 0.38], c),
            {"name": "TrunkTip", "position": [0, -0.92, 0.05], "children": [
                mesh("Lower", [0, -0.42, 0], [0.27, 0.9, 0.27], c),
                mesh("Tip", [0, -0.88, 0.02], [0.3, 0.1, 0.32], PINK)]}]})
    return out


def body_parts(k):
    w, h, l, front, back, body_y = dims(k)
    c, parts = k["colour"], k["parts"]
    pitch = k.get("torso_pitch", 0)
    tilt = [pitch, 0, 0] if pitch else None
    out = [mesh("Torso", [0, 0, 0], [w, h, l], c, rot=tilt),
           mesh("Belly", [0, -h / 2 + 0.03, 0], [w * 0.9, 0.08, l * 0.8], k["belly"], rot=tilt)]
    if "stripes" in parts:
        for i in range(7):
            z = -l * 0.42 + i * l * 0.14
            out.append(mesh("Stripe%d" % i, [0, 0.02, z], [w + 0.02, h * 0.9, 0.07], BLACK))
    if "silverback" in parts:
        out.append(mesh("Silver", [0, h / 2 - 0.05, -l * 0.15], [w * 0.8, 0.1, l * 0.6], [0.62, 0.62, 0.64, 1],
                        rot=tilt))
        out.append(mesh("Chest", [0, h * 0.25, l * 0.3], [w * 1.15, h * 1.1, l * 0.5], c, rot=tilt))
        out.append(mesh("Shoulders", [0, h * 0.55, l * 0.3], [w * 1.3, 0.35, 0.4], c))
    if "neck" in parts:
        out.append(mesh("Neck", [0, h * 0.55, l * 0.45], [w * 0.5, k["head_up"] + 0.5, 0.4], c, rot=[30, 0, 0]))
    if "mane_strip" in parts:
        out.append(mesh("Mane", [0, h * 0.7 + 0.25, l * 0.36], [0.08, k["head_up"] + 0.3, 0.16], BLACK,
                        rot=[30, 0, 0]))
    hoof = BLACK if k["name"] in ("Zebra", "Rhino", "Elephant") else [0.22, 0.18, 0.15, 1]
    if k["name"] == "Elephant":
        hoof = [0.75, 0.72, 0.65, 1]
    lw = k["leg_w"]
    arm_x = k.get("arms_out", 0.32)
    out += [leg("LegFL", [-w * arm_x, hip_y(k, front), l * 0.36], front, lw, c, hoof),
            leg("LegFR", [w * arm_x, hip_y(k, front), l * 0.36], front, lw, c, hoof),
            leg("LegBL", [-w * 0.32, hip_y(k, back), -l * 0.36], back, lw, c, hoof),
            leg("LegBR", [w * 0.32, hip_y(k, back), -l * 0.36], back, lw, c, hoof)]
    out.append({"name": "Head", "position": [0, h * 0.25 + k["head_up"], l / 2 - 0.05], "children": head_parts(k)})
    if k["tail"]:
        tail = [mesh("Tail", [0, -k["tail"] / 2, 0], [0.07, k["tail"], 0.07], c)]
        if "tuft" in parts:
            tail.append(mesh("Tuft", [0, -k["tail"], 0], [0.16, 0.2, 0.16], [0.4, 0.25, 0.1, 1], "Sphere"))
        out.append({"name": "Tail", "position": [0, h * 0.3, -l / 2], "rotation": [35, 0, 0], "children": tail})
    return out


# ---- the poses ------------------------------------------------------------------

LEGS = ["LegFL", "LegFR", "LegBL", "LegBR"]
JOINTS = ["Body"] + ["Body/" + n for n in LEGS] + ["Body/Head", "Body/Tail"]


def keys(points):
    return [{"time": round(t, 3), "value": [round(v, 3) for v in value]} for t, value in points]


def state(k, name, length, loop, rot=None, body_pos=None, extra=None):
    """A state keying every joint: rot maps a joint to [(time, euler)], body_pos gives
    the Body joint's [(time, position)]; joints not named hold their rest pose."""
    rot = rot or {}
    rest_y = dims(k)[5]
    tracks = []
    for j in JOINTS + [p for p in (extra or {})]:
        if j == "Body/Tail" and not k["tail"]:
            continue
        t = {"path": j, "rotation": keys(rot.get(j) or (extra or {}).get(j) or [(0, REST.get(j, [0, 0, 0]))])}
        if j == "Body":
            t["position"] = keys(body_pos or [(0, [0, rest_y, 0])])
        tracks.append(t)
    s = {"name": name, "length": length, "tracks": tracks}
    if loop:
        s["loop"] = True
    return s


# The tail hangs back from the rump (a turn about +X swings a hanging part's tip backwards).
REST = {"Body/Tail": [35, 0, 0]}


def swing(amp, period, lift=0.0, rest_y=0.0):
    """Legs in diagonal pairs swinging +-amp about their hips over one period; the body bobs by lift."""
    a = [(0, [amp, 0, 0]), (period / 2, [-amp, 0, 0]), (period, [amp, 0, 0])]
    b = [(0, [-amp, 0, 0]), (period / 2, [amp, 0, 0]), (period, [-amp, 0, 0])]
    rot = {"Body/LegFL": a, "Body/LegBR": a, "Body/LegFR": b, "Body/LegBL": b}
    bob = [(0, [0, rest_y, 0]), (period / 4, [0, rest_y + lift, 0]), (period / 2, [0, rest_y, 0]),
           (3 * period / 4, [0, rest_y + lift, 0]), (period, [0, rest_y, 0])]
    return rot, bob


def extras(k, kind):
    """The kind's own joints in a state: ears flap and the trunk swings on the elephant."""
    if "trunk" not in k["parts"]:
        return {}
    calm = {"Body/Head/EarL": [(0, [0, 0, 0]), (1, [0, -20, 0]), (2, [0, 0, 0])],
            "Body/Head/EarR": [(0, [0, 0, 0]), (1, [0, 20, 0]), (2, [0, 0, 0])],
            "Body/Head/Trunk": [(0, [-5, 0, 5]), (1, [5, 0, -5]), (2, [-5, 0, 5])],
            "Body/Head/Trunk/TrunkTip": [(0, [-10, 0, 0]), (1, [-25, 0, 0]), (2, [-10, 0, 0])]}
    if kind == "raise":  # the trunk held high, ears spread: the attack
        return {"Body/Head/EarL": [(0, [0, -45, 0])], "Body/Head/EarR": [(0, [0, 45, 0])],
                "Body/Head/Trunk": [(0, [0, 0, 0]), (0.4, [-120, 0, 0]), (1.2, [-120, 0, 0]), (1.6, [0, 0, 0])],
                "Body/Head/Trunk/TrunkTip": [(0, [0, 0, 0]), (0.4, [-40, 0, 0]), (1.6, [0, 0, 0])]}
    if kind == "still":
        return {j: [(0, v[0][1])] for j, v in calm.items()}
    return calm


def animator(k):
    w, h, l, front, back, body_y = dims(k)
    lie_y = h / 2 + 0.02        # the torso resting on the ground
    side_y = w / 2 + 0.05       # the torso on its side
    walk_rot, walk_bob = swing(18, 1.1, 0.03, body_y)
    run_rot, run_bob = swing(42, 0.5, 0.12, body_y)
    creep_rot, creep_bob = swing(14, 1.4, 0.0, body_y - min(front, back) * 0.35)
    fold = [-85, 0, 0]  # legs folded forward under a resting body
    stand = [(0, [0, body_y, 0])]
    st = []
    st.append(state(k, "Idle", 2, True,
                    rot={"Body/Head": [(0, [0, 0, 0]), (1, [8, 6, 0]), (2, [0, 0, 0])],
                         "Body/Tail": [(0, [35, 0, -15]), (1, [35, 0, 15]), (2, [35, 0, -15])]},
                    body_pos=[(0, [0, body_y, 0]), (1, [0, body_y + 0.02, 0]), (2, [0, body_y, 0])],
                    extra=extras(k, "calm")))
    st.append(state(k, "Walk", 1.1, True, rot=dict(walk_rot, **{"Body/Head": [(0, [5, 0, 0])]}), body_pos=walk_bob,
                    extra=extras(k, "calm")))
    run = dict(run_rot, **{"Body/Head": [(0, [5, 0, 0])], "Body/Tail": [(0, [70, 0, 0])]})
    st.append(state(k, "Run", 0.5, True, rot=run, body_pos=run_bob, extra=extras(k, "still")))
    tuck = {"Body/LegFL": [(0, [0, 0, 0]), (0.2, [-60, 0, 0]), (0.8, [-60, 0, 0]), (1, [0, 0, 0])],
            "Body/LegFR": [(0, [0, 0, 0]), (0.2, [-60, 0, 0]), (0.8, [-60, 0, 0]), (1, [0, 0, 0])],
            "Body/LegBL": [(0, [0, 0, 0]), (0.2, [60, 0, 0]), (0.8, [60, 0, 0]), (1, [0, 0, 0])],
            "Body/LegBR": [(0, [0, 0, 0]), (0.2, [60, 0, 0]), (0.8, [60, 0, 0]), (1, [0, 0, 0])],
            "Body": [(0, [0, 0, 0]), (0.3, [-15, 0, 0]), (0.7, [12, 0, 0]), (1, [0, 0, 0])],
            "Body/Tail": [(0, [80, 0, 0])]}
    st.append(state(k, "Jump", 1, False, rot=tuck, body_pos=stand, extra=extras(k, "still")))
    for name, rise in (("Attack", 30), ("AttackA", 22), ("AttackB", 38)):
        rear = {"Body": [(0, [0, 0, 0]), (0.35, [-rise, 0, 0]), (0.9, [-rise, 0, 0]), (1.3, [0, 0, 0])],
                "Body/LegFL": [(0, [0, 0, 0]), (0.35, [-50, 0, 0]), (0.6, [-20, 0, 0]), (0.9, [-55, 0, 0]),
                               (1.3, [0, 0, 0])],
                "Body/LegFR": [(0, [0, 0, 0]), (0.35, [-35, 0, 0]), (0.6, [-60, 0, 0]), (0.9, [-30, 0, 0]),
                               (1.3, [0, 0, 0])],
                "Body/LegBL": [(0, [0, 0, 0]), (0.35, [rise, 0, 0]), (0.9, [rise, 0, 0]), (1.3, [0, 0, 0])],
                "Body/LegBR": [(0, [0, 0, 0]), (0.35, [rise, 0, 0]), (0.9, [rise, 0, 0]), (1.3, [0, 0, 0])],
                "Body/Head": [(0, [0, 0, 0]), (0.35, [rise * 0.6, 0, 0]), (1.3, [0, 0, 0])],
                "Body/Tail": [(0, [60, 0, 0])]}
        lift = l * 0.5 * (rise / 90.0)
        st.append(state(k, name, 1.3, False, rot=rear,
                        body_pos=[(0, [0, body_y, 0]), (0.35, [0, body_y + lift, -l * 0.1]),
                                  (0.9, [0, body_y + lift, -l * 0.1]), (1.3, [0, body_y, 0])],
                        extra=extras(k, "raise")))
    creep = dict(creep_rot, **{"Body/Head": [(0, [12, 0, 0])], "Body/Tail": [(0, [10, 0, 0])]})
    st.append(state(k, "Creep", 1.4, True, rot=creep, body_pos=creep_bob, extra=extras(k, "still")))
    rest = {"Body/" + n: [(0, fold)] for n in LEGS}
    rest["Body/Head"] = [(0, [10, 0, 0])]
    rest["Body/Tail"] = [(0, [85, 0, 0])]
    st.append(state(k, "Rest", 1, False, rot=rest, body_pos=[(0, [0, lie_y, 0])],
                    extra=extras(k, "still")))
    # Going to sleep: down onto the belly, then over onto the side, head down.
    sleep = {"Body/" + n: [(0, [0, 0, 0]), (0.6, fold), (1.6, [-15, 0, 0])] for n in LEGS}
    sleep["Body"] = [(0, [0, 0, 0]), (0.6, [0, 0, 0]), (1.6, [0, 0, 82])]
    sleep["Body/Head"] = [(0, [0, 0, 0]), (0.6, [20, 0, 0]), (1.6, [10, 0, -15])]
    sleep["Body/Tail"] = [(0, [35, 0, 0]), (1.6, [90, 0, 0])]
    sleep_pos = [(0, [0, body_y, 0]), (0.6, [0, lie_y, 0]), (1.6, [0, side_y, 0])]
    for name in ("GoToSleep", "Death"):
        st.append(state(k, name, 1.6, False, rot=sleep, body_pos=sleep_pos, extra=extras(k, "still")))
    for name, sign in zip(k.get("sleep", []), (1, -1)):
        # The gorilla falls flat on its front or its back.
        fall = {"Body": [(0, [0, 0, 0]), (1.2, [sign * 80, 0, 0])],
                "Body/Head": [(0, [0, 0, 0]), (1.2, [sign * 10, 0, 0])]}
        fall.update({"Body/" + n: [(0, [0, 0, 0]), (1.2, [sign * -80, 0, 0])] for n in LEGS})
        st.append(state(k, name, 1.2, False, rot=fall,
                        body_pos=[(0, [0, body_y, 0]), (1.2, [0, h / 2 + 0.05, sign * 0.3])]))
    return {"type": "Animator", "defaultState": "Idle", "states": st}


def template(k):
    w, h, l, front, back, body_y = dims(k)
    ident = k["name"].lower()
    height = body_y + h / 2 + max(0.0, k["head_up"] + k["head"][1] / 2 - h * 0.25)
    length = l + k["head"][2]
    comps = [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [round(w + 0.1, 3), round(height, 3), round(length, 3)],
         "center": [0, round(height / 2, 3), round(k["head"][2] / 2, 3)]},
        animator(k),
        {"type": "AnimalController", "m_animator": "#%s/Animator" % ident,
         "start_Animation": "Idle", "death_animation": (k.get("sleep") or ["GoToSleep"])[0],
         "attackSound": k["voice"], "runsound": "hooves"},
        {"type": "DamageManager", "hp": k["hp"], "deadbody": ["@%sRagdoll" % k["name"]]},
    ]
    if k["extra"] == "LionJump":
        comps.append({"type": "LionJump", "lionControler": "#%s/AnimalController" % ident})
    elif k["extra"] == "ElephantController":
        # The cart it rides: a level gives it a track and a speed.
        comps.append({"type": "DollyCart", "speed": 0})
        comps.append({"type": "ElephantController", "e_Animator": "#%s/Animator" % ident,
                      "dollyCart": "#%s/DollyCart" % ident})
    elif k["extra"] == "GorillaAnimationController":
        comps.append({"type": "GorillaAnimationController", "g_Animator": "#%s/Animator" % ident})
    return {"name": k["name"], "id": ident, "tag": "Animal", "components": comps,
            "children": [{"name": "Body", "position": [0, round(body_y, 3), 0], "children": body_parts(k)}]}


# ---- the limp copy ---------------------------------------------------------------

DENSITY = 900  # kg/m3 of the limp copy's parts


def limb(node, body_ref, size, centre, limits):
    """Gives a joint node of the model a body, a box round its part and a hinge
    on the torso at its pivot (across the animal, within `limits` degrees)."""
    node["components"] = [
        {"type": "Rigidbody", "mass": round(max(2.0, DENSITY * size[0] * size[1] * size[2]), 1), "angularDrag": 0.5},
        {"type": "BoxCollider", "size": [round(v, 3) for v in size], "center": [round(v, 3) for v in centre]},
        {"type": "HingeJoint", "connectedBody": body_ref, "axis": [1, 0, 0], "useLimits": True,
         "minAngle": limits[0], "maxAngle": limits[1]}]
    return node


def ragdoll(k):
    """The animal's model gone limp: the same joints under the same names (so
    DamageManager.Dead can copy the animal's pose onto it), the torso a body of
    its own and the legs, head and tail bodies hinged to it."""
    w, h, l, front, back, body_y = dims(k)
    ident = k["name"].lower() + "Ragdoll"
    body_ref = "#%sBody/Rigidbody" % ident
    parts = body_parts(k)
    for node in parts:
        name = node["name"]
        if name in LEGS:
            length = front if name in ("LegFL", "LegFR") else back
            limb(node, body_ref, (k["leg_w"], length, k["leg_w"]), (0, -length / 2, 0), (-80, 80))
        elif name == "Head":
            hw, hh, hl = k["head"]
            limb(node, body_ref, (hw, hh, hl), (0, 0, hl / 2), (-50, 40))
        elif name == "Tail":
            limb(node, body_ref, (0.1, k["tail"], 0.1), (0, -k["tail"] / 2, 0), (-60, 60))
    torso = {"name": "Body", "id": ident + "Body", "position": [0, round(body_y, 3), 0],
             "components": [{"type": "Rigidbody", "mass": round(DENSITY * w * h * l, 1), "angularDrag": 0.5},
                            {"type": "BoxCollider", "size": [round(w, 3), round(h, 3), round(l, 3)]}],
             "children": parts}
    return {"name": k["name"] + "Ragdoll", "id": ident, "tag": "Animal", "children": [torso]}


# ---- the look-round scene ---------------------------------------------------------

def showroom():
    """Every kind in a row on grass, each in a different pose, under a camera."""
    poses = [p for p in (sys.argv[sys.argv.index("--poses") + 1].split(",") if "--poses" in sys.argv else
                         ["Idle", "Walk", "AttackA", "Idle", "Run", "GoToSleep"])]
    objs = [{"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
            {"name": "Look", "components": [{"type": "RenderSettings"}]},
            mesh("Grass", [0, -0.05, 0], [80, 0.1, 60], [0.35, 0.55, 0.25, 1])]
    x = -12.5
    for k, pose in zip(KINDS, poses):
        objs.append({"name": k["name"], "template": "@" + k["name"], "position": [x, 0, 0], "rotation": [0, 110, 0],
                     "components": [{"type": "AnimalController", "start_Animation": pose}]})
        x += 4.4 if k["name"] != "Elephant" else 5.4
    objs.append({"name": "Camera", "tag": "MainCamera", "position": [0, 4, -17], "rotation": [10, 0, 0],
                 "components": [{"type": "Camera", "fieldOfView": 50}]})
    return {"objects": objs}


def main():
    for k in KINDS:
        write_json("assets/templates/%s.template.json" % k["name"], template(k), MADE_BY)
        write_json("assets/templates/%sRagdoll.template.json" % k["name"], ragdoll(k), MADE_BY,
                   "The %s gone limp: what DamageManager.Dead puts in its place." % k["name"].lower())
    if "--showroom" in sys.argv:
        out = sys.argv[sys.argv.index("--showroom") + 1]
        write_json(os.path.join(os.path.abspath(out), "AnimalShowroom.scene.json"), showroom(), MADE_BY)


if __name__ == "__main__":
    main()
