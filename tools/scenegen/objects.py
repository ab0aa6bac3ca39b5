"""Colours and the 3D pieces scenes are made of."""

# ---- colours -------------------------------------------------------------------

TYRE = [0.07, 0.07, 0.08, 1]
HUB = [0.7, 0.7, 0.72, 1]
GLASS = [0.15, 0.2, 0.27, 1]
STEEL = [0.45, 0.46, 0.5, 1]
DARK = [0.2, 0.2, 0.22, 1]
LAMP = [0.95, 0.92, 0.7, 1]
PANEL = [0.06, 0.09, 0.14, 0.86]
DIM = [0, 0, 0, 0.55]
WHITE = [1, 1, 1, 1]
GREEN = [0.2, 0.7, 0.3, 1]
RED = [0.85, 0.18, 0.15, 1]
AMBER = [0.98, 0.7, 0.15, 1]


# ---- 3D helpers --------------------------------------------------------------------

def mesh(name, pos, scale, color, kind="Box", rot=None, active=True, oid=None, tag=None, extra=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": kind, "color": color}] + (extra or [])}
    if rot:
        o["rotation"] = rot
    if not active:
        o["active"] = False
    if oid:
        o["id"] = oid
    if tag:
        o["tag"] = tag
    return o


def solid(name, pos, size, color, tag=None, rot=None, kind="Box"):
    """A static block the truck can hit."""
    o = mesh(name, pos, size, color, kind, rot=rot, tag=tag)
    o["components"].append({"type": "BoxCollider"})
    return o


def group(name, children, oid=None, pos=None, active=True, tag=None, components=None):
    o = {"name": name, "children": children}
    if oid:
        o["id"] = oid
    if pos:
        o["position"] = pos
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if components:
        o["components"] = components
    return o


def wheel(name, pos, radius, width, suspension=0.35, spring=200000, damper=20000, grip=1.3):
    """A wheel collider at its mount point with a visual tyre that follows it."""
    vid = name + "Model"
    return {"name": name, "id": name, "position": pos,
            "components": [{"type": "WheelCollider", "radius": radius, "suspensionDistance": suspension,
                            "spring": spring, "damper": damper, "grip": grip, "model": "#" + vid}],
            "children": [{"name": "Model", "id": vid, "children": [
                mesh("Tyre", [0, 0, 0], [2 * radius, width / 2, 2 * radius], TYRE, "Cylinder", [0, 0, 90]),
                mesh("Hub", [0, 0, 0], [radius * 0.9, width / 2 + 0.02, radius * 0.9], HUB, "Cylinder", [0, 0, 90])]}]}


def copy_of(template, name, oid=None, pos=None, rot=None, active=True, tag=None, components=(), overrides=None):
    """A copy of the template "@template" standing in a scene as `name`, with what
    the scene changes on it: pose, flags, components on its root (a type the
    template's root has sets fields of that one) and `overrides`, by the path of
    an object inside it ("Arm/Hook"), of that object's tag, flag, pose,
    components and further children."""
    o = {"name": name, "template": "@" + template}
    if oid:
        o["id"] = oid
    if pos is not None:
        o["position"] = pos
    if rot:
        o["rotation"] = rot
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if components:
        o["components"] = list(components)
    if overrides:
        o["overrides"] = overrides
    return o
