"""An X display with two monitors for end-to-end tests: Xorg with the dummy video driver (Xvfb's
heads all lie at 0,0), a 1920 x 1080 primary monitor and a 1280 x 1024 one to its right, a
blue root and a window on each monitor (xlogo), so that an uncovered monitor shows. Either
monitor can change to 1280 x 1024 or 1600 x 1200 too."""

import os
import subprocess
import tempfile

from x11 import Display

BLUE, WHITE = (0x20, 0x30, 0x80), (255, 255, 255)
PRIMARY = (0, 0, 1920, 1080)
SECOND = (1920, 0, 1280, 1024)
CONFIG = """\
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3520 1200
  EndSubSection
EndSection
"""
SECOND_MODE = ("1280x1024_60", "108.00", "1280", "1328", "1440", "1688",
               "1024", "1025", "1028", "1066", "+hsync", "+vsync")
# A mode that the monitors can change to (VESA's 1600 x 1200 at 60 Hz): taller than the primary.
TALL_MODE = ("1600x1200_60", "162.00", "1600", "1664", "1856", "2160",
             "1200", "1201", "1204", "1250", "+hsync", "+vsync")


class TwoMonitors(Display):
    def __init__(self, window_manager=None):
        self._folder = tempfile.TemporaryDirectory(prefix="chronavia-xorg-")
        config = os.path.join(self._folder.name, "xorg.conf")
        with open(config, "w") as out:
            out.write(CONFIG)
        log = os.path.join(self._folder.name, "xorg.log")
        super().__init__(3200, 1080, window_manager,
                         server=["Xorg", "-config", config, "-logfile", log, "-novtswitch"])
        self.xrandr("--newmode", *SECOND_MODE)
        self.xrandr("--newmode", *TALL_MODE)
        # More than one mode: Wine takes outputs with a single mode for a broken driver and
        # then sees one monitor only.
        for mode in (SECOND_MODE[0], TALL_MODE[0], "1024x768", "800x600"):
            self.xrandr("--addmode", "DUMMY1", mode)
        for mode in (SECOND_MODE[0], TALL_MODE[0]):
            self.xrandr("--addmode", "DUMMY0", mode)
        self.xrandr("--output", "DUMMY0", "--mode", "1920x1080", "--pos", "0x0", "--primary")
        self.xrandr("--output", "DUMMY1", "--mode", SECOND_MODE[0], "--right-of", "DUMMY0")
        self.run("xsetroot", "-solid", "#203080", check=True)
        self._windows = [subprocess.Popen(["xlogo", "-geometry", f"400x300+{x + 100}+{y + 100}"],
                                          env=self.env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
                         for x, y, _, _ in (PRIMARY, SECOND)]
        self.wait_for(lambda: len(self.visible_windows("xlogo")) == 2, 30)

    def xrandr(self, *args):
        self.run("xrandr", *args, check=True)
        # A full query probes the outputs again; Wine reads only what the last probe found.
        self.run("xrandr", check=True)

    def monitors(self):
        """(x, y, width, height) of each monitor, as RandR lists them."""
        found = []
        for line in self.run("xrandr", "--listmonitors").splitlines()[1:]:
            size = line.split()[2]  # 1920/508x1080/286+0+0
            width_part, height_part = size.split("x")
            height, x, y = height_part.split("+")
            found.append((int(x), int(y), int(width_part.split("/")[0]),
                          int(height.split("/")[0])))
        return found

    def close(self):
        for window in self._windows:
            window.kill()
            window.wait()
        super().close()
        self._folder.cleanup()


def area(shot, rect):
    """The pixels of a rectangle of a shot, row by row, as bytes."""
    width, _, rgb = shot
    x, y, w, h = rect
    return b"".join(rgb[((y + row) * width + x) * 3:((y + row) * width + x + w) * 3]
                    for row in range(h))


def only_black(shot, rect):
    return not area(shot, rect).strip(b"\0")
