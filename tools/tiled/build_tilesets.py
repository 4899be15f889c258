#!/usr/bin/env python3
"""Draws the two tile-set images that level authors see in the tile-map editor.

Usage: build_tilesets.py [--out-dir tools/tiled] [--rsvg rsvg-convert]

terrain.png holds the six terrain tiles in the order of their tile values (rock, land, water,
wasteland, land, minerals); buildings.png the nine building tiles (starship, house, solar plant,
farm, factory, pump, tunnel, communication link, terraforming lab), drawn from the building icons in
content/icons on a clear background so that the terrain shows through. Each tile is TILE px square,
one row per image. The game never reads these images: they only let the editor show the levels.
The output is deterministic, so the committed images only change when this script or an icon does.
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "icons"))
from build_icon_atlas import SVG_NS, read_icon  # noqa: E402

TILE = 32

# One drawing per terrain value, in a 32 x 32 box.
TERRAIN = [
    ("rock", '<rect width="32" height="32" fill="#6c6f78"/>'
             '<path d="M3,26 L9,12 L16,9 L22,15 L20,26 Z" fill="#898c94" stroke="#45474d" stroke-width="1.5"/>'
             '<path d="M18,28 L23,19 L29,20 L30,28 Z" fill="#7b7e86" stroke="#45474d" stroke-width="1.5"/>'),
    ("land", '<rect width="32" height="32" fill="#a0927a"/>'
             '<circle cx="8" cy="9" r="1.5" fill="#847761"/><circle cx="23" cy="6" r="1" fill="#847761"/>'
             '<circle cx="17" cy="20" r="1.5" fill="#847761"/><circle cx="27" cy="26" r="1" fill="#847761"/>'
             '<circle cx="6" cy="25" r="1" fill="#847761"/>'),
    ("water", '<rect width="32" height="32" fill="#3f6f96"/>'
              '<path d="M4,10 q4,-3 8,0 t8,0 M12,20 q4,-3 8,0 t8,0 M2,27 q4,-3 8,0" fill="none" '
              'stroke="#8cb8d8" stroke-width="1.5" stroke-linecap="round"/>'),
    ("wasteland", '<rect width="32" height="32" fill="#5e4c3f"/>'
                  '<path d="M5,6 L11,13 L9,20 M11,13 L18,14 L24,22 L28,21 M18,14 L21,5 M9,20 L4,27 M24,22 L22,29" '
                  'fill="none" stroke="#3b2f27" stroke-width="1.5" stroke-linecap="round"/>'),
    ("land-plain", '<rect width="32" height="32" fill="#a0927a"/>'
                   '<rect x="1" y="1" width="30" height="30" fill="none" stroke="#b3a68f" stroke-width="2"/>'),
    ("minerals", '<rect width="32" height="32" fill="#8a8173"/>'
                 '<path d="M7,26 L10,12 L14,26 Z" fill="#b69cff" stroke="#5a3cc0" stroke-width="1.2"/>'
                 '<path d="M13,26 L18,7 L23,26 Z" fill="#8fd8ff" stroke="#2a88c8" stroke-width="1.2"/>'
                 '<path d="M21,26 L25,15 L28,26 Z" fill="#b69cff" stroke="#5a3cc0" stroke-width="1.2"/>'),
]

# Building values 0 to 8 and the icon each one is drawn from.
BUILDINGS = ["building_starship", "building_house", "building_solar", "building_farm", "building_factory",
             "building_pump", "building_tunnel", "building_communications", "building_terralab"]


def strip(tiles):
    width = TILE * len(tiles)
    parts = ['<svg xmlns="%s" width="%d" height="%d" viewBox="0 0 %d %d">' % (SVG_NS, width, TILE, width, TILE)]
    for i, (view_box, inner) in enumerate(tiles):
        parts.append('<svg x="%d" y="0" width="%d" height="%d" viewBox="%s">%s</svg>'
                     % (i * TILE, TILE, TILE, view_box, inner))
    parts.append("</svg>")
    return "\n".join(parts)


def render(svg, path, rsvg):
    subprocess.run([rsvg, "-f", "png", "-o", path], input=svg.encode("utf-8"), check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out-dir", default=HERE)
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()

    terrain = [("0 0 32 32", inner) for _, inner in TERRAIN]
    icons = [read_icon(os.path.join(REPO, "content", "icons", name + ".svg")) for name in BUILDINGS]
    buildings = [(icon["viewBox"], icon["inner"]) for icon in icons]
    render(strip(terrain), os.path.join(args.out_dir, "terrain.png"), args.rsvg)
    render(strip(buildings), os.path.join(args.out_dir, "buildings.png"), args.rsvg)
    print("terrain.png: %d tiles, buildings.png: %d tiles, %d px" % (len(terrain), len(buildings), TILE))


if __name__ == "__main__":
    main()
