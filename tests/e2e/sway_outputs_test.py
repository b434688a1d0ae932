#!/usr/bin/env python3
"""End to end (Linux): the full-screen saver on sway with two outputs, each with the desktop's
colour, as a user of two monitors has them.

Every output is covered from the first frame: the clock on the first, black on the other
(a clock on each with --every-monitor), also where the user's window holds the other output
and has its focus. An output that comes or changes (scale, transform) while it runs is covered
anew; the clocks stay whole, frame after frame, pixel for pixel the snapshot's. The first key
and a pointer movement of more than 10 pixels over the other output end it.

usage: sway_outputs_test.py PROGRAM SNAPSHOT WL_POINTER X11_HOST
"""

import datetime
import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk_checks import output_problem  # noqa: E402
from frames import Frames  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from wayland import BACKGROUND, Pointer, Session, wait_for  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PROGRAM = SNAPSHOT = POINTER = HOST = None  # from the command line
FIRST, SECOND = "HEADLESS-1", "HEADLESS-2"
# The clock's output when one clock shows: Qt's primary screen, the output the compositor
# names first, which sway 1.7 and 1.10 choose differently.
PRIMARY = "the primary"


class SwayOutputsTest(unittest.TestCase):
    def session(self, **options):
        session = Session(outputs=2, **options)
        self.addCleanup(session.close)
        return session

    def start(self, session, *args):
        # The zone the snapshot's frames are drawn in.
        saver = session.popen([session.install(PROGRAM), "/s", *args],
                              env=dict(session.env, TZ="UTC"))

        def stop():
            if saver.poll() is None:
                saver.kill()
                saver.wait()
        self.addCleanup(stop)
        return saver

    def assert_outputs(self, session, clocks, name, cursor=False, timeout=30):
        """Waits until every output shows what it should (a clock on those named in clocks, or
        on exactly one where clocks is PRIMARY; black on the others; the desktop nowhere);
        fails with the problems seen last."""
        problems = {}

        def seen():
            problems.clear()
            shots = {}
            for output, (_, scale, _) in session.outputs().items():
                path = os.path.join(SHOTS, f"sway-{name}-{output}.png")
                shots[output] = (session.output_shot(output, path, cursor), scale, path)
            named = clocks
            if clocks == PRIMARY:
                named = {output for output, (shot, scale, _) in shots.items()
                         if output_problem(shot, BACKGROUND, True, scale) is None}
                if len(named) != 1:
                    problems["clocks"] = f"{len(named)} clocks, not one"
            for output, (shot, scale, path) in shots.items():
                problem = output_problem(shot, BACKGROUND, output in named, scale)
                if problem:
                    problems[output] = f"{problem}, see {path}"
            return not problems
        self.assertTrue(wait_for(seen, timeout), problems)

    def test_every_output_covered_where_a_window_has_the_focus(self):
        # The user's window fills the second output and has the focus there as the saver
        # starts: the cover goes over it, not beside it.
        for args, clocks in (((), PRIMARY), (("--every-monitor",), {FIRST, SECOND})):
            with self.subTest(args=args):
                session = self.session()
                session.run("swaymsg", "focus", "output", SECOND)
                # A white X11 window, which sway floats: above any window that merely tiles.
                window = session.popen([session.install(HOST), "600", "400", "0", "0"],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE)
                self.addCleanup(lambda: window.communicate(timeout=10))
                window_id = int(window.stdout.readline(), 16)
                self.assertTrue(wait_for(lambda: any(w[5] == window_id and w[1] >= session.width
                                                     for w in session.windows()), 20))
                saver = self.start(session, *args)
                self.assert_outputs(session, clocks, "focused-window" + "".join(args))
                self.assertIsNone(saver.poll())
                ended = wait_for(lambda: session.key("a") or saver.poll() is not None, 20, 0.5)
                self.assertTrue(ended, "a key did not end the run")
                self.assertEqual(saver.wait(), 0)

    def test_pointer_hidden_on_the_cover_and_a_move_there_ends(self):
        session = self.session()
        pointer = Pointer(session, POINTER)
        self.addCleanup(pointer.close)
        # The pointer's device spans both outputs.
        pointer._size = (2 * session.width, session.height)
        pointer.move_to(session.width + 300, 300)
        saver = self.start(session)
        self.assert_outputs(session, PRIMARY, "pointer", cursor=True)
        pointer.move_by(0, 1)  # the first movement, over the cover
        self.assertTrue(self.alive_after_frames(session, saver), "the first movement ended it")
        pointer.move_by(11, 0)
        try:
            self.assertEqual(saver.wait(10), 0)
        except subprocess.TimeoutExpired:
            self.fail("a move of 11 pixels over the cover did not end the run")

    def alive_after_frames(self, session, saver, count=2, timeout=10):
        """Whether the saver still runs once the clock has shown count new pictures (a frame
        a second): it has handled the input sent before."""
        for _ in range(count):
            seen = session.screenshot()
            wait_for(lambda: session.screenshot() != seen, timeout)
        return saver.poll() is None

    def test_an_output_that_comes_or_changes_is_covered_anew(self):
        # The second output comes while the saver runs, then changes its scale and turns.
        session = self.session(started=1)
        saver = self.start(session, "--every-monitor")
        self.assert_outputs(session, {FIRST}, "one-output")
        session.run("swaymsg", "create_output")
        self.assertTrue(wait_for(lambda: SECOND in session.outputs(), 20))
        self.assert_outputs(session, {FIRST, SECOND}, "output-added")
        for change in (("scale", "2"), ("transform", "90")):
            with self.subTest(change=change):
                session.run("swaymsg", "output", SECOND, *change)
                self.assert_outputs(session, {FIRST, SECOND}, "output-" + "-".join(change))
        self.assertIsNone(saver.poll())

    def test_every_clock_stays_whole(self):
        # Each output's picture, shot after shot, is the whole frame of some second near the
        # shot's: nothing of the face goes missing as the seconds are drawn in parts. Both
        # outputs at one scale: where scales differ, Qt 6.8 leaves the glyphs of every output
        # unhinted, and the snapshot's at 96 dpi are hinted.
        for scale in (1, 2):
            with self.subTest(scale=scale):
                self.check_whole_clocks(scale)

    def check_whole_clocks(self, scale):
        settings = "".join(f"output {name} scale {scale}\n" for name in (FIRST, SECOND))
        session = self.session(settings=settings)
        saver = self.start(session, "--every-monitor")
        env = {"LANG": session.env["LANG"], "TZ": "UTC"}
        options = ("--size", f"{session.width}x{session.height}", "--dpi", str(96 * scale))
        frames = Frames(SNAPSHOT, env, options)
        self.assert_outputs(session, {FIRST, SECOND}, f"whole-{scale}")
        deadline = time.monotonic() + 60  # a minute of seconds, each drawn in parts
        while time.monotonic() < deadline:
            for output in (FIRST, SECOND):
                path = os.path.join(SHOTS, f"sway-whole-{scale}-{output}.png")

                def near():
                    now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
                    return [now.replace(tzinfo=None) + datetime.timedelta(seconds=s)
                            for s in (0, -1, -2, 1)]

                def whole(shot):
                    return frames.shown(shot[2], near()) is not None
                # A shot can catch the compositor between two parts of one frame: looked at
                # again until a whole frame shows.
                shot = wait_for_picture(lambda: session.output_shot(output, path), whole, 10)
                self.assertTrue(whole(shot), f"{output} shows no whole frame, see {path}")
        self.assertIsNone(saver.poll())
        saver.kill()
        saver.wait()
        session.close()

if __name__ == "__main__":
    args, names = sys.argv[1:5], sys.argv[5:]  # then, optionally, the tests to run
    if len(args) != 4:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("sway", "swaymsg", "swaybg", "grim", "wtype", "convert",
                                 "identify") if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM, SNAPSHOT, POINTER, HOST = (os.path.abspath(arg) for arg in args)
    unittest.main(argv=[sys.argv[0], "-v", *names])
