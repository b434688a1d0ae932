#!/usr/bin/env python3
"""End to end (Linux): the program under what a host, a user or the machine throws at it.

Every mode ends with 0 on SIGTERM and SIGINT; every mode ends, without a hang or a core dump,
when its X server goes away; the full-screen window survives being resized, down to 1 x 1;
the preview and the hack run in 1 x 1 windows; a preview whose host dies during start-up ends
with 0 within about a second.

usage: faults_test.py PROGRAM X11_HOST
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402
from x11 import Display, HostWindow  # noqa: E402



class FaultsTest(DisplayTest):
    def host(self, display, width=152, height=112):
        host = HostWindow(display, DisplayTest.helpers[0], width, height, 10, 10)
        self.addCleanup(host.close)
        return host

    def start(self, display, *args):
        process = DisplayTest.launcher.start(display, *args)
        self.addCleanup(lambda: process.poll() is None and (process.kill(), process.wait()))
        return process

    def modes(self, display):
        """Each mode's arguments, a host window made for those that need one."""
        return [("full screen", ["/s"]), ("dialog", ["/c"]),
                ("preview", ["/p", str(self.host(display).id)]),
                ("hack", ["--window-id", hex(self.host(display, 320, 240).id)])]

    def ends_within(self, process, seconds):
        try:
            return process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.fail(f"still running {seconds} s later")

    def test_sigterm_and_sigint_end_every_mode_with_zero(self):
        for name, args in self.modes(self.display):
            for number in (signal.SIGTERM, signal.SIGINT):
                with self.subTest(mode=name, signal=number.name):
                    process = self.start(self.display, *args)
                    time.sleep(1.0)
                    self.assertIsNone(process.poll(), "ended by itself")
                    process.send_signal(number)
                    self.assertEqual(self.ends_within(process, 3), 0)

    def test_lost_x_server_ends_every_mode_without_hang_or_core(self):
        for name, args in [("full screen", ["/s"]), ("dialog", ["/c"]), ("preview", None),
                           ("hack", None)]:
            with self.subTest(mode=name), Display(640, 480) as display:
                if args is None:
                    args = dict(self.modes(display))[name]
                process = self.start(display, *args)
                time.sleep(1.0)
                self.assertIsNone(process.poll(), "ended by itself")
                display.close()
                code = self.ends_within(process, 5)
                # A negative code is a signal (a crash, and with it perhaps a core dump).
                self.assertGreaterEqual(code, 0)

    def test_full_screen_window_resized_down_to_one_pixel(self):
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE)
        self.addCleanup(run.stop)
        for width, height in ((640, 480), (1, 1), (1024, 768)):
            self.display.xdotool("windowsize", str(run.window), str(width), str(height))
            self.assertTrue(run.alive_after(1.5), f"ended at {width} x {height}")
        run.process.send_signal(signal.SIGTERM)
        self.assertEqual(self.ends_within(run.process, 3), 0)

    def test_one_pixel_windows_for_preview_and_hack(self):
        for name, args in (("preview", ["/p"]), ("hack", ["--window-id"])):
            with self.subTest(mode=name):
                host = self.host(self.display, 1, 1)
                process = self.start(self.display, *args, str(host.id))
                time.sleep(2.5)
                self.assertIsNone(process.poll(), "ended by itself")
                host.destroy()
                self.assertEqual(self.ends_within(process, 3), 0)

    def test_preview_host_dying_during_start_up(self):
        for delay in (0, 0.02, 0.1, 0.3):
            with self.subTest(delay=delay):
                host = self.host(self.display)
                process = self.start(self.display, "/p", str(host.id))
                time.sleep(delay)
                host.destroy()
                died = time.monotonic()
                self.assertEqual(self.ends_within(process, 3), 0)
                self.assertLess(time.monotonic() - died, 1.5)


if __name__ == "__main__":
    run_tests(__doc__, helpers=1)
