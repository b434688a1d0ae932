#!/usr/bin/env python3
"""End to end: the Linux program's display options on the running saver, checked where the dial
puts things; a bad value refused; every argument of the XScreenSaver description accepted; a
clock on every monitor.

usage: options_test.py PROGRAM SNAPSHOT X11_HOST XML
"""

import datetime
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from dial import AnalogFace, Screen, dial_point  # noqa: E402
from frames import Frames, frame_rgb  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, run_tests, wait_for_picture  # noqa: E402
from monitors import PRIMARY as PRIMARY_MONITOR  # noqa: E402
from monitors import SECOND as SECOND_MONITOR  # noqa: E402
from monitors import TwoMonitors  # noqa: E402
from x11 import HostWindow  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PINNED = datetime.datetime(2005, 3, 7, 10, 8, 30)
LOCALE = {"TZ": "UTC", "LANG": "de_DE.UTF-8", "LC_ALL": ""}
GRAY, RED = (128, 128, 128), (255, 0, 0)
SECOND = datetime.timedelta(seconds=1)


def burn_in_shift(moment, height):
    """Where the guard puts the face in that minute: one pixel on each axis a minute, round a
    diamond whose corners lie max(1, height / 100) pixels from its place, counted in local
    minutes since 1970."""
    reach = max(1, height // 100)
    minutes = ((moment.date() - datetime.date(1970, 1, 1)).days * 1440 + moment.hour * 60
               + moment.minute)
    side, along = divmod(minutes % (4 * reach), reach)
    return [(along, along - reach), (reach - along, along), (-along, reach - along),
            (along - reach, -along)][side]


def scaled(length, percent):
    """A length of the full-size face at that size: to the nearest pixel, a half to even."""
    quotient, rest = divmod(length * percent, 100)
    return quotient + (rest > 50 or (rest == 50 and quotient % 2 == 1))


def gray_in(screen, left, top, right, bottom):
    return any(screen.pixel(x, y) == GRAY for y in range(top, bottom) for x in range(left, right))


class OptionsTest(DisplayTest):
    def run_saver(self, *options, display=None, start=PINNED):
        """The saver with these options, its clock running from the start moment; the run and
        the moments its screen can show, as a function."""
        started = time.monotonic()
        run = ProgramRun(DisplayTest.launcher, display or self.display, ["/s", *options], TITLE,
                         env=dict(LOCALE, **fake_time.running_from(start)))
        return run, lambda: [start + s * SECOND
                             for s in range(int(time.monotonic() - started) + 2)]

    def shot(self, name, display=None):
        os.makedirs(SHOTS, exist_ok=True)
        path = os.path.join(SHOTS, f"options-{name}.png")
        return Screen(*(display or self.display).screenshot(path)), path

    def test_each_option_where_the_dial_puts_it(self):
        width, height = self.size
        face = AnalogFace(width, height)
        numbers = [dial_point(face.diameter + 50, face.cx, face.cy, 5 * n) for n in range(1, 13)]
        # 50 %: the whole face half its size, about the same centre.
        half = scaled(face.diameter, 50)
        small = [dial_point(half, face.cx, face.cy, i) for i in range(5, 61, 5)]
        big = [face.dot(i) for i in range(5, 61, 5)]
        above_and_below = [face.dot(i) for i in (55, 60, 5, 25, 30, 35)]  # not behind the time

        def weekday(screen):
            return gray_in(screen, face.cx - 40, face.cy // 2 - 6, face.cx + 40, face.cy // 2 + 6)

        def no_red(screen):
            return all(screen.pixel(x, y) != RED for y in range(height) for x in range(width))

        cases = [
            # name, options, what the screen must show
            ("defaults", [], lambda s: not s.missing(numbers, GRAY, reach=5) and weekday(s)
             and not no_red(s) and not s.missing(big, GRAY)),
            ("no-second-hand", ["--no-second-hand"],
             lambda s: no_red(s) and not s.missing(big, GRAY) and weekday(s)),
            ("no-numbers", ["--no-numbers"],
             lambda s: len(s.missing(numbers, GRAY, reach=5)) == 12 and weekday(s)
             and not s.missing(big, GRAY)),
            ("no-date", ["--no-date"],
             lambda s: not weekday(s) and not s.missing(numbers, GRAY, reach=5)),
            ("size", ["--size", "50"],
             lambda s: not s.missing(small, GRAY) and len(s.missing(big, GRAY)) == 12),
            ("digital", ["--face", "digital"],
             lambda s: len(s.missing(above_and_below, GRAY)) == len(above_and_below)
             and gray_in(s, face.cx - 200, face.cy - 30, face.cx + 200, face.cy + 30)),
        ]
        for name, options, shows in cases:
            with self.subTest(name):
                run, _ = self.run_saver(*options)
                try:
                    shot = wait_for_picture(lambda: self.shot(name), lambda s: shows(s[0]))
                finally:
                    run.stop()
                self.assertTrue(shows(shot[0]), f"{options}: see {shot[1]}")

    def test_burn_in_guard_moves_the_whole_face(self):
        """Before and after a minute changes, the screen is the frame the snapshot tool draws
        with the guard, and its date line and centre are those of the unmoved frame, moved by
        the minute's shift. (The hands are shorter with the guard, and about the minute's turn
        the second hand crosses the weekday.)"""
        width, height = self.size
        cx, cy = width // 2, height // 2
        size = ["--size", f"{width}x{height}"]
        moved = Frames(DisplayTest.helpers[0], LOCALE, size + ["--shift"])
        start = PINNED.replace(second=20)  # time to catch a frame before the turn, when slow
        run, moments = self.run_saver("--shift", start=start)
        seen = {}  # minute: (moment, screen)
        try:
            def shoot():
                screen, path = self.shot("shift")
                shown = moved.shown(screen.rgb, moments())
                if shown:
                    seen.setdefault(shown.minute, (shown, screen))
                return seen

            wait_for_picture(shoot, lambda seen: len(seen) == 2, timeout=90)
        finally:
            run.stop()
        self.assertEqual(len(seen), 2, f"frames of the guard's seen: {sorted(seen)}")
        shifts = set()
        for moment, screen in seen.values():
            dx, dy = burn_in_shift(moment, height)
            shifts.add((dx, dy))
            unmoved = Screen(width, height, frame_rgb(DisplayTest.helpers[0], moment, LOCALE,
                                                      size))
            date_line = 3 * cy // 2
            for left, top, right, bottom in ((cx - 100, date_line - 10, cx + 100, date_line + 14),
                                             (cx - 2, cy - 2, cx + 3, cy + 3)):
                wrong = [(x, y) for y in range(top, bottom) for x in range(left, right)
                         if screen.pixel(x + dx, y + dy) != unmoved.pixel(x, y)]
                self.assertEqual(wrong[:5], [], f"{moment}: not moved by {(dx, dy)}")
        self.assertEqual(len(shifts), 2, "the face did not move with the minute")

    def test_sweeping_second_hand_stands_between_seconds(self):
        face = AnalogFace(*self.size)

        def tip(screen, moment):
            """Whether the second hand's tip is red at that moment of the pinned clock."""
            value = moment.second + moment.microsecond / 1e6
            x, y = dial_point(face.hand_diameters[2] * 0.9, face.cx, face.cy, value)
            return screen.near((x, y), RED)

        for options, between in (([], False), (["--sweep"], True)):
            with self.subTest(options=options):
                run, moments = self.run_saver(*options)
                try:
                    def shoot():
                        screen, path = self.shot("sweep")
                        whole = any(tip(screen, moment) for moment in moments())
                        half = any(tip(screen, moment + SECOND / 2) for moment in moments())
                        return screen, path, whole, half

                    # With the sweep the hand passes the half seconds; without, it stays on
                    # the whole ones.
                    shot = wait_for_picture(shoot, lambda s: s[3] and not s[2] if between
                                            else s[2] and not s[3])
                finally:
                    run.stop()
                self.assertEqual((shot[2], shot[3]), (not between, between), f"see {shot[1]}")

    def test_bad_value_refused_with_one_line(self):
        for options in (["--size", "29"], ["--size", "abc"], ["--face", "round"], ["--face"]):
            with self.subTest(options=options):
                done = subprocess.run([DisplayTest.launcher.program, "/s", *options],
                                      env=self.display.env, capture_output=True, text=True,
                                      timeout=30)
                self.assertEqual(done.returncode, 2)
                lines = done.stderr.splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertIn(options[0], lines[0])
                self.assertFalse(self.display.visible_windows(TITLE))

    def test_every_argument_of_the_description_accepted(self):
        root = ElementTree.parse(XML).getroot()
        arguments = [element.get("arg") for element in root.iter("command")]
        for element in root.iter():
            for attribute in ("arg-set", "arg-unset"):
                if element.get(attribute):
                    arguments.append(element.get(attribute))
            if element.tag == "number":
                arguments += [element.get("arg").replace("%", element.get(value))
                              for value in ("low", "high", "default")]
        self.assertGreater(len(arguments), 5)
        for argument in arguments:
            with self.subTest(argument):
                run = ProgramRun(DisplayTest.launcher, self.display,
                                 ["--root", *argument.split()], TITLE)
                run.stop()

    def test_size_by_the_window_it_draws_into(self):
        """The hack in a host's window smaller than the screen, as XScreenSaver's settings
        preview and MATE's give one: the window holds the snapshot's frame of its size at that
        size, pixel for pixel, at a moment of the pinned clock."""
        for width, height, percent in ((696, 390, 50), (696, 390, 30), (480, 300, 30)):
            with self.subTest(f"{width} x {height} at {percent} %"):
                host = HostWindow(self.display, DisplayTest.helpers[1], width, height, 40, 30)
                self.addCleanup(host.close)
                frames = Frames(DisplayTest.helpers[0], LOCALE,
                                ["--size", f"{width}x{height}", "--size", str(percent)])
                started = time.monotonic()
                hack = DisplayTest.launcher.start(
                    self.display, "--root", "--size", str(percent),
                    env=dict(LOCALE, XSCREENSAVER_WINDOW=str(host.id),
                             **fake_time.running_from(PINNED)))
                try:
                    def shown():
                        moments = [PINNED + s * SECOND
                                   for s in range(int(time.monotonic() - started) + 2)]
                        return frames.shown(self.display.window_rgb(host.id), moments)

                    moment = self.display.wait_for(shown, 30, interval=0.1)
                    path = os.path.join(SHOTS, f"options-hack-{width}x{height}-{percent}.png")
                    self.display.screenshot(path)
                    self.assertIsNone(hack.poll(), "the hack ended by itself")
                finally:
                    hack.kill()
                    hack.wait()
                    host.close()
                self.assertIsNotNone(moment, f"not the {percent} % face of the window, "
                                             f"see {path}")

    def test_a_clock_on_every_monitor(self):
        """Each monitor's clock sized for its own monitor, at full size and at half."""
        with TwoMonitors() as display:
            for percent in (100, 50):
                with self.subTest(percent=percent):
                    run, _ = self.run_saver("--every-monitor", "--size", str(percent),
                                            display=display)
                    dots = []  # (point on the display, monitor)
                    for left, top, width, height in (PRIMARY_MONITOR, SECOND_MONITOR):
                        face = AnalogFace(width, height)
                        diameter = scaled(face.diameter, percent)
                        dots += [(left + x, top + y) for x, y in
                                 (dial_point(diameter, face.cx, face.cy, i)
                                  for i in range(5, 61, 5))]
                    try:
                        shot = wait_for_picture(
                            lambda: self.shot(f"every-monitor-{percent}", display),
                            lambda s: not s[0].missing(dots, GRAY))
                    finally:
                        run.stop()
                    self.assertEqual(shot[0].missing(dots, GRAY), [],
                                     f"a clock not of its monitor's size, see {shot[1]}")


if __name__ == "__main__":
    XML = sys.argv.pop()
    run_tests(__doc__, tools=("Xorg", "xrandr"), helpers=2)
