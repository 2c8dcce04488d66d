#!/usr/bin/env python3
"""The package on a fresh Debian: installs it with apt into a new minimal Debian 12 (made
with debootstrap), starts the program the way the menu entry does, and saves a drawing.
Then the lean build route: scripts/package's setup installs there the packages its list
names and nothing else of its own choosing, and scripts/setup --remove takes them away.

    tests/package/fresh_debian.py PACKAGE.deb [WORK_DIR]

Needs root (debootstrap and chroot) and Debian's archive. Exits 0 when a PNG was saved,
1 with what went wrong otherwise.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

APP_ID = "example.tilly_games.tilly"
MIRROR = os.environ.get("TILLY_DEBIAN_MIRROR", "http://deb.debian.org/debian")


def run(*argv, **kw):
    print("fresh-debian: " + " ".join(argv), flush=True)
    subprocess.run(argv, check=True, **kw)


class Game:
    """One run of the installed game in automation mode, inside the new system."""

    def __init__(self, root, argv):
        self.events = []
        # A desktop session's environment, as far as a game needs one: /usr/games on PATH.
        session = ["env", "-i", "PATH=/usr/local/bin:/usr/bin:/bin:/usr/games", "HOME=/root", "LANG=C.UTF-8"]
        self.p = subprocess.Popen(["chroot", root, *session, *argv], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)

    def cmd(self, **command):
        self.p.stdin.write(json.dumps(command) + "\n")
        self.p.stdin.flush()
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("the game ended early")
            reply = json.loads(line)
            if "ev" in reply:
                self.events.append(reply)
            elif not reply.get("ok"):
                raise RuntimeError(f"{command}: {reply}")
            else:
                return reply

    def touch(self, phase, x, y):
        self.cmd(cmd="touch", phase=phase, x=x, y=y)

    def tap(self, at):
        self.touch("began", *at)
        self.touch("ended", *at)

    def find(self, image, limit_ms=20000):
        """Waits in game time until the picture takes touches; returns its centre."""
        for _ in range(0, limit_ms, 250):
            stack = [self.cmd(cmd="tree")["root"]]
            while stack:
                n = stack.pop()
                if n.get("image") == image and n["alpha"] == 1 and n["touch"]:
                    return n["x"], n["y"]
                stack.extend(n["children"])
            self.cmd(cmd="advance", ms=250)
        raise RuntimeError(f"{image} never took touches")


def in_root(root, *argv):
    return subprocess.run(["chroot", root, *argv], check=True, capture_output=True, text=True).stdout


def installed(root):
    """Every installed package with its size in KiB."""
    out = in_root(root, "dpkg-query", "-W", "-f", "${db:Status-Abbrev} ${Package} ${Installed-Size}\n")
    sizes = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "ii":
            sizes[parts[1]] = int(parts[2])
    return sizes


def lean_route(root, top):
    """scripts/package installs what scripts/packages/build.txt and package.txt name, marked
    as wanted, and only what apt needs for them besides; --remove leaves the system as it was."""
    shutil.copytree(os.path.join(top, "scripts"), os.path.join(root, "src", "scripts"))
    named = set(subprocess.run([os.path.join(top, "scripts", "setup"), "--list", "package"],
                               check=True, capture_output=True, text=True).stdout.split())
    before = installed(root)
    wanted_before = set(in_root(root, "apt-mark", "showmanual").split())
    session = ["env", "-i", "PATH=/usr/local/bin:/usr/bin:/bin", "HOME=/root", "LANG=C.UTF-8"]
    run("chroot", root, *session, "/src/scripts/setup", "package", stdout=subprocess.DEVNULL)
    after = installed(root)
    wanted = set(in_root(root, "apt-mark", "showmanual").split()) - wanted_before
    expected = named - set(before)
    if wanted != expected:
        raise RuntimeError(f"scripts/package wanted {sorted(wanted - expected)} it does not name, "
                           f"and left out {sorted(expected - wanted)}")
    added = set(after) - set(before)
    mb = sum(after[p] for p in added) / 1024
    print(f"fresh-debian: scripts/package installs {len(expected)} packages it names, "
          f"{len(added)} with what they need, {mb:.0f} MB", flush=True)
    run("chroot", root, *session, "/src/scripts/setup", "--remove", stdout=subprocess.DEVNULL)
    now = installed(root)
    named_left = expected & set(now)
    if named_left:
        raise RuntimeError(f"scripts/setup --remove left {sorted(named_left)}")
    if "tilly" not in now:
        raise RuntimeError("scripts/setup --remove took the game away too")
    in_root(root, "apt-get", "check")
    # A library a build package brought in place of one the game had (libjack0 for
    # libjack-jackd2-0) stays: the game needs one of them.
    kept = sorted(set(now) - set(before))
    print(f"fresh-debian: scripts/setup --remove took away all it named and "
          f"{len(added) - len(kept)} of the {len(added)} it brought; kept for the game: {kept}",
          flush=True)


def exec_line(root):
    entry = os.path.join(root, "usr/share/applications", APP_ID + ".desktop")
    with open(entry, encoding="utf-8") as f:
        for line in f:
            if line.startswith("Exec="):
                return line[5:].split()
    raise RuntimeError("the menu entry has no Exec line")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    deb = os.path.abspath(sys.argv[1])
    if os.geteuid() != 0:
        print("fresh-debian: skipped, needs root for debootstrap and chroot")
        return 0
    work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="tilly-fresh-")
    root = os.path.join(work, "root")
    shutil.rmtree(root, ignore_errors=True)
    run("debootstrap", "--variant=minbase", "bookworm", root, MIRROR, stdout=subprocess.DEVNULL)
    shutil.copy(deb, os.path.join(root, "tmp", "tilly.deb"))
    run("mount", "--bind", "/proc", os.path.join(root, "proc"))
    try:
        run("chroot", root, "apt-get", "update", "-qq")
        run("chroot", root, "env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-qq",
            "--no-install-recommends", "/tmp/tilly.deb", stdout=subprocess.DEVNULL)
        argv = exec_line(root)
        print("fresh-debian: the menu entry starts " + " ".join(argv), flush=True)
        game = Game(root, argv + ["--headless", "--automation", "--seed", "2", "--save-dir", "/tmp/pictures"])
        game.tap(game.find("coloringbook/images/coloringbook.png"))
        game.cmd(cmd="advance", ms=3000)
        game.tap(game.find("coloringbook/images/motiveBtn3.png"))
        game.cmd(cmd="advance", ms=2000)
        game.touch("began", 150, 100)
        for i in range(1, 11):
            game.touch("moved", 150 + i * 15, 100 + i * 8)
        game.touch("ended", 300, 180)
        game.cmd(cmd="advance", ms=100)
        game.tap(game.find("coloringbook/images/saveBtn.png"))
        game.cmd(cmd="advance", ms=1000)
        game.cmd(cmd="quit")
        game.p.wait(timeout=30)
        saves = [e for e in game.events if e["ev"] == "save"]
        if not saves or not saves[-1]["ok"]:
            raise RuntimeError(f"no picture was saved: {saves}")
        picture = os.path.join(root, saves[-1]["file"].lstrip("/"))
        with open(picture, "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                raise RuntimeError(f"{saves[-1]['file']} is not a PNG")
        print(f"fresh-debian: installed, started from the menu entry, saved {saves[-1]['file']}")
        lean_route(root, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    finally:
        proc = os.path.join(root, "proc")
        subprocess.run(["umount", proc])
        # Never remove the new system while the machine's /proc is still mounted in it.
        if len(sys.argv) <= 2 and not os.path.ismount(proc):
            shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (RuntimeError, subprocess.CalledProcessError, OSError) as e:
        print(f"fresh-debian: FAILED: {e}", file=sys.stderr)
        sys.exit(1)
