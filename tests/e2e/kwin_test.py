#!/usr/bin/env python3
"""End to end (Linux): the full-screen saver on KWin (5.27 or 6), on its virtual backend with
two outputs, as a user of Plasma with two monitors has it.

The QPainter compositing that runs here takes no pictures: KWin's scripting tells where each
window is. Every output is covered by a full-screen window of the saver's, its frame the
output's and above every other window there, the clock's on the first (with --every-monitor
too), and stays so, also where the user's window on the other output had the focus; the first
key then ends the run with 0. A pointer movement of more than 10 pixels ends it, smaller ones
add up and do not, over the clock and over the cover alike. An output switched off while it
runs leaves no window of the saver behind, and ends nothing; one switched on is covered anew,
also after the clock's output went; the clock's window moved to the other output by KWin, as
KWin does when a window's output comes back, returns to the first.

usage: kwin_test.py PROGRAM
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kwin import Session, wait_for  # noqa: E402
from launcher import TITLE  # noqa: E402

PROGRAM = None  # from the command line
KEY_A = 30
# How long the outputs must stay covered once they are.
STAYS = 3


def coverage_problems(state, pid, clock_at):
    """What keeps the saver (process pid) from covering each output of KWin's state (see
    kwin.Session.state), [] if nothing: one full-screen window of the saver's on each output,
    its frame the output's, above every other window that reaches into the output; the clock's
    window (the program's title) on the output of frame clock_at (on any if None)."""
    problems = []
    windows, outputs = state["windows"], state["outputs"]
    ours = [w for w in windows if w["pid"] == pid]
    if len(ours) != len(outputs):
        problems.append(f"{len(ours)} windows of the saver for {len(outputs)} outputs")
    for index, output in enumerate(outputs):
        covers = [w for w in ours if w["frame"] == output and w["fullScreen"]]
        if not covers:
            problems.append(f"output {index} at {output} not covered")
            continue
        x, y, width, height = output
        there = [w for w in windows
                 if w["frame"][0] < x + width and x < w["frame"][0] + w["frame"][2]
                 and w["frame"][1] < y + height and y < w["frame"][1] + w["frame"][3]]
        top = max(there, key=lambda w: w["stacking"])
        if top["pid"] != pid:
            problems.append(f"{top['caption']!r} above the cover of output {index}")
    clocks = [w for w in ours if w["caption"] == TITLE]
    if len(clocks) != 1:
        problems.append(f"{len(clocks)} windows titled {TITLE!r}")
    elif not clocks[0]["fullScreen"] or clocks[0]["frame"] not in outputs:
        problems.append(f"the clock's window at {clocks[0]['frame']}, not full screen on one")
    elif clock_at is not None and clocks[0]["frame"] != clock_at:
        problems.append(f"the clock at {clocks[0]['frame']}, not at {clock_at}")
    return problems


class KWinTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session()
        cls.addClassCleanup(cls.session.close)
        cls.program = cls.session.install(PROGRAM)
        cls.first, cls.second = cls.session.state()["outputs"]

    def start(self, *args):
        """The saver, its Wayland requests and events written to the file self.wayland_log
        (libwayland's debug output)."""
        errors = tempfile.NamedTemporaryFile(mode="w+", errors="replace")
        self.addCleanup(errors.close)
        saver = self.session.popen([self.program, "/s", *args],
                                   env=dict(self.session.env, WAYLAND_DEBUG="client"),
                                   stdout=subprocess.DEVNULL, stderr=errors)

        def stop():
            if saver.poll() is None:
                saver.kill()
                saver.wait()
        self.addCleanup(stop)
        self.wayland_log = errors.name
        return saver

    def assert_covered(self, saver, clock_at, stays=0):
        """Waits until every output is covered (see coverage_problems), then checks that they
        stay so for stays seconds."""
        problems = []

        def covered():
            state = self.session.state()
            problems[:] = coverage_problems(state, saver.pid, clock_at) if state else ["?"]
            if problems:
                problems.append(f"KWin shows {state}")
            return not problems
        wait_for(lambda: covered() or saver.poll() is not None, 30)
        deadline = time.monotonic() + stays
        while not problems and time.monotonic() < deadline:
            covered()
        self.assertIsNone(saver.poll(), f"the saver ended; KWin shows {self.session.state()}")
        self.assertFalse(problems)

    def assert_ends_with_zero(self, saver, what):
        try:
            self.assertEqual(saver.wait(10), 0)
        except subprocess.TimeoutExpired:
            self.fail(f"{what} did not end the run")

    def user_window_on_the_second_output(self):
        """weston-simple-shm on the second output, with the focus."""
        window = self.session.popen(["weston-simple-shm"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)

        def stop():
            window.kill()
            window.wait()
        self.addCleanup(stop)
        placed = wait_for(lambda: self.session.evaluate("""\
var w = byCaption("simple-shm");
if (w) {
  sendToOutput(w, 1);
  activate(w);
  result = outputOf(w) == 1 && w.active;
}"""), 20)
        self.assertTrue(placed, f"no simple-shm on the second output: {self.session.state()}")

    def test_every_output_covered_and_a_key_ends_it(self):
        for args in ((), ("--every-monitor",)):
            for user_window in (False, True):
                with self.subTest(args=args, user_window=user_window):
                    try:
                        if user_window:
                            self.user_window_on_the_second_output()
                        saver = self.start(*args)
                        self.assert_covered(saver, self.first, STAYS)
                        self.session.desk.key(KEY_A)
                        self.assert_ends_with_zero(saver, "a key")
                    finally:
                        self.doCleanups()  # the user's window goes too

    def handled(self):
        """Whether the saver has handled the pointer's last event: two frames of the clock
        (commits, one a second) came after it, so its event loop went round since."""
        with open(self.wayland_log, errors="replace") as text:
            lines = text.read().splitlines()
        # libwayland 1.23 names an object wl_pointer#5 after its queue, {Default Queue}; 1.21
        # names it wl_pointer@5 after the time.
        events = [n for n, line in enumerate(lines)
                  if re.search(r"[\]}] wl_pointer[@#]\d+\.", line)]
        after = lines[events[-1]:] if events else []
        return sum(bool(re.search(r"-> wl_surface[@#]\d+\.commit\(\)", line))
                   for line in after) >= 2

    def test_pointer_small_moves_add_up_and_11_pixels_end(self):
        desk = self.session.desk
        # The pointer stands over the clock, or over the cover, as the saver starts.
        for place, (x, y, _, _) in (("the clock", self.first), ("the cover", self.second)):
            with self.subTest(over=place):
                try:
                    desk.move_to(x + 300, y + 300)
                    saver = self.start()
                    self.assert_covered(saver, self.first)
                    # Across only, so that x stays where the pointer was first seen, whether
                    # that was where it stood or after this first movement.
                    desk.move_by(0, 1)
                    for step in (3, 3, 4):  # small moves that add up to 10
                        desk.move_by(step, 0)
                    self.assertTrue(wait_for(lambda: self.handled() or saver.poll() is not None,
                                             10), "no frame after the moves")
                    self.assertIsNone(saver.poll(), "a movement within 10 pixels ended the run")
                    desk.move_by(1, 0)  # 11 from where it was first
                    self.assert_ends_with_zero(saver, "a movement of 11 pixels")
                finally:
                    self.doCleanups()

    def test_outputs_switched_off_and_on_or_the_clock_moved_covered_anew(self):
        # A session of its own: the order of the outputs changes, and with it Qt's primary
        # screen for the next program.
        self.session = Session()
        self.addCleanup(self.session.close)
        saver = self.start()
        self.assert_covered(saver, self.first)
        desk = self.session.desk

        def switch(output, on):
            return lambda: desk.enable(output, on)

        def move_the_clock():
            # As KWin does itself to a window whose output comes back.
            return self.session.evaluate(f"""\
var w = byCaption("{TITLE}");
sendToOutput(w, 1);
result = outputOf(w) == 1;""")
        # (step, outputs after it, where the clock is then; None: on either output). Once the
        # first output has gone, the second is Qt's primary screen, and may stay so.
        for name, step, outputs, clock_at in (
                ("Virtual-1 off", switch("Virtual-1", False), 1, self.first),
                ("Virtual-1 on", switch("Virtual-1", True), 2, self.first),
                ("the clock moved to Virtual-1", move_the_clock, 2, self.first),
                ("Virtual-0 off", switch("Virtual-0", False), 1, None),
                ("Virtual-0 on", switch("Virtual-0", True), 2, None)):
            with self.subTest(name):
                self.assertTrue(step(), f"KWin did not do it: {self.session.state()}")
                self.assertTrue(wait_for(lambda: len(
                    (self.session.state() or {}).get("outputs", ())) == outputs, 20))
                self.assert_covered(saver, clock_at)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) < 1:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("kwin_wayland", "dbus-daemon", "gdbus", "python3",
                                 "weston-simple-shm") if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM = os.path.abspath(args[0])
    unittest.main(argv=[sys.argv[0], "-v", *args[1:]])
