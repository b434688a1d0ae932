#!/usr/bin/env python3
"""End to end: the full-screen saver shows the analog face where the dial puts it, and once the
second hand has moved on, nothing of it is left where it stood.

Linux: the clock run from a pinned moment with faketime. Wine: the current time, the face
checked against the seconds around the screenshot.

Linux also: with the clock running, the screen after several frames (each sending only the
parts that changed) equals, pixel for pixel, a frame drawn whole by chronavia-snapshot.

Both again at a scale of 2 (Linux: QT_SCALE_FACTOR=2; Wine: LogPixels 192) on a 2560 x 1600
screen, where the face is that of 1280 x 800, magnified.

usage: face_test.py [--wine] PROGRAM | face_test.py PROGRAM SNAPSHOT
"""

import datetime
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from dial import AnalogFace, Screen  # noqa: E402
from frames import Frames  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, holds, run_tests  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from x11 import Display  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PINNED = datetime.datetime(2005, 3, 7, 10, 8, 30)
LOCALE = {"TZ": "UTC", "LANG": "de_DE.UTF-8", "LC_ALL": ""}
GRAY, GREEN, BLUE, RED, BLACK = (128, 128, 128), (0, 128, 0), (0, 0, 255), (255, 0, 0), (0, 0, 0)
SECOND = datetime.timedelta(seconds=1)


def running_from_pinned(display, env=None):
    """The saver with the wall clock running from the pinned moment on (with env's variables
    too), and the real time it was started at."""
    started = time.monotonic()
    run = ProgramRun(DisplayTest.launcher, display, ["/s"], TITLE,
                     env=dict(LOCALE, **fake_time.running_from(PINNED), **(env or {})))
    return run, started


def since_pinned(started, after):
    """The seconds the running clock can show: from the pinned one to one past the real time
    gone by since the start."""
    return [PINNED + s * SECOND for s in range(int(after - started) + 2)]


def hands_match(face, screen, moment):
    hands = face.hand_points(moment.hour, moment.minute, moment.second)
    # A later hand covers an earlier one where they cross (at 10:00:00 the second hand lies
    # on the minute hand), so a later hand's colour counts as well.
    colours = ((GREEN, BLUE, RED), (BLUE, RED), (RED,))
    return all(any(screen.near(point, colour) for colour in allowed)
               for points, allowed in zip(hands, colours) for point in points)


class FaceTest(DisplayTest):
    size = (1920, 1080)
    scale = 1
    name = ""

    @classmethod
    def window_manager(cls):
        return "openbox" if cls.launcher.wine else None

    def scaled(self):
        """What the Linux program is told of the scale (Wine's is set in its prefix)."""
        return {"QT_SCALE_FACTOR": str(self.scale)} if self.scale != 1 else {}

    def test_face_where_the_dial_puts_it(self):
        wine = DisplayTest.launcher.wine
        width, height = self.size
        face = AnalogFace(width, height, self.scale)
        os.makedirs(SHOTS, exist_ok=True)
        shot = os.path.join(SHOTS, f"face{self.name}-{'wine' if wine else 'linux'}.png")
        if wine:
            run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE)
        else:
            run, started = running_from_pinned(self.display, self.scaled())
        self.addCleanup(run.stop)
        first_seen = []  # no frame comes before the first one the screen showed

        def shoot():
            """The screen, whether it held still, and the seconds its hands can show."""
            before = datetime.datetime.now()
            (width, height, rgb), steady = self.display.steady_screenshot(shot)
            after = datetime.datetime.now()
            if wine:
                first = before.replace(microsecond=0) - SECOND
                times = [first + s * SECOND for s in range(int((after - first) / SECOND) + 1)]
            else:
                times = since_pinned(started, time.monotonic())
            screen = Screen(width, height, rgb)
            # The latest: a second hand left from before would match its own second as well.
            shown = [moment for moment in times if hands_match(face, screen, moment)][-1:]
            if shown and not first_seen:
                first_seen.append(shown[0])
            return screen, steady, shown, times

        def check(taken):
            screen, steady, shown, times = taken
            outside = [(0, 0), (width - 1, height - 1), (width * 200 // 1920, height // 2),
                       (width * 1700 // 1920, height * 300 // 1080), (width - 1, 0),
                       (0, height - 1)]
            for point in outside:
                self.assertEqual(screen.pixel(*point), BLACK, f"background at {point}, see {shot}")
            self.assertTrue(shown, f"no hands for any of {times[0]} to {times[-1]}, see {shot}")
            hands = face.hand_points(shown[0].hour, shown[0].minute, shown[0].second,
                                     shares=[s / 20 for s in range(21)])
            crossed = {face.dot(i) for i in range(1, 61)
                       for points in hands for point in points
                       if abs(point[0] - face.dot(i)[0]) + abs(point[1] - face.dot(i)[1])
                       < 12 * self.scale}
            for i in range(1, 61):
                if face.dot(i) not in crossed:
                    self.assertTrue(screen.near(face.dot(i), GRAY, reach=0),
                                    f"dot {i}, see {shot}")
            self.assertEqual(screen.pixel(face.cx, face.cy), GRAY, "centre dot")
            # Two seconds on, the screen had second hands that must be gone now.
            self.assertGreaterEqual(shown[0], first_seen[0] + 2 * SECOND,
                                    f"the hands stayed at {first_seen[0]}, see {shot}")
            # Not a shot between two parts of a frame, with a second hand not yet cleared.
            self.assertTrue(steady, "no two grabs in a row showed the same")
            return hands

        taken = wait_for_picture(shoot, holds(check))
        hands = check(taken)

        # Where the second hand stood in the frames before, nothing of it is left.
        screen, _, shown, _ = taken
        shown_points = [point for points in hands for point in points]
        for back in (1, 2):
            earlier = shown[0] - back * SECOND
            for point in face.hand_points(earlier.hour, earlier.minute, earlier.second,
                                          shares=(0.5, 0.7, 0.9))[2]:
                if all(abs(point[0] - x) + abs(point[1] - y) > 8 * self.scale
                       for x, y in shown_points):
                    self.assertFalse(screen.near(point, RED, reach=0),
                                     f"second hand of {earlier} left at {point}, see {shot}")

    def test_changed_parts_add_up_to_the_whole_frame(self):
        if DisplayTest.launcher.wine:
            self.skipTest("the snapshot tool is a Linux program")
        # Through shared memory, and through the socket where the server shares none or is
        # reached over TCP.
        self.check_running_screen(self.display, "shared")
        with Display(*self.size, server_args=["-extension", "MIT-SHM"]) as display:
            self.check_running_screen(display, "socket")
        with Display(*self.size, server_args=["-listen", "tcp"]) as display:
            self.check_running_screen(display, "tcp", {"DISPLAY": "127.0.0.1" + display.name})

    def check_running_screen(self, display, name, env=None):
        shot = os.path.join(SHOTS, f"face{self.name}-linux-running-{name}.png")
        os.makedirs(SHOTS, exist_ok=True)
        width, height = self.size
        frames = Frames(DisplayTest.helpers[0], dict(LOCALE, **(env or {})),
                        ("--size", f"{width}x{height}", "--dpi", str(round(96 * self.scale))))
        run, started = running_from_pinned(display, dict(self.scaled(), **(env or {})))
        first_seen = []  # the first frame goes whole to the screen; the later ones in parts

        def shoot():
            _, _, screen = display.screenshot(shot)
            shown = frames.shown(screen, since_pinned(started, time.monotonic()))
            if shown and not first_seen:
                first_seen.append(shown)
            return shown

        try:
            shown = wait_for_picture(
                shoot, lambda shown: shown and shown >= first_seen[0] + 3 * SECOND)
        finally:
            run.stop()
        if not shown:
            self.fail(f"{name}: the screen is no whole frame of a second since {PINNED}, "
                      f"see {shot}")
        self.assertGreaterEqual(shown, first_seen[0] + 3 * SECOND,
                                f"{name}: the screen stayed at {first_seen[0]}, see {shot}")


class ScaledFaceTest(FaceTest):
    size = (2560, 1600)
    scale = 2
    name = "-scale-2"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if cls.launcher.wine:
            # The resolution that Windows' display settings call 200 %: where Wine 8 and
            # Wine 10 read it, which they do as the Wine server starts, so this one ends first.
            env = cls.launcher.env(cls.display)
            for key in (r"HKCU\Control Panel\Desktop", r"HKCC\Software\Fonts"):
                subprocess.run(["wine", "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD",
                                "/d", "192", "/f"], env=env, check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
            subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=120)


if __name__ == "__main__":
    wine = "--wine" in sys.argv
    run_tests(__doc__, helpers=0 if wine else 1)
