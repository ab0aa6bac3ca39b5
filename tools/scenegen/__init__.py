"""The generator kit: what every asset generator of the game builds scenes
and templates from. Generators (make_*.py below game/ and tools/) are run by
tools/regen.py, which puts tools/ on the module path:

    from scenegen import *          # files, 3D objects, interface widgets

files    ROOT, write_json (the generated-file header naming its command), write_png
objects  the shared colours, mesh, solid, group, wheel, copy_of (a template's copy)
ui       rect, fill, at, ui, label, call, button, panel, canvas, dialog (a mission
         screen's window), settings_rows (the pause window's settings)
"""
from scenegen.files import *  # noqa: F401,F403
from scenegen.objects import *  # noqa: F401,F403
from scenegen.ui import *  # noqa: F401,F403
