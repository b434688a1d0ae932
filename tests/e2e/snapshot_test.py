#!/usr/bin/env python3
"""End to end: chronavia-snapshot draws a face into a PNG without a display, and rejects bad
input with one line naming the option, exit code 2 and no file left behind.

usage: snapshot_test.py SNAPSHOT
"""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dial import AnalogFace, Screen  # noqa: E402

GRAY, GREEN, BLUE, RED, BLACK = (128, 128, 128), (0, 128, 0), (0, 0, 255), (255, 0, 0), (0, 0, 0)
PINNED = "2005-03-07 10:08:30"


class SnapshotTest(unittest.TestCase):
    tool = None

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env.update(LANG="de_DE.UTF-8", LC_ALL="")

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def snapshot(self, *args):
        return subprocess.run([self.tool, *args], env=self.env, capture_output=True, text=True,
                              timeout=60)

    def picture(self, path):
        size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                              capture_output=True, text=True).stdout.split()
        rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                             capture_output=True).stdout
        return Screen(int(size[0]), int(size[1]), rgb)

    def test_analog_face_at_the_given_moment(self):
        out = self.path("analog.png")
        result = self.snapshot("--time", PINNED, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        screen = self.picture(out)
        self.assertEqual((screen.width, screen.height), (1920, 1080))
        face = AnalogFace(1920, 1080)
        self.assertEqual(screen.pixel(0, 0), BLACK)
        for points, colour in zip(face.hand_points(10, 8, 30), (GREEN, BLUE, RED)):
            for point in points:
                self.assertTrue(screen.near(point, colour), f"{colour} at {point}, see {out}")
        for i in (5, 15, 20, 25, 35, 45, 55):  # dots no hand crosses at 10:08:30
            self.assertTrue(screen.near(face.dot(i), GRAY, reach=0), f"dot {i}, see {out}")

    def test_every_face_at_its_size(self):
        for face, size in (("analog", "1000x800"), ("digital", "1280x720"),
                           ("preview", "152x112")):
            with self.subTest(face=face):
                out = self.path(f"{face}.png")
                result = self.snapshot("--face", face, "--size", size, "--time", PINNED,
                                       "-o", out)
                self.assertEqual(result.returncode, 0, result.stderr)
                screen = self.picture(out)
                self.assertEqual(f"{screen.width}x{screen.height}", size)
                lit = sum(1 for i in range(0, len(screen.rgb), 3)
                          if screen.rgb[i:i + 3] != b"\0\0\0")
                self.assertGreater(lit, 100, f"nothing drawn, see {out}")

    def test_resolution_scales_the_numbers(self):
        pictures = []
        for dpi in ("96", "192"):
            out = self.path(f"dpi{dpi}.png")
            self.assertEqual(self.snapshot("--dpi", dpi, "--time", PINNED, "-o", out).returncode, 0)
            with open(out, "rb") as data:
                pictures.append(data.read())
        self.assertNotEqual(pictures[0], pictures[1])

    def test_replaces_an_existing_file_whole(self):
        out = self.path("face.png")
        with open(out, "wb") as old:
            old.write(b"x" * 10_000_000)
        self.assertEqual(self.snapshot("--face", "preview", "--size", "152x112", "-o", out)
                         .returncode, 0)
        self.assertEqual(self.picture(out).width, 152)
        self.assertEqual(os.listdir(self.folder.name), ["face.png"])

    def test_bad_input(self):
        os.mkfifo(self.path("pipe"))
        os.mkdir(self.path("folder"))
        cases = [
            (["--face", "round"], "--face"),
            (["--time", "2005-02-29 10:00:00"], "--time"),
            (["--time", "10:08:30"], "--time"),
            (["--size", "0x1080"], "--size"),
            (["--size", "1920x16385"], "--size"),
            (["--size", "1920"], "--size"),
            (["--dpi", "-1"], "--dpi"),
            (["--frame", "1"], "--frame"),
        ]
        for args, option in cases:
            with self.subTest(args=args):
                result = self.snapshot(*args, "-o", self.path("out.png"))
                self.assertEqual(result.returncode, 2)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith(f"chronavia-snapshot: {option}: "), lines[0])
        for target in (self.path("missing/out.png"), self.path("pipe"), self.path("folder")):
            with self.subTest(target=target):
                result = self.snapshot("-o", target)
                self.assertEqual(result.returncode, 2)
                self.assertRegex(result.stderr.splitlines()[-1], "^chronavia-snapshot: -o: ")
        self.assertEqual(self.snapshot("--face", "analog").returncode, 2)  # no -o
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["folder", "pipe"])
        self.assertEqual(os.listdir(self.path("folder")), [])

    def test_unwritable_folder_as_another_user(self):
        if os.geteuid() != 0:
            self.skipTest("needs root to run as another user")
        os.chmod(self.folder.name, 0o755)
        result = subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                 self.tool, "-o", self.path("out.png")],
                                env=self.env, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 2)
        self.assertIn("-o: cannot write", result.stderr)
        self.assertEqual(os.listdir(self.folder.name), [])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    SnapshotTest.tool = os.path.abspath(sys.argv.pop())
    unittest.main(argv=[sys.argv[0], "-v"])
