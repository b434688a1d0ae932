#!/usr/bin/env python3
"""End to end (Linux): the full-screen saver on a sway output of a fractional scale. Where sway
and Qt speak wp_fractional_scale_v1, the window's pixel ratio is the output's own and the
saver's bitmap reaches the screen unscaled, one pixel on one pixel: the output, in its device
pixels, is the frame that chronavia-snapshot draws for that size at 96 x scale dots per inch,
pixel for pixel, also when the scale changes under the running saver. Where they do not
(Debian 12: sway 1.7, Qt 6.4), Qt draws at the next whole scale and sway shrinks the picture:
skipped, saying so.

usage: wayland_scale_test.py PROGRAM SNAPSHOT
"""

import datetime
import os
import re
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from frames import frame_rgb  # noqa: E402
from launcher import TITLE, wait_for_picture  # noqa: E402
from wayland import Session, wait_for  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
MOMENT = datetime.datetime(2005, 3, 7, 10, 8, 30)
ENV = {"TZ": "UTC", "LANG": "de_DE.UTF-8", "LC_ALL": ""}
MANAGER = "wp_fractional_scale_manager_v1"
PROGRAM = SNAPSHOT = None  # from the command line

# Scale, the output's mode (1280 x 800 logical pixels at that scale), and whether the scale is
# set before the saver starts or while it runs (from 1).
CASES = ((1.5, 1920, 1200, "before"), (1.25, 1600, 1000, "before"),
         (1.5, 1920, 1200, "while it runs"))


class Log:
    """What libwayland writes of a client's messages (WAYLAND_DEBUG=1) into a file."""

    def __init__(self, path):
        self.path = path

    def text(self):
        with open(self.path, errors="replace") as log:
            return log.read()

    def buffers(self):
        """The sizes of the buffers the client made, in order."""
        return [(int(w), int(h)) for w, h in
                re.findall(r"\.create_buffer\(new id [^,]+, \d+, (\d+), (\d+),", self.text())]


def qt_version(pid):
    """The version of the Qt a running process has loaded, or None."""
    try:
        with open(f"/proc/{pid}/maps") as maps:
            found = re.search(r"libQt6Gui\.so\.(6[.\d]+)", maps.read())
    except OSError:
        return None
    return found.group(1) if found else None


class WaylandScaleTest(unittest.TestCase):
    def start(self, session):
        log = Log(os.path.join(session.runtime, "saver.log"))
        with open(log.path, "w") as out:
            saver = session.popen([session.install(PROGRAM), "/s"], stderr=out,
                                  env=dict(session.env, **ENV, **fake_time.standing(MOMENT),
                                           WAYLAND_DEBUG="1"))

        def stop():
            if saver.poll() is None:
                saver.kill()
                saver.wait()
        self.addCleanup(stop)
        return saver, log

    def without_fractional_scales(self, session, saver, log):
        """Why the output's scale does not reach the saver's window, or None. Qt binds the
        globals it uses as it starts, before it makes any surface."""
        self.assertTrue(wait_for(lambda: "create_surface(" in log.text(), 20),
                        f"no surface, see {log.path}")
        text = log.text()
        offered = re.search(rf'\.global\(\d+, "{MANAGER}"', text)
        bound = re.search(rf'\.bind\(\d+, "{MANAGER}"', text)
        if offered and bound:
            return None
        sway = (session.run("sway", "--version").stdout.split() or ["?"])[-1]
        qt = qt_version(saver.pid) or "?"
        if not offered and not bound:
            said = f"sway {sway} offers no wp_fractional_scale_v1 and Qt {qt} does not use it"
        elif not offered:
            said = f"sway {sway} offers no wp_fractional_scale_v1"
        else:
            said = f"Qt {qt} does not use wp_fractional_scale_v1"
        drawn = wait_for(log.buffers, 20)
        if drawn:
            said += (": the saver draws {}x{} for its 1280x800 window, which sway shrinks to "
                     "the output's {}x{}".format(*drawn[-1], session.width, session.height))
        return said

    def test_the_output_shows_the_frame_at_its_resolution_pixel_for_pixel(self):
        os.makedirs(SHOTS, exist_ok=True)
        for scale, width, height, when in CASES:
            unsupported = None
            with self.subTest(scale=scale, set=when):
                unsupported = self.check_the_output(scale, width, height, when)
            if unsupported:
                self.skipTest(unsupported)

    def check_the_output(self, scale, width, height, when):
        """Checks the saver's picture on an output of that mode at that scale, set before the
        saver starts or while it runs; or says why sway and Qt cannot show it unscaled."""
        session = Session(width, height)
        self.addCleanup(session.close)

        def set_scale(value):
            said = session.run("swaymsg", "output", "HEADLESS-1", "scale", str(value))
            self.assertEqual(said.returncode, 0, said.stdout + said.stderr)

        if when == "before":
            set_scale(scale)
        saver, log = self.start(session)
        unsupported = self.without_fractional_scales(session, saver, log)
        if unsupported:
            return unsupported
        name = f"wayland-scale-{scale}" + ("-changed" if when != "before" else "")
        path = os.path.join(SHOTS, f"{name}.png")
        if when != "before":
            # The face of the whole output at 1 first, so that the change meets a running
            # saver.
            whole = frame_rgb(SNAPSHOT, MOMENT, ENV, ("--size", f"{width}x{height}"))
            shot = wait_for_picture(lambda: session.screenshot(path),
                                    lambda taken: taken[2] == whole)
            self.assertTrue(shot[2] == whole, f"not the frame at 96 dpi, see {path}")
            set_scale(scale)
        windows = wait_for(lambda: [w for w in session.windows()
                                    if w[0] == TITLE and w[6] == "xdg_shell"
                                    and w[1:5] == (0, 0, 1280, 800)], 20)
        self.assertTrue(windows, f"no 1280x800 window in {session.windows()}")

        dpi = round(96 * scale)
        whole = frame_rgb(SNAPSHOT, MOMENT, ENV, ("--size", f"{width}x{height}", "--dpi", str(dpi)))
        shot = wait_for_picture(lambda: session.screenshot(path), lambda taken: taken[2] == whole)
        self.assertEqual(len(shot[2]), len(whole),
                         f"the shot is not {width}x{height} pixels, see {path}")
        self.assertTrue(shot[2] == whole,
                        f"not the frame drawn at {dpi} dpi, see {path} (the saver's buffers: "
                        f"{log.buffers()[-3:]})")
        self.assertIsNone(saver.poll())
        saver.kill()
        saver.wait()
        session.close()
        return None


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) != 2:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("sway", "swaymsg", "grim", "wtype", "convert")
               if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM, SNAPSHOT = (os.path.abspath(arg) for arg in args)
    unittest.main(argv=[sys.argv[0], "-v"])
