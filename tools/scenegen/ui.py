"""Interface widgets: rect transforms, labels, buttons, panels, canvases, the
mission screens' dialog window and their settings rows."""
from scenegen.objects import AMBER, DIM, PANEL, WHITE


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


# The advertising banners of the mission screens take the top-left corner (the
# small banner, about 842 x 132) and the bottom-left corner (the medium
# rectangle, about 788 x 657); every window stands right of them and below the
# top band, so no banner lies over a result or a button.
DIALOG_WIDTH = 1050
DIALOG_RIGHT_MARGIN = 15
DIALOG_TOP = 940            # the window's top edge stays below the top banner band


def dialog(name, oid, title, rows, height, active=False):
    """A dimmed full-screen canvas with a titled window of `height` over it."""
    centre_x = -DIALOG_RIGHT_MARGIN - DIALOG_WIDTH / 2
    centre_y = min(0, DIALOG_TOP - 540 - height / 2)
    return canvas(name, [
        ui("Dim", fill(), [{"type": "Image", "color": DIM}]),
        panel("Window", at([1, 0.5], centre_x, centre_y, DIALOG_WIDTH, height), [
            label("Title", rect([0, 1], [1, 1], [0, -150], [0, -30]), title, 84, AMBER, True)] + rows),
    ], order=10, oid=oid, active=active)


GREY_TEXT = [0.5, 0.5, 0.52, 1]


def settings_rows(gm):
    """The pause window's settings: control scheme, graphics level and volume,
    each calling the manager `gm` (a reference such as "#gm/GameManagerzz")."""
    return [
        label("ControlsLabel", at([0.5, 1], 0, -440, 1000, 50), "CONTROLS", 34, WHITE, True),
        button("TouchControls", at([0.5, 1], -300, -520, 260, 100), "BUTTONS", size=32, oid="ctlTouch",
               sprite="missions/touch_off", color=WHITE, click=[call(gm, "SetTouchControls")]),
        button("SteeringControls", at([0.5, 1], 0, -520, 260, 100), "WHEEL", size=32, oid="ctlSteering",
               sprite="missions/steering_off", color=WHITE, click=[call(gm, "SetSteeringControls")]),
        button("TiltControls", at([0.5, 1], 300, -520, 260, 100), "TILT", size=32, oid="ctlTilt",
               sprite="missions/tilt_off", color=WHITE, click=[call(gm, "SetTiltControls")]),
        label("GraphicsLabel", at([0.5, 1], 0, -600, 1000, 50), "GRAPHICS", 34, WHITE, True),
    ] + [button(n, at([0.5, 1], -300 + 300 * i, -670, 260, 90), t, size=32, text_color=GREY_TEXT, oid=o,
                click=[call(gm, "GraphicsController", i)])
         for i, (n, t, o) in enumerate([("GraphicsHigh", "HIGH", "gfxHigh"), ("GraphicsMedium", "MEDIUM", "gfxMedium"),
                                        ("GraphicsLow", "LOW", "gfxLow")])] + [
        label("VolumeLabel", at([0.5, 1], -390, -760, 200, 60), "VOLUME", 34, WHITE, True),
        ui("VolumeSlider", at([0.5, 1], 90, -760, 700, 50),
           [{"type": "Slider", "minValue": 0, "maxValue": 1, "onValueChanged": [call(gm, "Sound_VolumeController")]}],
           oid="volumeSlider"),
    ]
