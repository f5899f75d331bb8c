#!/usr/bin/env python3
"""How tangled the game folders are: folder pairs that include each other, and the files that
include the story controller's header.

    tools/include-counts.py [--list] [TREE]

A folder is a directory under src/ (the controller, src/story/controller/, counts as its own
folder). Two folders include each other when a file of each includes a file of the other.
Pairs through the controller or scene/ are allowed: the controller is the hub the subsystems
serve, and scene/ wires everything together. --list names the pairs and the files; TREE is
a checkout other than this one."""
import os
import re
import sys
from itertools import combinations

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
GAME = {"game", "story", "controller", "custom", "endings", "input", "menus", "voting",
        "effects", "scene"}
HUBS = {"controller", "scene"}
CONTROLLER = "story/controller/StoryParent.h"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder(path):
    if path.startswith("story/controller/"):
        return "controller"
    return path.split("/", 1)[0] if "/" in path else ""


def main():
    args = sys.argv[1:]
    listing = "--list" in args
    trees = [a for a in args if a != "--list"]
    root = os.path.join(trees[0] if trees else HERE, "src")
    edges = {}  # (from folder, to folder) -> example files
    controller_users = []
    for dirpath, _, names in os.walk(root):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as f:
                includes = INCLUDE.findall(f.read())
            src = folder(rel)
            if CONTROLLER in includes and rel != CONTROLLER:
                controller_users.append(rel)
            for inc in includes:
                dst = folder(inc)
                if src in GAME and dst in GAME and src != dst:
                    edges.setdefault((src, dst), []).append(f"{rel} -> {inc}")
    mutual = [(a, b) for a, b in combinations(sorted(GAME), 2)
              if (a, b) in edges and (b, a) in edges]
    outside = [p for p in mutual if not (set(p) & HUBS)]
    print(f"folder pairs that include each other: {len(mutual)}"
          f" ({len(outside)} not through the controller or scene/)")
    by = {}
    for u in controller_users:
        kind = folder(u) if folder(u) in ("controller", "scene", "app") else "subsystems"
        by[kind] = by.get(kind, 0) + 1
    parts = ", ".join(f"{by.get(k, 0)} {k}" for k in ("subsystems", "controller", "scene", "app"))
    print(f"files including {CONTROLLER}: {len(controller_users)} ({parts})")
    if listing:
        for a, b in mutual:
            mark = "" if set((a, b)) & HUBS else "  <- not through a hub"
            print(f"\n{a} <-> {b}{mark}")
            for e in edges[(a, b)] + edges[(b, a)]:
                print(f"    {e}")
        print(f"\nfiles including {CONTROLLER}:")
        for u in sorted(controller_users):
            print(f"    {u}")


if __name__ == "__main__":
    main()
