#!/usr/bin/env python3
"""Writes what follows from the level plan's records (level_plan.py):

    python3 game/missions/make_level_plan.py

    assets/build_list.json   the build list: the levels' scenes at their build
                             positions, the other scenes (OTHER_SCENES) around them
    docs/levels.md           the two tables of the plan (the text around them is
                             written by hand)

and fails, naming them, when a playable level has no end-to-end script
tests/e2e/NAME.script.json or two levels share a scene."""
import json
import os
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from level_plan import LISTS, build_list, level_number  # noqa: E402
from scenegen import ROOT, header  # noqa: E402

MADE_BY = "game/missions/make_level_plan.py"
PLAN = "docs/levels.md"
TABLE_HEAD = ["| Position | Level | Scene | Build | Status | What the player does | Members | Shows |",
              "|---|---|---|---|---|---|---|---|"]
SECTIONS = {"beginner": "## Beginner", "extreme": "## Extreme"}


def write_build_list(names):
    # two-space indent, a name a line: the file's format since it was written by hand
    text = header(MADE_BY, "The names come from game/missions/level_plan.py (OTHER_SCENES and the levels' records).")
    text += json.dumps({"scenes": names}, indent=2) + "\n"
    with open(os.path.join(ROOT, "assets/build_list.json"), "w") as f:
        f.write(text)


def table(lst, names):
    rows = list(TABLE_HEAD)
    for position, level in enumerate(LISTS[lst]):
        if position == 0:
            continue  # the list's empty first level has no tile
        build = str(names.index(level.scene)) if level.scene in names and not level.soon else "—"
        number = level_number(lst, position)
        rows.append("| %d | %s | %s | %s | %s | %s | %s | %s |" % (
            position, "—" if number is None else number, level.scene, build, "soon" if level.soon else "play",
            level.does, level.members, level.shows))
    return rows


def write_plan(names):
    """Puts the two tables in place of the ones under their headings."""
    path = os.path.join(ROOT, PLAN)
    with open(path) as f:
        lines = f.read().split("\n")
    for lst, heading in SECTIONS.items():
        at = lines.index(heading)
        start = next(i for i in range(at, len(lines)) if lines[i].startswith("| Position |"))
        end = start
        while end < len(lines) and lines[end].startswith("|"):
            end += 1
        lines[start:end] = table(lst, names)
    with open(path, "w") as f:
        f.write("\n".join(lines))


def problems():
    found, seen = [], {}
    for lst, levels in LISTS.items():
        for position, level in enumerate(levels):
            where = "%s %d (%s)" % (lst, position, level.scene)
            if level.scene in seen:
                found.append("%s: the scene is also %s's" % (where, seen[level.scene]))
            seen[level.scene] = where
            if position == 0 or level.soon:
                continue
            if not level.script:
                found.append("%s: no end-to-end script named (script=...)" % where)
            elif not os.path.exists(os.path.join(ROOT, "tests/e2e", level.script + ".script.json")):
                found.append("%s: tests/e2e/%s.script.json is missing: a playable level is won by its script"
                             % (where, level.script))
    return found


def main():
    names = build_list()
    write_build_list(names)
    write_plan(names)
    found = problems()
    for p in found:
        print("level plan: " + p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
