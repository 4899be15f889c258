#!/usr/bin/env python3
"""Rasterises the icon SVGs into one atlas page and its JSON index.

Usage: build_icon_atlas.py [--svg-dir content/icons] [--out-dir content/icons/atlas] [--png-dir DIR]

Every SVG gives one sprite named after its file. Its pixel size is the SVG's width and height; an
optional data-slice="left right top bottom" attribute on the root gives the 9-slice borders in pixels.
The sprites are packed on shelves (tallest first, 2 px apart) into the smallest power-of-two page that
holds them, and the page is drawn by rsvg-convert from one SVG that nests every icon at its place.
With --png-dir each icon is also written as its own PNG, for looking at them one by one.
The output is deterministic, so the committed atlas only changes when an SVG does.
"""
import argparse
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
GAP = 2
ET.register_namespace("", SVG_NS)
MAX_PAGE = 4096


def read_icon(path):
    tree = ET.parse(path)
    root = tree.getroot()
    if root.tag != "{%s}svg" % SVG_NS:
        raise ValueError("%s: the root element is not an SVG" % path)
    try:
        width = int(float(root.get("width")))
        height = int(float(root.get("height")))
    except (TypeError, ValueError):
        raise ValueError("%s: width and height must be given in pixels" % path)
    view_box = root.get("viewBox") or "0 0 %d %d" % (width, height)
    border = [0, 0, 0, 0]
    if root.get("data-slice"):
        border = [int(v) for v in root.get("data-slice").split()]
        if len(border) != 4:
            raise ValueError("%s: data-slice needs four numbers" % path)
    if "id=" in open(path, encoding="utf-8").read():
        # Nested into one document, ids of different icons would clash.
        raise ValueError("%s: icons must not use ids" % path)
    inner = "".join(ET.tostring(child, encoding="unicode") for child in root)
    return {"w": width, "h": height, "viewBox": view_box, "border": border, "inner": inner}


def pack(icons, size):
    """Shelf packing; returns name -> (x, y) or None when the page is too small."""
    places = {}
    x = y = shelf = 0
    for name in sorted(icons, key=lambda n: (-icons[n]["h"], -icons[n]["w"], n)):
        w, h = icons[name]["w"], icons[name]["h"]
        if x + w > size:
            x, y, shelf = 0, y + shelf + GAP, 0
        if x + w > size or y + h > size:
            return None
        places[name] = (x, y)
        x += w + GAP
        shelf = max(shelf, h)
    return places


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.normpath(os.path.join(here, "..", ".."))
    parser = argparse.ArgumentParser()
    parser.add_argument("--svg-dir", default=os.path.join(repo, "content", "icons"))
    parser.add_argument("--out-dir", default=os.path.join(repo, "content", "icons", "atlas"))
    parser.add_argument("--png-dir", default=None)
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()

    icons = {}
    for file in sorted(os.listdir(args.svg_dir)):
        if file.endswith(".svg"):
            icons[file[:-4]] = read_icon(os.path.join(args.svg_dir, file))
    if not icons:
        sys.exit("no SVG in %s" % args.svg_dir)

    size = 64
    places = pack(icons, size)
    while places is None:
        size *= 2
        if size > MAX_PAGE:
            sys.exit("the icons do not fit a %d px page" % MAX_PAGE)
        places = pack(icons, size)

    parts = ['<svg xmlns="%s" width="%d" height="%d" viewBox="0 0 %d %d">' % (SVG_NS, size, size, size, size)]
    sprites = {}
    for name in sorted(icons):
        icon = icons[name]
        x, y = places[name]
        parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%s">%s</svg>'
                     % (x, y, icon["w"], icon["h"], icon["viewBox"], icon["inner"]))
        sprites[name] = {"x": x, "y": y, "w": icon["w"], "h": icon["h"], "border": icon["border"]}
    parts.append("</svg>")
    combined = "\n".join(parts)

    os.makedirs(args.out_dir, exist_ok=True)
    page_path = os.path.join(args.out_dir, "icons.png")
    subprocess.run([args.rsvg, "-f", "png", "-o", page_path], input=combined.encode("utf-8"), check=True)
    index = {"page": "icons.png", "width": size, "height": size, "sprites": sprites}
    with open(os.path.join(args.out_dir, "icons.json"), "w", encoding="utf-8") as out:
        json.dump(index, out, indent=1, sort_keys=True)
        out.write("\n")

    if args.png_dir:
        os.makedirs(args.png_dir, exist_ok=True)
        for name in sorted(icons):
            subprocess.run([args.rsvg, "-f", "png", "-o", os.path.join(args.png_dir, name + ".png"),
                            os.path.join(args.svg_dir, name + ".svg")], check=True)
    print("%d sprites on a %d px page -> %s" % (len(icons), size, page_path))


if __name__ == "__main__":
    main()
