#!/usr/bin/env python3
"""Runs every asset generator of the tree, in name order:

  tools/regen.py           write the generated files again
  tools/regen.py --check   fail, naming the files, when a generated file differs
                           from what its generator writes now (a hand edit or a
                           stale generator); the tree is left as it was
  tools/regen.py --list    print the generators found

Generators are found by their names, so a new one needs no entry here: every
make_*.py below game/ and below tools/ is a generator, run from the top of the
tree with tools/ (the shared kit, tools/scenegen) and every folder that holds
a generator on the module path, so a generator imports what it builds on by
its module name."""
import argparse
import hashlib
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP_DIRS = {".git", "build", "__pycache__", "node_modules"}


def generators():
    found = []
    for top in ("game", "tools"):
        for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, top)):
            dirnames[:] = sorted(d for d in dirnames if d not in SKIP_DIRS)
            for name in filenames:
                if name.startswith("make_") and name.endswith(".py"):
                    found.append(os.path.relpath(os.path.join(dirpath, name), ROOT))
    return sorted(found)


def snapshot():
    """Every file of the tree (build output and version control left out) by its content."""
    files = {}
    for dirpath, dirnames, filenames in os.walk(ROOT):
        dirnames[:] = [d for d in dirnames if d not in SKIP_DIRS and not d.startswith("build")]
        for name in filenames:
            path = os.path.join(dirpath, name)
            if name.endswith(".pyc") or os.path.islink(path):
                continue
            with open(path, "rb") as f:
                files[os.path.relpath(path, ROOT)] = f.read()
    return files


def module_path(gens):
    folders = [os.path.join(ROOT, "tools")]
    for gen in gens:
        folder = os.path.join(ROOT, os.path.dirname(gen))
        if folder not in folders:
            folders.append(folder)
    return os.pathsep.join(folders)


def run(gen, path):
    env = dict(os.environ)
    env["PYTHONPATH"] = path + (os.pathsep + env["PYTHONPATH"] if env.get("PYTHONPATH") else "")
    env["PYTHONDONTWRITEBYTECODE"] = "1"
    start = time.monotonic()
    done = subprocess.run([sys.executable, gen], cwd=ROOT, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True)
    took = time.monotonic() - start
    if done.returncode != 0:
        sys.stdout.write(done.stdout)
        print(f"regen: {gen} failed (exit {done.returncode})")
    return done.returncode == 0, took


def restore(before, after):
    for rel, data in before.items():
        if after.get(rel) != data:
            with open(os.path.join(ROOT, rel), "wb") as f:
                f.write(data)
    for rel in after.keys() - before.keys():
        os.remove(os.path.join(ROOT, rel))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="report stale generated files and change nothing")
    ap.add_argument("--list", action="store_true", help="print the generators and stop")
    args = ap.parse_args()

    gens = generators()
    if args.list:
        print("\n".join(gens))
        return 0
    before = snapshot() if args.check else None
    ok = True
    path = module_path(gens)
    for gen in gens:
        ran, took = run(gen, path)
        ok &= ran
        print(f"regen: {gen} ({took:.1f} s)")
    if not args.check:
        return 0 if ok else 1

    after = snapshot()
    changed = sorted(rel for rel in before.keys() | after.keys() if before.get(rel) != after.get(rel))
    restore(before, after)
    for rel in changed:
        state = "new" if rel not in before else "gone" if rel not in after else "differs"
        print(f"regen: {rel}: {state} after regenerating")
    if changed:
        print(f"regen: {len(changed)} generated file(s) are stale or were edited by hand; "
              "edit the generator and run tools/regen.py")
    print(f"regen: {len(gens)} generator(s), {len(changed)} stale file(s)")
    return 0 if ok and not changed else 1


if __name__ == "__main__":
    sys.exit(main())
