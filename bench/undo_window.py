#!/usr/bin/env python3
"""Undo in a real window, with a frame log.

Run under an X server: xvfb-run -a -s "-screen 0 1280x800x24" bench/undo_window.py BUILD
[--marks N] [--undos K] [--pace F] [--screen WxH] [--log FILE]

Starts `tilly --automation --window`, opens a colouring page and paints it as a child
does (finger strokes of 300 moves clear of the buttons, a frame every 50 moves, the bucket
poured after every tenth stroke) until it holds N marks, then taps undo K times, one tap
every F frames, and a second of frames after. Every frame while undoing is timed from the
command that runs it to its answer (the frame's work and its present), written to the
frame log, and the five slowest told, with the game's peak resident memory.
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys
import time


class Game:
    def __init__(self, program, screen):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.p = subprocess.Popen(
            [program, "--automation", "--window", "--quiet", "--seed", "2", "--screen", screen],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1, env=env)

    def send(self, command):
        self.p.stdin.write(json.dumps(command) + "\n")
        self.p.stdin.flush()
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("the game ended")
            answer = json.loads(line)
            if "ev" not in answer:
                return answer

    def advance(self, ms):
        return self.send({"cmd": "advance", "ms": ms})

    def touch(self, phase, x, y):
        self.send({"cmd": "touch", "phase": phase, "x": x, "y": y})

    def tap(self, at):
        self.touch("began", *at)
        self.touch("ended", *at)

    def find(self, test):
        found = []

        def walk(node):
            if test(node):
                found.append(node)
            for child in node.get("children", []):
                walk(child)

        walk(self.send({"cmd": "tree"})["root"])
        return found

    def when(self, test, what):
        for _ in range(40):
            found = [n for n in self.find(test) if n.get("touch") and n.get("alpha") == 1]
            if found:
                return (found[-1]["x"], found[-1]["y"])
            self.advance(250)
        raise RuntimeError(what + " never became touchable")

    def image(self, file):
        return self.when(lambda n: n.get("image") == file, file)

    def shown(self, file):
        # The colouring book's buttons take touches through the bar that holds them.
        found = [n for n in self.find(lambda n: n.get("image") == file) if n.get("alpha", 0) > 0]
        if not found:
            raise RuntimeError("no " + file)
        return (found[-1]["x"], found[-1]["y"])

    def peak_mb(self):
        with open("/proc/%d/status" % self.p.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024.0
        return 0.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--marks", type=int, default=100000)
    ap.add_argument("--undos", type=int, default=100)
    ap.add_argument("--pace", type=int, default=10)
    ap.add_argument("--screen", default="960x640")
    ap.add_argument("--log", default="undo-window-frames.txt")
    a = ap.parse_args()
    g = Game(os.path.join(a.build, "tilly"), a.screen)
    g.advance(2000)
    g.tap((240, 160))  # the logo leaves at the first touch after a second
    g.tap(g.image("coloringbook/images/coloringbook.png"))
    g.advance(2500)
    g.tap(g.image("coloringbook/images/motiveBtn3.png"))
    g.advance(1500)
    bucket = g.shown("coloringbook/images/bucketBtn.png")
    brush = g.shown("coloringbook/images/brushBtn.png")
    undo = g.shown("coloringbook/images/undoBtn.png")

    # Each move is a segment and a dot: a stroke of 300 moves lays about 600 marks.
    rnd = random.Random(12345)
    left, top, right, bottom = 70, 70, 400, 210
    marks, strokes = 0, 0
    while marks < a.marks:
        x, y = rnd.uniform(left + 5, right - 5), rnd.uniform(top + 5, bottom - 5)
        heading = 0.0
        g.touch("began", x, y)
        marks += 1
        for i in range(300):
            heading += (rnd.random() - 0.5) * 0.8
            nx, ny = x + 5 * math.cos(heading), y + 5 * math.sin(heading)
            if not (left <= nx <= right and top <= ny <= bottom):
                heading += math.pi
                nx, ny = min(max(nx, left), right), min(max(ny, top), bottom)
            x, y = nx, ny
            g.touch("moved", x, y)
            marks += 2
            if i % 50 == 49:
                g.advance(16)
        g.touch("ended", x, y)
        g.advance(16)
        strokes += 1
        if strokes % 10 == 0:
            g.tap(bucket)
            g.advance(16)
            g.tap((rnd.uniform(left, right), rnd.uniform(top, bottom)))
            g.advance(16)
            g.tap(brush)
            g.advance(16)
            marks += 150  # about what a fill lays; the game's count is not asked for
    g.advance(500)
    steps = g.send({"cmd": "state"}).get("undo", 0)

    frames = []
    for _ in range(a.undos):
        t = time.perf_counter()
        g.tap(undo)
        g.advance(16)
        frames.append(("undo", (time.perf_counter() - t) * 1000))
        for _ in range(a.pace - 1):
            t = time.perf_counter()
            g.advance(16)
            frames.append(("after", (time.perf_counter() - t) * 1000))
    for _ in range(60):
        t = time.perf_counter()
        g.advance(16)
        frames.append(("rest", (time.perf_counter() - t) * 1000))
    peak = g.peak_mb()
    left_steps = g.send({"cmd": "state"}).get("undo", 0)
    g.send({"cmd": "quit"})
    g.p.wait()
    with open(a.log, "w") as f:
        for i, (kind, ms) in enumerate(frames):
            f.write("%d %s %.2f\n" % (i, kind, ms))
    worst = sorted((ms for _, ms in frames), reverse=True)
    print("| %s | about %d marks (%d strokes) | %d undos, a tap every %d frames (steps %d -> %d) | "
          "%s | %d | %d | %.1f | %.1f |" % (a.screen, marks, strokes, a.undos, a.pace, steps,
                                            left_steps,
                             ", ".join("%.0f" % w for w in worst[:5]),
                             sum(1 for w in worst if w > 33), sum(1 for w in worst if w > 50),
                             sorted(ms for _, ms in frames)[len(frames) // 2], peak))


if __name__ == "__main__":
    sys.exit(main())
