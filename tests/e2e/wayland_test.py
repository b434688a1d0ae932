#!/usr/bin/env python3
"""End to end (Linux): the program in a Wayland session, as a user of sway would run it.

The full-screen saver covers the output in black, shows the clock and hides the pointer; a key
or a pointer movement of more than 10 pixels ends it with 0, smaller ones do not, and where the
pointer stood as the clock appeared counts: one jump from there ends it. The Info
dialog and the error box show and close. The preview and the XScreenSaver hack draw into X
windows through XWayland; without an X display they say so in one line and end with 1, showing
nothing.

usage: wayland_test.py PROGRAM X11_HOST WL_POINTER
"""

import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from dial import AnalogFace, Screen, preview_dots  # noqa: E402
from launcher import TITLE, holds, wait_for_picture  # noqa: E402
from shot_colours import only, shows  # noqa: E402
from wayland import BACKGROUND, Pointer, Session, wait_for  # noqa: E402

CAPTION = "Einstellungen für Horalux"
GRAY, BLACK = (128, 128, 128), (0, 0, 0)
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PROGRAM = HOST = POINTER = None  # from the command line


class Host:
    """A window of the x11_host helper on the session's XWayland display."""

    def __init__(self, session, width, height):
        self.process = session.popen([HOST, str(width), str(height), "0", "0"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.id = int(self.process.stdout.readline(), 16)

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(5)
        self.process.stdout.close()


class WaylandTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        global PROGRAM, HOST, POINTER
        cls.session = Session()
        PROGRAM, HOST, POINTER = (cls.session.install(path) for path in (PROGRAM, HOST, POINTER))
        os.makedirs(SHOTS, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def start(self, *args, env=None):
        process = self.session.popen([PROGRAM, *args], env=env, stderr=subprocess.PIPE,
                                     text=True)

        def stop():
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stderr.close()
        self.addCleanup(stop)
        return process

    def assert_ends_with(self, code, process, within):
        try:
            self.assertEqual(process.wait(within), code)
        except subprocess.TimeoutExpired:
            self.fail(f"still running after {within} s")

    def assert_ends_with_zero(self, process, within):
        self.assert_ends_with(0, process, within)

    def wait_for_window(self, name=None, x_window=None, shell=None):
        """(x, y, width, height) of the window of that name or X window id (and shell), once
        sway shows it."""
        found = wait_for(lambda: [w for w in self.session.windows()
                                  if (name is None or w[0] == name)
                                  and (x_window is None or w[5] == x_window)
                                  and (shell is None or w[6] == shell)], 20)
        self.assertTrue(found, f"no window {name or x_window} in {self.session.windows()}")
        return found[0][1:5]

    def wait_for_the_clock(self, saver):
        # Wayland's own window, not an X window through XWayland.
        self.assertEqual(self.wait_for_window(TITLE, shell="xdg_shell"),
                         (0, 0, self.session.width, self.session.height))
        face = AnalogFace(self.session.width, self.session.height)
        path = os.path.join(SHOTS, "wayland-full-screen.png")

        def check(shot):
            screen = Screen(*shot)
            self.assertFalse(shows(shot, BACKGROUND), f"desktop shows, see {path}")
            for x, y in [(0, 0), (screen.width - 1, 0), (0, screen.height - 1),
                         (screen.width - 1, screen.height - 1)]:
                self.assertEqual(screen.pixel(x, y), BLACK, f"corner {x},{y}, see {path}")
            dots = [face.dot(i) for i in range(0, 60, 5)]
            self.assertEqual(screen.missing(dots, GRAY), [], f"dots, see {path}")

        check(wait_for_picture(lambda: self.session.screenshot(path), holds(check)))
        self.assertIsNone(saver.poll())

    def test_full_screen_covers_the_output_and_a_key_ends_it(self):
        saver = self.start("/s")
        self.wait_for_the_clock(saver)
        # Each wtype brings a keyboard device of its own to the seat: press again until the run
        # ends, whenever the compositor passes the first key on.
        ended = wait_for(lambda: self.session.key("a") or saver.poll() is not None, 20, 0.5)
        self.assertTrue(ended, "a key did not end the run")
        self.assertEqual(saver.wait(), 0)

    def test_pointer_hidden_small_moves_add_up_and_11_pixels_end(self):
        pointer = Pointer(self.session, POINTER)
        self.addCleanup(pointer.close)
        pointer.move_to(20, 20)
        corner = (0, 0, 60, 60)
        # The pointer shows on the desktop (sway draws it into every shot) and must not on the
        # saver.
        self.assertTrue(shows(self.session.screenshot(), (255, 255, 255), *corner))
        saver = self.start("/s")
        self.wait_for_the_clock(saver)
        path = os.path.join(SHOTS, "wayland-pointer.png")
        shot = wait_for_picture(lambda: self.session.screenshot(path),
                                lambda s: only(s, BLACK, *corner))
        self.assertTrue(only(shot, BLACK, *corner), f"the pointer shows, see {path}")

        # The first movement fixes the place that later ones are measured from: across only,
        # so that x stays where the pointer entered, whichever event the saver takes first.
        pointer.move_by(0, 1)
        self.assertTrue(self.alive_after_frames(saver), "the first movement ended the run")
        for step in (3, 3, 4):  # small moves that add up to 10
            pointer.move_by(step, 0)
        self.assertTrue(self.alive_after_frames(saver),
                        "a movement within 10 pixels ended the run")
        pointer.move_by(1, 0)  # 11 from where it was first
        self.assert_ends_with_zero(saver, 10)

    def test_one_jump_from_where_the_pointer_stood_ends(self):
        # sway tells the saver's surface where the pointer is as it appears under it: that is
        # the first movement, and one jump from there ends the run, as on Windows and X11.
        pointer = Pointer(self.session, POINTER)
        self.addCleanup(pointer.close)
        pointer.move_to(200, 200)
        saver = self.start("/s")
        self.wait_for_the_clock(saver)
        pointer.move_to(self.session.width - 100, self.session.height - 100)
        self.assert_ends_with_zero(saver, 10)

    def alive_after_frames(self, saver, count=2, timeout=10):
        """Whether the saver still runs once the screen has shown count new pictures (a frame a
        second): it has gone round its loop since, so it has handled the input sent before."""
        for _ in range(count):
            seen = self.session.screenshot()
            wait_for(lambda: self.session.screenshot() != seen, timeout)
        return saver.poll() is None

    def test_at_an_output_scale_of_2_the_face_of_half_the_output_magnified(self):
        session = Session(2560, 1600)
        self.addCleanup(session.close)
        session.run("swaymsg", "output", "HEADLESS-1", "scale", "2")
        saver = session.popen([session.install(PROGRAM), "/s"])
        self.addCleanup(saver.kill)
        face = AnalogFace(2560, 1600, 2)
        path = os.path.join(SHOTS, "wayland-scale-2.png")

        def check(shot):
            screen = Screen(*shot)
            self.assertEqual(screen.missing([face.dot(i) for i in range(0, 60, 5)], GRAY,
                                            reach=0), [], f"dots, see {path}")
            # A five-minute dot of the face magnified: 18 pixels across, not 9.
            x, y = face.dot(15)
            self.assertEqual([screen.pixel(x + dx, y) for dx in (-7, 7)], [GRAY, GRAY],
                             f"the 3 o'clock dot's width, see {path}")

        check(wait_for_picture(lambda: session.screenshot(path), holds(check)))
        saver.kill()
        saver.wait()

    def test_info_dialog_shows_and_ok_ends_it(self):
        dialog = self.start("/c")
        x, y, width, height = self.wait_for_window(CAPTION, shell="xdg_shell")
        self.assertGreater(width * height, 100 * 100)
        path = os.path.join(SHOTS, "wayland-dialog.png")
        shot = wait_for_picture(lambda: self.session.screenshot(path),
                                lambda s: not shows(s, BACKGROUND, x, y, width, height))
        self.assertFalse(shows(shot, BACKGROUND, x, y, width, height), f"see {path}")
        ended = wait_for(lambda: self.session.key("Return") or dialog.poll() is not None, 20, 0.5)
        self.assertTrue(ended, "Return did not press OK")
        self.assertEqual(dialog.wait(), 0)

    def test_error_box_shows_and_return_closes_it(self):
        # The preview's first tick ends the run, and the box with it, a second after the start;
        # on a clock fifty times slower the box is Return's to close.
        saver = self.start("/p", "12ab", env=dict(self.session.env, **fake_time.slowed(50)))
        self.wait_for_window(TITLE)
        closed = wait_for(lambda: self.session.key("Return") or not [
            w for w in self.session.windows() if w[0] == TITLE], 20, 0.5)
        self.assertTrue(closed, "Return did not close the error box")
        self.assertIsNone(saver.poll(), "the run ended, not the box")

    def test_preview_and_hack_draw_into_their_x_windows(self):
        for mode, size in (("preview", (152, 112)), ("hack", (320, 240))):
            with self.subTest(mode=mode):
                host = Host(self.session, *size)
                self.addCleanup(host.close)
                if mode == "preview":
                    saver = self.start("/p", hex(host.id))
                else:
                    saver = self.start("--root", env=dict(self.session.env,
                                                          XSCREENSAVER_WINDOW=hex(host.id)))
                left, top, _, _ = self.wait_for_window(x_window=host.id)
                path = os.path.join(SHOTS, f"wayland-{mode}.png")
                if mode == "preview":
                    dots = preview_dots(*size)
                else:
                    face = AnalogFace(*size)
                    dots = [face.dot(5 * n) for n in range(12)]

                def check(shot):
                    screen = Screen(*shot)
                    self.assertEqual(screen.pixel(left + 2, top + 2), BLACK, f"see {path}")
                    self.assertEqual(screen.missing(dots, GRAY, (left, top)), [],
                                     f"dots, see {path}")

                check(wait_for_picture(lambda: self.session.screenshot(path), holds(check)))
                self.assertIsNone(saver.poll())
                host.close()
                self.assert_ends_with_zero(saver, 5)

    def test_x_window_modes_without_an_x_display_say_so_and_end(self):
        env = {k: v for k, v in self.session.env.items() if k != "DISPLAY"}
        before = self.session.windows()
        for args, extra in ((["/p", "0x400001"], {}),
                            (["--root"], {"XSCREENSAVER_WINDOW": "0x400001"}),
                            (["--root", "--window-id", "0x400001"], {})):
            with self.subTest(args=args, **extra):
                saver = self.start(*args, env=dict(env, **extra))
                self.assert_ends_with(1, saver, 10)
                said = saver.stderr.read().splitlines()
                self.assertEqual(len(said), 1, said)
                self.assertIn("DISPLAY", said[0])
                self.assertEqual(self.session.windows(), before)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) != 3:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("sway", "swaymsg", "grim", "wtype", "convert")
               if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM, HOST, POINTER = (os.path.abspath(arg) for arg in args)
    unittest.main(argv=[sys.argv[0], "-v"])
