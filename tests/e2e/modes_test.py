#!/usr/bin/env python3
"""End to end: each command line of a screen-saver host opens the window of its mode, and the
run ends with exit code 0 when that window is closed.

usage: modes_test.py [--wine] PROGRAM
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402
from map_watch import MapWatch  # noqa: E402

DIALOG = "Einstellungen für Horalux"


class ModesTest(DisplayTest):
    @classmethod
    def window_manager(cls):
        # So that the close box works as a user would use it (Alt+F4).
        return "openbox"

    def run_program(self, args, title):
        run = ProgramRun(DisplayTest.launcher, self.display, args, title)
        self.addCleanup(run.stop)
        return run

    def test_configuration_command_lines_open_the_dialog(self):
        for args in ([], ["/c"], ["/C"], ["xc"], ["/c:1234"]):
            with self.subTest(args=args):
                run = self.run_program(args, DIALOG)
                self.assertEqual(self.display.visible_windows(TITLE), [], "a second window")
                self.display.xdotool("key", "alt+F4")
                self.assertEqual(run.exit_code_within(5), 0)

    def test_enter_presses_ok_and_escape_does_not_close(self):
        run = self.run_program([], DIALOG)
        self.display.xdotool("key", "Escape")
        self.assertTrue(run.alive_after(0.5), "Escape closed the dialog")
        self.display.xdotool("key", "Return")
        self.assertEqual(run.exit_code_within(5), 0)

    def test_preview_command_lines_start_the_preview(self):
        # Window 1234 does not exist: the preview stays unattached and invisible and ends at
        # its first tick (the preview tests use a real host).
        for args in (["/p", "1234"], ["-P", "1234"]):
            with self.subTest(args=args), MapWatch(self.display) as watch:
                process = DisplayTest.launcher.start(self.display, *args)
                # Only that it ends, and how: a loaded machine may take long to start Wine.
                self.assertEqual(process.wait(30), 0)
                self.assertEqual(watch.mapped(), [], "a window was shown")

    def test_other_command_lines_open_the_full_screen_window(self):
        for args in (["/s", "/c"], ["-S"], ["s"], ["c"], ["/"]):
            with self.subTest(args=args):
                run = self.run_program(args, TITLE)
                self.assertEqual(self.display.geometry(run.window),
                                 (0, 0, self.display.width, self.display.height))
                self.display.xdotool("key", "space")
                self.assertEqual(run.exit_code_within(5), 0)


if __name__ == "__main__":
    run_tests(__doc__)
