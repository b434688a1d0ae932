#!/usr/bin/env python3
"""End to end: chronavia-snapshot draws a face into a PNG without a display, takes the saver's
display options in the saver's forms (--face=digital), the picture's size as --picture WxH and
as --size WxH, its name before; and rejects bad input with one line in the saver's words, exit
code 2 and no file left behind.

usage: snapshot_test.py SNAPSHOT
"""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dial import AnalogFace, Screen, dial_point, preview_dots  # noqa: E402

GRAY, GREEN, BLUE, RED, BLACK = (128, 128, 128), (0, 128, 0), (0, 0, 255), (255, 0, 0), (0, 0, 0)
PINNED = "2005-03-07 10:08:30"


def lit(pixel):
    return pixel != BLACK


def bands(screen):
    """Runs of rows with ink, as (first, end) with end exclusive."""
    result, start = [], None
    for y in range(screen.height + 1):
        inked = y < screen.height and any(lit(screen.pixel(x, y)) for x in range(screen.width))
        if inked and start is None:
            start = y
        elif not inked and start is not None:
            result.append((start, y))
            start = None
    return result


def number_three_height(screen, scale=1):
    """Rows with ink of the "3", in its middle columns: the 3 o'clock dot lies further left."""
    face = AnalogFace(screen.width, screen.height, scale)
    x, y = dial_point(face.number_diameter, face.cx, face.cy, 15)
    return sum(1 for row in range(y - 60, y + 60)
               if any(screen.pixel(column, row)[0] > 60 for column in range(x - 5, x + 5)))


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

    def assert_analog_face(self, screen, out, scale=1):
        """The default face for the picture's size (and scale) at PINNED: hands and dots where
        the dial puts them."""
        face = AnalogFace(screen.width, screen.height, scale)
        self.assertEqual(screen.pixel(0, 0), BLACK)
        for points, colour in zip(face.hand_points(10, 8, 30), (GREEN, BLUE, RED)):
            for point in points:
                self.assertTrue(screen.near(point, colour), f"{colour} at {point}, see {out}")
        for i in (5, 15, 20, 25, 35, 45, 55):  # dots no hand crosses at 10:08:30
            self.assertTrue(screen.near(face.dot(i), GRAY, reach=0), f"dot {i}, see {out}")

    def assert_digital_face(self, screen, out):
        """Gray text only: the weekday above the quarter line, the time as a large line across
        the middle, the date below the three-quarter line; no ring of dots, no hands."""
        cx, cy = screen.width // 2, screen.height // 2
        self.assertTrue(all(screen.rgb[i] == screen.rgb[i + 1] == screen.rgb[i + 2]
                            for i in range(0, len(screen.rgb), 3)), f"colours, see {out}")
        found = bands(screen)
        self.assertEqual(len(found), 3, f"rows with ink {found}, see {out}")
        weekday, time, date = found
        self.assertLessEqual(weekday[1], cy // 2, f"weekday, see {out}")
        self.assertLessEqual(3 * cy // 2, date[0], f"date, see {out}")
        self.assertTrue(time[0] < cy < time[1], f"time, see {out}")
        self.assertGreater(time[1] - time[0], 3 * max(weekday[1] - weekday[0], date[1] - date[0]))
        self.assertTrue(any(screen.pixel(x, cy) == GRAY for x in range(screen.width)),
                        f"clock colour, see {out}")
        columns = [x for x in range(screen.width)
                   if any(lit(screen.pixel(x, y)) for y in range(*time))]
        limit = screen.width // 100 * 80
        self.assertTrue(0.8 * limit < columns[-1] - columns[0] + 1 <= limit, f"width, see {out}")
        self.assertAlmostEqual((columns[0] + columns[-1]) / 2, cx, delta=10)
        face = AnalogFace(screen.width, screen.height)
        for i in range(1, 61):
            x, y = face.dot(i)
            if not time[0] <= y < time[1]:
                self.assertEqual(screen.pixel(x, y), BLACK, f"dot {i}, see {out}")

    def assert_preview_face(self, screen, out):
        """The small clock: twelve dots on a dial 10 px in from the shorter side, the hour hand
        blue and the minute hand green, and nothing beyond the dial (no numbers, no date)."""
        cx, cy = screen.width // 2, screen.height // 2
        diameter = min(screen.width, screen.height) - 20
        for i, dot in enumerate(preview_dots(screen.width, screen.height), 1):
            self.assertEqual(screen.pixel(*dot), GRAY, f"dot {5 * i}, see {out}")
        hands = diameter - 3
        for length, value, colour in ((round(hands * 2 / 3), (8.5 / 60 + 10) * 5, BLUE),
                                      (round(hands * 0.9), 8.5, GREEN), (hands, 30, RED)):
            tip_x, tip_y = dial_point(length, cx, cy, value)
            for share in (0.3, 0.5, 0.7):
                point = (round(cx + (tip_x - cx) * share), round(cy + (tip_y - cy) * share))
                self.assertEqual(screen.pixel(*point), colour, f"{colour} at {point}, see {out}")
        reach = diameter // 2 + 3
        beyond = [(x, y) for y in range(screen.height) for x in range(screen.width)
                  if (x - cx) ** 2 + (y - cy) ** 2 > reach ** 2 and lit(screen.pixel(x, y))]
        self.assertEqual(beyond[:5], [], f"ink beyond the dial, see {out}")

    def test_analog_face_at_the_given_moment(self):
        out = self.path("analog.png")
        result = self.snapshot("--time", PINNED, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        screen = self.picture(out)
        self.assertEqual((screen.width, screen.height), (1920, 1080))
        self.assert_analog_face(screen, out)

    def test_every_face_at_its_size(self):
        for face, size, check in (("analog", "1000x800", self.assert_analog_face),
                                  ("digital", "1280x720", self.assert_digital_face),
                                  ("preview", "152x112", self.assert_preview_face)):
            with self.subTest(face=face):
                out = self.path(f"{face}.png")
                result = self.snapshot("--face", face, "--picture", size, "--time", PINNED,
                                       "-o", out)
                self.assertEqual(result.returncode, 0, result.stderr)
                screen = self.picture(out)
                self.assertEqual(f"{screen.width}x{screen.height}", size)
                check(screen, out)

    def test_the_savers_forms_and_the_old_picture_size(self):
        """--face=digital as the saver takes it; --size WxH, the picture's size before it had
        a name of its own, beside --size PERCENT, the clock's."""
        for args, size, check in (
                (["--face=digital", "--picture=1280x720"], "1280x720", self.assert_digital_face),
                (["--face=digital", "--size", "1280x720"], "1280x720", self.assert_digital_face),
                (["--size", "1000x800", "--face=analog"], "1000x800", self.assert_analog_face)):
            with self.subTest(args=args):
                out = self.path("forms.png")
                result = self.snapshot(*args, "--time", PINNED, "-o", out)
                self.assertEqual(result.returncode, 0, result.stderr)
                screen = self.picture(out)
                self.assertEqual(f"{screen.width}x{screen.height}", size)
                check(screen, out)
        # The clock's size and the picture's in one run: the dots of the 50 % face.
        out = self.path("half.png")
        result = self.snapshot("--size=1000x800", "--size=50", "--time", PINNED, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        screen = self.picture(out)
        face = AnalogFace(1000, 800)
        half = face.diameter // 2
        for i in (5, 15, 20, 25, 35, 45, 55):
            self.assertTrue(screen.near(dial_point(half, face.cx, face.cy, i), GRAY, reach=1),
                            f"dot {i} of the half-size face, see {out}")
            self.assertFalse(screen.near(face.dot(i), GRAY, reach=0), f"dot {i}, see {out}")

    def test_help_names_the_old_picture_size(self):
        result = self.snapshot("--help")
        self.assertEqual(result.returncode, 0, result.stderr)
        for part in ("--picture WxH", "--size WxH", "--face analog|digital|preview",
                     "--size PERCENT", "--option=value"):
            self.assertIn(part, result.stdout)
        with open("/dev/full", "w") as full:
            done = subprocess.run([self.tool, "--help"], env=self.env, stdout=full,
                                  stderr=subprocess.PIPE, text=True, timeout=60)
        self.assertEqual((done.returncode, done.stderr),
                         (1, "chronavia-snapshot: cannot write to standard output: "
                             "No space left on device\n"))

    def test_resolution_is_the_scale(self):
        # 192 dots per inch draw the face of a picture half as large at 96, magnified twice:
        # numbers twice as tall, dots and hands where the larger face puts them.
        heights = []
        for dpi, size, scale in (("96", "960x540", 1), ("192", "1920x1080", 2),
                                 ("144", "1920x1080", 1.5)):
            out = self.path(f"dpi{dpi}.png")
            result = self.snapshot("--dpi", dpi, "--picture", size, "--time", PINNED, "-o", out)
            self.assertEqual(result.returncode, 0, result.stderr)
            screen = self.picture(out)
            self.assert_analog_face(screen, out, scale)
            heights.append(number_three_height(screen, scale) / scale)
        self.assertGreater(heights[0], 10)
        for height in heights[1:]:
            self.assertAlmostEqual(height / heights[0], 1, delta=0.1, msg=f"rows {heights}")

    def test_replaces_an_existing_file_whole(self):
        out = self.path("face.png")
        with open(out, "wb") as old:
            old.write(b"x" * 10_000_000)
        self.assertEqual(self.snapshot("--face", "preview", "--picture", "152x112", "-o", out)
                         .returncode, 0)
        self.assertEqual(self.picture(out).width, 152)
        self.assertEqual(os.listdir(self.folder.name), ["face.png"])

    def test_bad_input(self):
        os.mkfifo(self.path("pipe"))
        os.mkdir(self.path("folder"))
        sides = "(WxH, each side 1-16384)"
        cases = [
            (["--face", "round"], "invalid value 'round' for --face (analog, digital, preview)"),
            (["--time", "2005-02-29 10:00:00"],
             "invalid value '2005-02-29 10:00:00' for --time (YYYY-MM-DD HH:MM:SS[.mmm])"),
            (["--time", "10:08:30"],
             "invalid value '10:08:30' for --time (YYYY-MM-DD HH:MM:SS[.mmm])"),
            (["--picture", "0x1080"], f"invalid value '0x1080' for --picture {sides}"),
            (["--size", "1920x16385"], f"invalid value '1920x16385' for --size {sides}"),
            (["--size", "1920"], "invalid value '1920' for --size (30-100)"),
            (["--dpi", "-1"], "invalid value '-1' for --dpi (1-10000)"),
            (["--frame", "1"], "unknown option '--frame'"),
            (["--every-monitor"], "unknown option '--every-monitor'"),
            (["--shift=1"], "invalid value '1' for --shift (takes no value)"),
            (["--picture"], f"missing value for --picture {sides}"),
        ]
        for args, said in cases:
            with self.subTest(args=args):
                result = self.snapshot("-o", self.path("out.png"), *args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr.splitlines(), [f"chronavia-snapshot: {said}"])
        for target in (self.path("missing/out.png"), self.path("pipe"), self.path("folder")):
            with self.subTest(target=target):
                result = self.snapshot("-o", target)
                self.assertEqual(result.returncode, 2)
                self.assertTrue(result.stderr.splitlines()[-1].startswith(
                    f"chronavia-snapshot: cannot write '{target}': "), result.stderr)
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
        self.assertIn(f"chronavia-snapshot: cannot write '{self.path('out.png')}': ",
                      result.stderr)
        self.assertEqual(os.listdir(self.folder.name), [])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    SnapshotTest.tool = os.path.abspath(sys.argv.pop())
    unittest.main(argv=[sys.argv[0], "-v"])
