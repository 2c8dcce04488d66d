#!/usr/bin/env python3
"""Every scene of the game at every screen shape it is made for, on one contact sheet.

    docs/screenshots/shapes.py BUILD/tilly [OUT_DIR]

Writes window-sizes.png: a row a scene, a column a shape, from an upright phone (1:2) to a
21:9 monitor, each the game's own frame in its headless automation mode. Each backdrop
runs on with its own pictures to the screen's edges. Needs Debian's imagemagick, whose
256 colours (or pngquant's, when present) keep the sheet small: flat art loses nothing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from take import Tilly, info_and_gate, to_colouring_book, to_colouring_page, to_menu  # noqa: E402

SHAPES = ["600x1200", "768x1024", "1024x768", "1136x640", "2520x1080"]
FIELD = {1: (162, 82), 2: (318, 82), 3: (162, 238), 4: (318, 238)}


def game(exe, shape, clock="10:30"):
    # Seed 2 brings no rating prompt.
    return Tilly(exe, "--seed", "2", "--clock", clock, "--screen", shape)


def shots(exe, shape, path):
    """Every scene at one shape, in the sheet's order."""
    t = game(exe, shape)
    t.advance(500)
    t.shot(path("logo-studio"))
    t.advance(2700)
    t.shot(path("logo-family"))
    t.quit()
    for clock, name in (("08:30", "menu-morning"), ("10:30", "menu-day"), ("22:30", "menu-night")):
        t = game(exe, shape, clock)
        to_menu(t)
        t.when_touchable("clownbutton.png")
        t.advance(500)
        t.shot(path(name))
        t.quit()
    t = game(exe, shape)
    to_menu(t)
    t.tap(*t.when_touchable("piecerotbutton.png"))  # upright pieces
    t.tap(*t.when_touchable("levelbutton1.png"))
    t.advance(4500)
    t.shot(path("puzzle"))
    for p in t.nodes(lambda n: n.get("image") == "motive_1.jpg"):
        t.drag((p["x"], p["y"]), FIELD[p["fields"]["num"]])
        t.advance(400)
    t.advance(6000)
    t.shot(path("reward"))
    t.quit()
    t = game(exe, shape)
    to_menu(t)
    to_colouring_book(t)
    t.shot(path("colouring-menu"))
    to_colouring_page(t, 3)
    t.shot(path("colouring-board"))
    t.quit()
    t = game(exe, shape)
    to_menu(t)
    info_and_gate(t, path("info"), path("gate"))
    t.quit()


SCENES = ["logo-studio", "logo-family", "menu-morning", "menu-day", "menu-night", "puzzle",
          "reward", "colouring-menu", "colouring-board", "info", "gate"]


def main():
    exe = os.path.realpath(sys.argv[1])
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    sheet = os.path.join(out, "window-sizes.png")
    with tempfile.TemporaryDirectory() as work:
        for shape in SHAPES:
            shots(exe, shape, lambda name, s=shape: os.path.join(work, f"{name}-{s}.png"))
        tiles = []
        for scene in SCENES:
            for shape in SHAPES:
                tiles += ["-label", f"{scene}, {shape}", os.path.join(work, f"{scene}-{shape}.png")]
        subprocess.run(["montage", *tiles, "-geometry", "200x200+6+4", "-tile", f"{len(SHAPES)}x",
                        "-background", "white", "-font", "DejaVu-Sans", "-pointsize", "11", sheet],
                       check=True)
    if shutil.which("pngquant"):
        subprocess.run(["pngquant", "--quality", "80-95", "--speed", "1", "--force", "--output",
                        sheet, sheet], check=True)
    else:
        subprocess.run(["convert", sheet, "-colors", "256", "PNG8:" + sheet], check=True)
    print(f"shapes: {sheet}")


if __name__ == "__main__":
    main()
