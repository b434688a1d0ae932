#!/usr/bin/env python3
"""End to end: the full-screen saver shows the analog face where the dial puts it.

Linux: the clock pinned with faketime. Wine: the current time, the face checked against the
seconds around the screenshot.

Linux also: with the clock running, the screen after several frames (each sending only the
parts that changed) equals, pixel for pixel, a frame drawn whole by chronavia-snapshot.

usage: face_test.py [--wine] PROGRAM | face_test.py PROGRAM SNAPSHOT
"""

import datetime
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dial import AnalogFace, Screen  # noqa: E402
from launcher import DisplayTest, ProgramRun, run_tests  # noqa: E402
from frames import shown_moment  # noqa: E402
from x11 import Display  # noqa: E402

TITLE = "Chronavia Free"
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PINNED = datetime.datetime(2005, 3, 7, 10, 8, 30)
GRAY, GREEN, BLUE, RED, BLACK = (128, 128, 128), (0, 128, 0), (0, 0, 255), (255, 0, 0), (0, 0, 0)


class FaceTest(DisplayTest):
    size = (1920, 1080)

    @classmethod
    def window_manager(cls):
        return "openbox" if cls.launcher.wine else None

    def shoot(self):
        """Starts the saver, waits for its first frames and returns the screen with the times
        that the frame on it can show."""
        if DisplayTest.launcher.wine:
            start = {}
        else:
            # The wall clock frozen at the pinned time; Qt's timers run on the monotonic one.
            start = dict(wrapper=["faketime", "-f", PINNED.strftime("%Y-%m-%d %H:%M:%S")],
                         env={"FAKETIME_DONT_FAKE_MONOTONIC": "1", "TZ": "UTC",
                              "LANG": "de_DE.UTF-8", "LC_ALL": ""})
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE, **start)
        self.addCleanup(run.stop)
        time.sleep(1.5)
        before = datetime.datetime.now()
        os.makedirs(SHOTS, exist_ok=True)
        shot = os.path.join(SHOTS, f"face-{'wine' if DisplayTest.launcher.wine else 'linux'}.png")
        screen = Screen(*self.display.screenshot(shot))
        after = datetime.datetime.now()
        if DisplayTest.launcher.wine:
            first = before.replace(microsecond=0) - datetime.timedelta(seconds=1)
            times = [first + datetime.timedelta(seconds=s)
                     for s in range(int((after - first).total_seconds()) + 1)]
        else:
            times = [PINNED]
        return screen, times, shot

    def test_face_where_the_dial_puts_it(self):
        screen, times, shot = self.shoot()
        face = AnalogFace(1920, 1080)

        for point in [(0, 0), (1919, 1079), (200, 540), (1700, 300), (1919, 0), (0, 1079)]:
            self.assertEqual(screen.pixel(*point), BLACK, f"background at {point}, see {shot}")

        def hands_match(moment):
            hands = face.hand_points(moment.hour, moment.minute, moment.second)
            # A later hand covers an earlier one where they cross (at 10:00:00 the second hand
            # lies on the minute hand), so a later hand's colour counts as well.
            colours = ((GREEN, BLUE, RED), (BLUE, RED), (RED,))
            return all(any(screen.near(point, colour) for colour in allowed)
                       for points, allowed in zip(hands, colours) for point in points)

        shown = [moment for moment in times if hands_match(moment)]
        self.assertTrue(shown, f"no hands for any of {times}, see {shot}")

        hands = face.hand_points(shown[0].hour, shown[0].minute, shown[0].second,
                                 shares=[s / 20 for s in range(21)])
        crossed = {face.dot(i) for i in range(1, 61)
                   for points in hands for point in points
                   if abs(point[0] - face.dot(i)[0]) + abs(point[1] - face.dot(i)[1]) < 12}
        for i in range(1, 61):
            if face.dot(i) in crossed:
                continue
            self.assertTrue(screen.near(face.dot(i), GRAY, reach=0), f"dot {i}, see {shot}")
        self.assertEqual(screen.pixel(face.cx, face.cy), GRAY, "centre dot")

        # Where the second hand stood in the frames before, nothing of it is left.
        shown_points = [point for points in hands for point in points]
        for back in (1, 2):
            earlier = shown[0] - datetime.timedelta(seconds=back)
            for point in face.hand_points(earlier.hour, earlier.minute, earlier.second,
                                          shares=(0.5, 0.7, 0.9))[2]:
                if all(abs(point[0] - x) + abs(point[1] - y) > 8 for x, y in shown_points):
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
        env = dict(env or {}, FAKETIME_DONT_FAKE_MONOTONIC="1", TZ="UTC", LANG="de_DE.UTF-8",
                   LC_ALL="")
        # The clock runs from the pinned moment on.
        run = ProgramRun(DisplayTest.launcher, display, ["/s"], TITLE,
                         wrapper=["faketime", "-f", PINNED.strftime("@%Y-%m-%d %H:%M:%S")],
                         env=env)
        try:
            time.sleep(4.5)
            shot = os.path.join(SHOTS, f"face-linux-running-{name}.png")
            os.makedirs(SHOTS, exist_ok=True)
            later = [PINNED + datetime.timedelta(seconds=s) for s in range(12)]
            shown = shown_moment(display, DisplayTest.helpers[0], lambda: later, env, shot)
        finally:
            run.stop()
        if not shown:
            self.fail(f"the screen is no whole frame of the 12 s after {PINNED}, see {shot}")


if __name__ == "__main__":
    wine = "--wine" in sys.argv
    run_tests(__doc__, tools=[] if wine else ["faketime"], helpers=0 if wine else 1)
