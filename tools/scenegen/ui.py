"""Interface widgets: rect transforms, labels, buttons, panels, canvases."""
from scenegen.objects import AMBER, PANEL, WHITE


def rect(amin, amax, omin, omax):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "offsetMin": omin, "offsetMax": omax}


def fill():
    return rect([0, 0], [1, 1], [0, 0], [0, 0])


def at(anchor, x, y, w, h):
    """A box of w x h whose pivot sits (x, y) from an anchor point."""
    return rect(anchor, anchor, [x - w / 2, y - h / 2], [x + w / 2, y + h / 2])


def ui(name, r, comps=(), children=(), oid=None, active=True):
    o = {"name": name, "components": [r] + list(comps)}
    if children:
        o["children"] = list(children)
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def label(name, r, text, size=40, color=WHITE, bold=False, oid=None, active=True, align=None):
    t = {"type": "Text", "text": text, "fontSize": size, "color": color, "bold": bold}
    if align:
        t["alignment"] = align
    return ui(name, r, [t], oid=oid, active=active)


def call(target, op, arg=None):
    c = {"target": target, "call": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, r, text, click=(), down=(), up=(), key=None, color=AMBER, size=40, oid=None, active=True,
           sprite=None, text_color=None):
    img = {"type": "Image", "color": color}
    if sprite:
        img["sprite"] = sprite
    b = {"type": "Button"}
    if click:
        b["onClick"] = list(click)
    if down:
        b["onPointerDown"] = list(down)
    if up:
        b["onPointerUp"] = list(up)
    if key:
        b["key"] = key
    kids = [label("Label", fill(), text, size, text_color or [0.08, 0.08, 0.1, 1], True)] if text else []
    return ui(name, r, [img, b], kids, oid=oid, active=active)


def panel(name, r, children, oid=None, active=True, color=PANEL):
    return ui(name, r, [{"type": "Image", "color": color}], children, oid=oid, active=active)


def canvas(name, children, order=0, oid=None, active=True):
    o = {"name": name, "components": [{"type": "Canvas", "sortOrder": order}, {"type": "RectTransform"}],
         "children": children}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o
