#!/usr/bin/env python3
"""Takes the README's screenshots from the real game, driven through its automation mode.

    docs/screenshots/take.py BUILD/tilly [OUT_DIR]

Every picture is the game's own frame at 960 x 640 pixels; the same seed and the same
script give the same pictures. Every scene at other shapes: shapes.py.
"""
import json
import math
import os
import shutil
import subprocess
import sys


class Tilly:
    """One run of `tilly --headless --automation`: commands in, replies and events out."""

    def __init__(self, exe, *args):
        self.p = subprocess.Popen([exe, "--headless", "--automation", "--quiet", *args],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def cmd(self, **command):
        self.p.stdin.write(json.dumps(command) + "\n")
        self.p.stdin.flush()
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("the game ended early")
            reply = json.loads(line)
            if "ev" not in reply:
                if not reply.get("ok"):
                    raise RuntimeError(f"{command}: {reply}")
                return reply

    def advance(self, ms):
        self.cmd(cmd="advance", ms=ms)

    def touch(self, phase, x, y):
        self.cmd(cmd="touch", phase=phase, x=x, y=y)

    def tap(self, x, y):
        self.touch("began", x, y)
        self.touch("ended", x, y)

    def stroke(self, points):
        self.touch("began", *points[0])
        for p in points[1:]:
            self.touch("moved", *p)
        self.touch("ended", *points[-1])

    def drag(self, start, end, steps=10):
        (x0, y0), (x1, y1) = start, end
        self.stroke([(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps) for i in range(steps + 1)])

    def nodes(self, wanted):
        found = []

        def walk(n):
            if wanted(n):
                found.append(n)
            for c in n.get("children", []):
                walk(c)

        walk(self.cmd(cmd="tree")["root"])
        return found

    def when_touchable(self, image, limit_ms=20000):
        """Where the picture is once it can be touched (waiting in game time)."""
        for _ in range(0, limit_ms + 1, 250):
            for n in self.nodes(lambda n: n.get("image") == image):
                if n["alpha"] == 1 and n["touch"] and n["visible"]:
                    return n["x"], n["y"]
            self.advance(250)
        raise RuntimeError(f"{image} never became touchable")

    def shot(self, path):
        self.cmd(cmd="screenshot", file=path)

    def quit(self):
        self.cmd(cmd="quit")
        self.p.wait()


def spiral(cx, cy, rx, ry, step=6):
    """A round scribble from the rim inwards, as a child colours in a round shape."""
    points, turns = [], max(rx, ry) / step
    for i in range(int(turns * 36) + 1):
        k = 1 - i / (turns * 36)
        a = i * 2 * math.pi / 36
        points.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return points


def cone(x0, x1, top, tip, step=6):
    """Back-and-forth lines that narrow to the tip."""
    points, rows = [], int((tip - top) / step)
    for r in range(rows + 1):
        y = top + (tip - top) * r / rows
        half = (x1 - x0) / 2 * (1 - r / rows)
        mid = (x0 + x1) / 2
        row = [(mid - half, y), (mid + half, y)]
        points += row if r % 2 == 0 else row[::-1]
    return points


def to_menu(t):
    t.advance(2000)
    t.tap(240, 160)  # the logo leaves at the first touch after a second
    t.advance(1500)


def to_colouring_book(t):
    """From the menu into the colouring book, once its motifs answer."""
    t.tap(*t.when_touchable("coloringbook/images/coloringbook.png"))
    t.advance(2500)  # the motifs swing in before they answer


def to_colouring_page(t, motif):
    """From the colouring book's menu onto the page of `motif`."""
    t.tap(*t.when_touchable(f"coloringbook/images/motiveBtn{motif}.png"))
    t.advance(1500)


def info_and_gate(t, info, gate):
    """From the menu: the info screen shot to `info`, then the parents' gate to `gate`."""
    t.tap(*t.when_touchable("clownbutton.png"))
    t.advance(1500)
    t.tap(450, 30)  # the promotion card's close corner
    t.advance(2500)
    t.shot(info)
    t.tap(324, 256)  # the vote icon: the parents' gate comes first
    t.advance(500)
    t.shot(gate)


def main():
    exe = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    path = lambda name: os.path.join(out, name)
    # Seed 2 brings no rating prompt; half past ten gives the morning sky.
    run = ("--seed", "2", "--clock", "10:30")

    t = Tilly(exe, *run)
    t.advance(3200)
    t.shot(path("logo.png"))
    t.quit()

    t = Tilly(exe, *run)
    to_menu(t)
    t.when_touchable("clownbutton.png")
    t.advance(1000)
    t.shot(path("menu.png"))
    # Upright pieces for the pictures: the rotation button off, then the cat.
    t.tap(*t.when_touchable("piecerotbutton.png"))
    t.tap(*t.when_touchable("levelbutton1.png"))
    t.advance(4500)
    pieces = t.nodes(lambda n: n.get("image") == "motive_1.jpg")
    field = {1: (162, 82), 2: (318, 82), 3: (162, 238), 4: (318, 238)}
    for p in pieces[:2]:
        num = p["fields"]["num"]
        t.drag((p["x"], p["y"]), field[num])
        t.advance(400)
    third = pieces[2]
    t.touch("began", third["x"], third["y"])
    t.advance(300)
    for i in range(1, 7):
        t.touch("moved", third["x"] + (200 - third["x"]) * i / 10, third["y"] + (200 - third["y"]) * i / 10)
    t.advance(100)
    t.shot(path("puzzle.png"))
    t.touch("ended", third["x"] + (200 - third["x"]) * 0.6, third["y"] + (200 - third["y"]) * 0.6)
    t.advance(400)
    for p in t.nodes(lambda n: n.get("image") == "motive_1.jpg"):
        if p["fields"]["fieldpos"] == 0:
            t.drag((p["x"], p["y"]), field[p["fields"]["num"]])
            t.advance(400)
    t.advance(5000)
    t.shot(path("reward.png"))
    t.quit()

    t = Tilly(exe, *run)
    to_menu(t)
    to_colouring_book(t)
    to_colouring_page(t, 3)
    palette = {n["fields"]["id"]: (n["x"], n["y"])
               for n in t.nodes(lambda n: n.get("image") == "coloringbook/images/colorpickoverlay.png")}
    for colour, scribble in [
        (12, spiral(115, 100, 34, 34)),     # the lollipop, pink
        (8, spiral(241, 76, 25, 17)),       # the top scoop, light blue
        (6, spiral(207, 108, 21, 19)),      # the left scoop, green
        (2, spiral(267, 108, 26, 19)),      # the right scoop, orange
        (13, cone(210, 270, 135, 200)),     # the cone, brown
        (4, spiral(350, 99, 20, 25)),       # a balloon, red
        (11, spiral(403, 128, 15, 17)),     # the other balloon, violet
    ]:
        t.tap(*palette[colour])
        t.stroke(scribble)
        t.advance(100)
    t.advance(500)
    t.shot(path("colouring.png"))
    t.quit()

    t = Tilly(exe, *run)
    to_menu(t)
    info_and_gate(t, path("info.png"), path("gate.png"))
    t.quit()

    # Flat art loses nothing a reader could see in 256 colours, and the files shrink by half.
    if shutil.which("pngquant"):
        for name in ("logo", "menu", "puzzle", "reward", "colouring", "info", "gate"):
            subprocess.run(["pngquant", "--quality", "80-95", "--speed", "1", "--force",
                            "--output", path(name + ".png"), path(name + ".png")], check=True)


if __name__ == "__main__":
    main()
