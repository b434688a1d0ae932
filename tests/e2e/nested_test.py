#!/usr/bin/env python3
"""End to end (Linux): the full-screen saver in compositors nested in a headless sway, each
output of theirs a window of the outer sway: Weston's desktop and kiosk shells and KWin with
two outputs, cage with one and two.

Every output is covered: the clock on the first, black on the other (a clock on each with
--every-monitor), nothing of the nested desktop anywhere; the pointer is hidden; the first key
and a pointer movement of more than 10 pixels end the run with 0. Where the nested compositor
lets an output go (Weston the second, cage any) the rest stays covered and the saver runs on.
cage spans its one application, the saver here, over every output: the clock shows over all of
them, nothing above it.

Weston's kiosk shell puts each new window of a client with an app id (Qt gives every window
one) on the output that has the focus, whichever output the window asks to fill: the clock
shows there, above the covers, and the other output is the shell's.

usage: nested_test.py PROGRAM WL_POINTER
"""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk_checks import BLACK, GRAY, output_problem  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from nested import Cage, KWin, Weston  # noqa: E402
from shot_colours import only, shows  # noqa: E402
from wayland import BACKGROUND, wait_for  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PROGRAM = POINTER = None  # from the command line
WHITE = (255, 255, 255)
# The desks with two outputs, and the outputs of each that the saver covers.
DESKS = {
    "weston": (lambda: Weston("desktop-shell.so"), (0, 1)),
    "weston-kiosk": (lambda: Weston("kiosk-shell.so"), (0,)),
    "kwin": (KWin, (0, 1)),
}


class NestedTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(SHOTS, exist_ok=True)

    def desk(self, name):
        desk = DESKS[name][0]()
        self.addCleanup(desk.close)
        return desk

    def start(self, desk, *args):
        saver = desk.popen([desk.install(PROGRAM), "/s", *args])

        def stop():
            if saver.poll() is None:
                saver.kill()
                saver.wait()
        self.addCleanup(stop)
        return saver

    def cage(self, outputs):
        desk = Cage(outputs)
        self.addCleanup(desk.close)
        return desk

    def assert_outputs(self, desk, outputs, clocks, name, cursor=False, timeout=30):
        """Waits until each of the outputs shows what it should (a clock on those in clocks,
        black on the others, the nested desktop nowhere); fails with the problems seen last."""
        problems = {}

        def seen():
            problems.clear()
            for n in outputs:
                path = os.path.join(SHOTS, f"nested-{name}-{n}.png")
                shot = desk.output_shot(n, path, cursor)
                problem = output_problem(shot, desk.background, n in clocks)
                if problem:
                    problems[n] = f"{problem}, see {path}"
            return not problems
        self.assertTrue(wait_for(seen, timeout), problems)

    def assert_clock_over_all(self, desk, name):
        """cage: the clock laid out over all outputs together, and nothing else."""
        path = os.path.join(SHOTS, f"nested-{name}.png")
        shot = wait_for_picture(lambda: desk.layout_shot(path),
                                lambda s: not output_problem(s, BACKGROUND, True))
        self.assertIsNone(output_problem(shot, BACKGROUND, True), f"see {path}")

    def assert_a_key_ends(self, desk, saver):
        self.assertIsNone(saver.poll())
        # Each wtype brings a keyboard device of its own to the outer seat: pressed again until
        # the run ends, whenever the nested compositor passes the first key on.
        ended = wait_for(lambda: desk.key("a") or saver.poll() is not None, 20, 0.5)
        self.assertTrue(ended, "a key did not end the run")
        self.assertEqual(saver.wait(10), 0)

    def test_every_output_covered_and_a_key_ends(self):
        # KWin's outputs follow the size of their windows: one that changes is covered anew.
        for name, args in (("weston", ()), ("weston", ("--every-monitor",)),
                           ("weston-kiosk", ()), ("kwin", ()), ("kwin", ("--every-monitor",))):
            with self.subTest(desk=name, args=args):
                desk = self.desk(name)
                saver = self.start(desk, *args)
                outputs = DESKS[name][1]
                clocks = outputs if args else (0,)
                self.assert_outputs(desk, outputs, clocks, name + "".join(args))
                if name == "kwin":
                    desk.resize_output(1, 800, 600)
                    self.assertTrue(wait_for(lambda: desk.rects()[1][2:] == (800, 600), 10))
                    self.assert_outputs(desk, outputs, clocks, f"{name}-changed" + "".join(args))
                self.assert_a_key_ends(desk, saver)
                desk.close()

    def test_cage_shows_the_clock_over_every_output_and_a_key_ends(self):
        # Also once an output has changed its size: the covers under the clock stay there.
        for outputs in (1, 2):
            with self.subTest(outputs=outputs):
                desk = self.cage(outputs)
                saver = desk.start(PROGRAM, "/s")
                self.assert_clock_over_all(desk, f"cage-{outputs}")
                if outputs == 2:
                    desk.resize_output(1, 800, 640)
                    self.assertTrue(wait_for(lambda: desk.rects()[1][2:] == (800, 640), 10))
                    self.assert_clock_over_all(desk, "cage-changed")
                self.assert_a_key_ends(desk, saver)
                desk.close()

    def test_pointer_hidden_and_a_move_of_11_pixels_ends(self):
        # Over the other output's cover where the saver has one there, near the top right-hand
        # corner. The kiosk shell puts the windows on the output under the pointer, and shows
        # no pointer on its desktop; cage tells a window under the pointer of it only as the
        # pointer moves.
        for name, output in (("weston", 1), ("weston-kiosk", 0), ("kwin", 1), ("cage-1", 0),
                             ("cage-2", 1)):
            with self.subTest(desk=name):
                cage = name.startswith("cage")
                desk = self.cage(int(name[-1])) if cage else self.desk(name)
                pointer = desk.pointer(POINTER)
                self.addCleanup(pointer.close)
                x, y, width, _ = desk.rects()[output]
                # A nested compositor learns where the pointer is from a movement in its window.
                pointer.move_to(x + width - 40, y + 19)
                pointer.move_by(0, 1)
                corner = (width - 60, 0, 60, 60)
                if name != "weston-kiosk":
                    # The pointer shows on the nested desktop, and must not on the saver.
                    self.assertTrue(wait_for(lambda: shows(
                        desk.output_shot(output, cursor=True), WHITE, *corner), 10),
                        "no pointer on the nested desktop")
                if cage:
                    saver = desk.start(PROGRAM, "/s")
                    self.assert_clock_over_all(desk, f"pointer-{name}")
                else:
                    saver = self.start(desk)
                    self.assert_outputs(desk, DESKS[name][1], (0,), f"pointer-{name}")
                # The first movement gives the place that later ones are measured from.
                pointer.move_by(0, 1)
                path = os.path.join(SHOTS, f"nested-pointer-{name}-{output}.png")
                shot = wait_for_picture(lambda: desk.output_shot(output, path, cursor=True),
                                        lambda s: s[2] and only(s, BLACK, *corner))
                self.assertTrue(shot[2] and only(shot, BLACK, *corner),
                                f"the pointer shows, see {path}")
                self.assertTrue(self.alive_after_frames(desk, saver),
                                "the first movement ended the run")
                pointer.move_by(-11, 0)
                try:
                    self.assertEqual(saver.wait(10), 0)
                except subprocess.TimeoutExpired:
                    self.fail("a movement of 11 pixels did not end the run")
                pointer.close()
                desk.close()

    def alive_after_frames(self, desk, saver, count=2, timeout=10):
        """Whether the saver still runs once the clock on the first output has shown count new
        pictures (a frame a second): it has handled the input sent before."""
        for _ in range(count):
            seen = desk.output_shot(0)
            wait_for(lambda: desk.output_shot(0) != seen, timeout)
        return saver.poll() is None

    def test_the_rest_stays_covered_when_an_output_goes(self):
        # Weston 10 lets its second output go (closing the first ends it with a crash of its
        # own); KWin ends as either goes. cage keeps its application at the size of all the
        # outputs there were: of the clock, the part on the output left shows.
        for name, gone in (("weston", 1), ("cage", 0), ("cage", 1)):
            with self.subTest(desk=name, gone=gone):
                if name == "cage":
                    desk = self.cage(2)
                    saver = desk.start(PROGRAM, "/s")
                    self.assert_clock_over_all(desk, f"cage-before-{gone}")
                else:
                    desk = self.desk(name)
                    saver = self.start(desk)
                    self.assert_outputs(desk, (0, 1), (0,), f"{name}-before-{gone}")
                desk.close_output(gone)
                self.assertTrue(wait_for(lambda: gone not in desk.rects(), 10))
                if name == "cage":
                    path = os.path.join(SHOTS, f"nested-cage-without-{gone}.png")
                    self.assertTrue(wait_for(lambda: shows(desk.layout_shot(path), GRAY), 10),
                                    f"no clock, see {path}")
                else:
                    self.assert_outputs(desk, (0,), (0,), f"{name}-without-{gone}")
                self.assertTrue(desk.running(), f"the compositor ended: {desk.said()}")
                self.assert_a_key_ends(desk, saver)
                desk.close()


if __name__ == "__main__":
    args, names = sys.argv[1:3], sys.argv[3:]  # then, optionally, the tests to run
    if len(args) != 2:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("sway", "swaymsg", "swaybg", "grim", "wtype", "convert",
                                 "weston", "kwin_wayland", "dbus-run-session", "cage")
               if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM, POINTER = (os.path.abspath(arg) for arg in args)
    unittest.main(argv=[sys.argv[0], "-v", *names])
