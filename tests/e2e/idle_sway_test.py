#!/usr/bin/env python3
"""End to end (Linux): chronavia-idle on sway's headless backend, which counts the idle time
itself: through ext-idle-notify-v1 where it offers that (sway 1.8 and later), else through
KDE's idle protocol (sway 1.7). Keys come from wtype.

The clock comes after the idle time of no input, not while keys come, goes on a key and comes
again after the next idle time; a client's idle inhibitor on a visible window holds it back
until the client is gone, and so does an org.freedesktop.ScreenSaver inhibition on the session
bus, whose end counts the idle time afresh. SIGTERM ends chronavia-idle with 0 and the clock
with it; so does the compositor's end.

usage: idle_sway_test.py CHRONAVIA-IDLE WL_IDLE_INHIBITOR (chronavia beside chronavia-idle)
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from idle_run import IdleRun, command_line, wait_for  # noqa: E402
from idle_x11_test import CLIENT_PYTHON, INHIBITOR as SCREENSAVER_INHIBITOR  # noqa: E402
import idle_protocols  # noqa: E402
from desk_checks import output_problem  # noqa: E402
from wayland import BACKGROUND, Session  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PROGRAM = INHIBITOR = None  # from the command line
OUTPUT = "HEADLESS-1"
IDLE = 3  # seconds: --after
# The idle time while a client on the session bus inhibits: long enough for the client to
# start within it.
HELD_IDLE = 5
# How long past its time the clock may take to show on a busy machine.
LATE = 20
# A start measured from the last input can look this much early: that input went out before
# the test took the time.
EARLY = 0.5


class IdleSwayTest(unittest.TestCase):
    def setUp(self):
        self.session = Session()
        self.addCleanup(self.session.close)
        self.program = self.session.install(PROGRAM)
        # The saver that chronavia-idle starts beside itself.
        self.session.install(os.path.join(os.path.dirname(PROGRAM), "chronavia"))

    def start(self, env=None, idle=IDLE):
        run = IdleRun(self.program, ("--after", f"{idle}s"), env or self.session.env,
                      self.session.popen)
        self.addCleanup(run.stop)
        return run

    def key(self):
        self.session.key("a")
        self.last_key = time.monotonic()

    def clock_window(self, clock):
        """Whether sway shows a full-screen window of the clock's process."""
        def found(node):
            if node.get("pid") == clock and node.get("fullscreen_mode"):
                return True
            return any(found(child)
                       for child in node.get("nodes", []) + node.get("floating_nodes", []))
        tree = self.session.run("swaymsg", "-t", "get_tree").stdout
        return found(json.loads(tree)) if tree else False

    def assert_clock_after_idle_time(self, run, since, idle=IDLE):
        """The clock shows, not before idle seconds after since, with its full-screen window."""
        clock = run.wait_for_clock(idle + LATE)
        self.assertIsNotNone(clock, "no clock after the idle time; " + run.report())
        self.assertGreaterEqual(time.monotonic() - since, idle - EARLY, "the clock came early")
        self.assertTrue(wait_for(lambda: self.clock_window(clock), 30),
                        "the clock's window did not show full screen")
        return clock

    def test_clock_after_the_idle_time_gone_on_a_key_and_again(self):
        # libwayland's log of chronavia-idle's requests tells the protocol it used.
        run = self.start(dict(self.session.env, WAYLAND_DEBUG="client"))
        # Input each second for twice the idle time: no clock.
        self.assertTrue(run.no_clock_for(2 * IDLE, during=self.key), "a clock while keys came")
        self.assertIsNone(run.process.poll(), run.report())
        clock = self.assert_clock_after_idle_time(run, self.last_key)
        self.assertEqual(command_line(clock)[1:], ["/s"])
        os.makedirs(SHOTS, exist_ok=True)
        path = os.path.join(SHOTS, "idle-sway-clock.png")
        problem = []

        def shown():
            problem[:] = [output_problem(self.session.output_shot(OUTPUT, path), BACKGROUND,
                                         True)]
            return problem[0] is None
        self.assertTrue(wait_for(shown, 20), f"{problem[0]}, see {path}")
        protocol = idle_protocols.offered(os.path.join(self.session.runtime, "wayland-1"))
        self.assertEqual(idle_protocols.asked(run.errors(), IDLE), {protocol})
        print(f"\n  the idle time through {protocol}; the clock: {path}", file=sys.stderr)
        self.key()
        keyed = self.last_key
        self.assertTrue(run.wait_for_no_clock(LATE), "a key did not end the clock")
        self.assertTrue(wait_for(lambda: not self.clock_window(clock), 10),
                        "the clock's window stayed")
        self.assert_clock_after_idle_time(run, keyed)
        self.assertIsNone(run.process.poll(), run.report())

    def test_an_idle_inhibitor_holds_the_clock_back_until_its_client_is_gone(self):
        player = self.session.popen([self.session.install(INHIBITOR)], stdout=subprocess.PIPE,
                                    text=True)
        self.addCleanup(self.end_process, player)
        self.assertEqual(player.stdout.readline().strip(), "inhibiting")
        run = self.start()
        self.assertTrue(run.no_clock_for(3 * IDLE), "a clock while an inhibitor was held")
        self.assertIsNone(run.process.poll(), run.report())
        self.end_process(player)
        gone = time.monotonic()
        self.assert_clock_after_idle_time(run, gone)

    def session_bus(self):
        """The session's environment with a session bus of its own."""
        bus = self.session.popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                 stdout=subprocess.PIPE, text=True)

        def end_bus():
            bus.terminate()
            bus.wait()
            bus.stdout.close()
        self.addCleanup(end_bus)
        return dict(self.session.env, DBUS_SESSION_BUS_ADDRESS=bus.stdout.readline().strip())

    def test_a_screensaver_inhibition_holds_the_clock_back_and_its_end_counts_afresh(self):
        # The compositor's idle time passes while the inhibition is held: its end counts the
        # idle time anew, from a new notification.
        env = self.session_bus()
        run = self.start(env, HELD_IDLE)
        self.assertTrue(wait_for(lambda: "'org.freedesktop.ScreenSaver'" in self.session.popen(
            ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
             "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.ListNames"], env=env,
            stdout=subprocess.PIPE, text=True).communicate()[0], 20), run.report())
        self.key()
        player = self.session.popen([CLIENT_PYTHON, "-c", SCREENSAVER_INHIBITOR], env=env,
                                    stdout=subprocess.PIPE, text=True)
        self.addCleanup(self.end_process, player)
        self.assertTrue(player.stdout.readline().strip().isdigit(), "no inhibition")
        self.assertLess(time.monotonic() - self.last_key, HELD_IDLE - EARLY,
                        "the inhibition came after the idle time")
        self.assertTrue(run.no_clock_for(2 * HELD_IDLE), "a clock while an inhibition was held")
        self.end_process(player)
        gone = time.monotonic()
        self.assert_clock_after_idle_time(run, gone, HELD_IDLE)

    @staticmethod
    def end_process(process):
        if process.poll() is None:
            process.kill()
        process.wait()
        process.stdout.close()

    def test_sigterm_ends_it_with_0_and_the_clock_with_it(self):
        run = self.start()
        clock = self.assert_clock_after_idle_time(run, time.monotonic())
        run.process.send_signal(signal.SIGTERM)
        self.assertEqual(run.exit_code_within(20), 0, run.report())
        self.assertTrue(wait_for(lambda: not os.path.exists(f"/proc/{clock}"), 10),
                        "the clock outlived chronavia-idle")
        self.assertTrue(wait_for(lambda: not self.clock_window(clock), 10),
                        "the clock's window stayed")
        self.assertEqual(run.errors(), "")

    def test_the_compositor_gone_ends_it_with_0_and_the_clock_with_it(self):
        run = self.start()
        clock = self.assert_clock_after_idle_time(run, time.monotonic())
        self.session.close()
        self.assertEqual(run.exit_code_within(20), 0, run.report())
        self.assertTrue(wait_for(lambda: not os.path.exists(f"/proc/{clock}"), 10),
                        "the clock outlived chronavia-idle")

if __name__ == "__main__":
    args, names = sys.argv[1:3], sys.argv[3:]  # then, optionally, the tests to run
    if len(args) != 2:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("sway", "swaymsg", "swaybg", "grim", "wtype", "convert")
               if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM, INHIBITOR = (os.path.abspath(arg) for arg in args)
    unittest.main(argv=[sys.argv[0], "-v", *names])
