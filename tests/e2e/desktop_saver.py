"""What the tests of the desktops' screen savers that read the theme entries (MATE's, Xfce's)
share: a new user's home and session bus, the host's daemon with its settings set to the
clock's theme, and the check that activation shows the clock on each monitor, in the user's
language, one hack per monitor, and that deactivation ends them."""

import os
import shutil
import subprocess
import tempfile

from hack_host import GRAY, HOST_TIMEOUT, hack_pids, wait_for_faces
from launcher import DisplayTest
from shot_colours import picture

LANGUAGE = {"LANG": "de_DE.UTF-8", "LANGUAGE": "de"}
THEME = "screensavers-chronavia"  # the theme entry's desktop file id


def gray_pixels(width, rgb, box):
    left, top, right, bottom = box
    return {(x, y) for y in range(top, bottom) for x in range(left, right)
            if tuple(rgb[(y * width + x) * 3:(y * width + x) * 3 + 3]) == GRAY}


def likeness(one, other):
    """How much two sets of pixels agree: 1 when equal, 0 when disjoint."""
    return len(one & other) / max(1, len(one | other))


def weekday_box(width, height):
    """The middle of the band where the face writes the weekday, clear of the numbers."""
    middle = height // 4
    return (width // 3, middle - height // 12, width - width // 3, middle + height // 12)


class DesktopSaverTest(DisplayTest):
    """A host's test. DAEMON is its daemon's command line, COMMAND its control tool, DESKTOP
    the session's XDG_CURRENT_DESKTOP (None: unset); configure() sets its settings on the
    session bus (self.env)."""

    DAEMON, COMMAND, DESKTOP = (), None, None

    def configure(self):
        raise NotImplementedError

    def setUp(self):
        self.hack, self.snapshot = self.launcher.program, DisplayTest.helpers[0]
        # A fresh home, set before the session bus starts, as a new user's.
        self.home = tempfile.mkdtemp(prefix="chronavia-desktop-")
        self.addCleanup(shutil.rmtree, self.home, True)
        env = dict(self.display.env, HOME=self.home, **LANGUAGE)
        env.pop("XDG_CURRENT_DESKTOP", None)
        if self.DESKTOP:
            env["XDG_CURRENT_DESKTOP"] = self.DESKTOP
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=env, capture_output=True, text=True,
                             check=True).stdout.split()
        self.addCleanup(self.end_pid, int(bus[1]))
        self.env = dict(env, DBUS_SESSION_BUS_ADDRESS=bus[0])
        self.configure()
        self.daemon = subprocess.Popen(self.DAEMON, env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        self.addCleanup(self.end_daemon)
        self.assertTrue(self.display.wait_for(lambda: self.command("-q").returncode == 0, 20),
                        "the daemon did not start")

    def command(self, *args):
        return subprocess.run([self.COMMAND, *args], env=self.env, capture_output=True)

    def end_daemon(self):
        self.daemon.terminate()
        try:
            self.daemon.wait(10)
        except subprocess.TimeoutExpired:
            self.daemon.kill()
            self.daemon.wait()

    @staticmethod
    def end_pid(pid):
        try:
            os.kill(pid, 15)
        except ProcessLookupError:
            pass

    def drawn(self, monitor, language):
        """The face as the snapshot tool draws it now for a monitor, in that language, as
        (width, height, RGB bytes)."""
        _, _, width, height = monitor
        path = os.path.join(self.home, f"face-{width}x{height}-{language['LANG']}.png")
        subprocess.run([self.snapshot, "--size", f"{width}x{height}", "-o", path],
                       env=dict(os.environ, **language), check=True)
        return picture(path)

    def weekday(self, monitor, language):
        """The weekday's gray pixels as the snapshot tool draws them now in that language."""
        width, height, rgb = self.drawn(monitor, language)
        return gray_pixels(width, rgb, weekday_box(width, height))

    def assert_clocks_on(self, monitors, name):
        self.command("-a")
        self.assertTrue(self.display.wait_for(lambda: len(hack_pids(self.hack)) == len(monitors),
                                              HOST_TIMEOUT),
                        f"the daemon did not start {len(monitors)} hacks: {hack_pids(self.hack)}")
        german = {monitor: self.weekday(monitor, LANGUAGE) for monitor in monitors}
        english = {monitor: self.weekday(monitor, {"LANG": "C.UTF-8", "LANGUAGE": ""})
                   for monitor in monitors}

        def weekdays(shot, path):
            width, _, rgb = shot
            for monitor in monitors:
                x0, y0, monitor_width, monitor_height = monitor
                left, top, right, bottom = weekday_box(monitor_width, monitor_height)
                shown = {(x - x0, y - y0) for x, y in gray_pixels(
                    width, rgb, (x0 + left, y0 + top, x0 + right, y0 + bottom))}
                # The text as the German one, give or take a few pixels (the screens' fonts
                # may be hinted a little differently from the snapshot's), and unlike the
                # English one.
                self.assertTrue(german[monitor], "no weekday in the snapshot's box")
                self.assertGreater(likeness(shown, german[monitor]), 0.8,
                                   f"not the German weekday on {monitor}, see {path}")
                self.assertGreater(likeness(shown, german[monitor]),
                                   likeness(shown, english[monitor]))

        wait_for_faces(self, self.display, monitors, name, weekdays)

        self.command("-d")
        self.assertTrue(self.display.wait_for(lambda: not hack_pids(self.hack), 10),
                        "a hack still runs 10 seconds after deactivation")
