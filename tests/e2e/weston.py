"""A Weston session for end-to-end tests: Weston on its headless backend, which has no seat, so
no window ever gets the focus (nor keys, nor a pointer). Screenshots come from
weston-screenshooter, which Weston serves only with its debug protocols on (--debug). Weston and
the program run as an ordinary user (under root both run as nobody), in a runtime folder of
their own."""

import os
import re
import shutil
import subprocess
import tempfile

from shot_colours import picture, shows
from user_session import BACKGROUND, UserSession, log_tail, wait_for

CONFIG = """\
[core]
idle-time=0

[shell]
background-color=0xff203080
panel-position={panel}
locking=false

[input-method]
path=
"""
SOCKET = "wayland-1"
FULLSCREEN_LAYER = 0xb0000000  # Weston's layer of full-screen windows, above the panel's
# Weston's pictures of a turned output are of its frame buffer: turned back as it is seen.
TURNS = {"rotate-90": "90", "rotate-180": "180", "rotate-270": "270"}


class Session(UserSession):
    """A Weston session of its own (folder, runtime folder, Wayland socket), without X."""

    def __init__(self, width=1280, height=800, scale=1, transform="normal", panel="none"):
        """One output of width x height logical pixels, at that scale and transform (normal,
        rotate-90, ...: which turns the picture); the desktop shell's panel at that position
        (none, top, bottom, ...)."""
        super().__init__("chronavia-weston-", width, height)
        self._turn = TURNS.get(transform)
        config = self._file("weston.ini", CONFIG.format(panel=panel))
        self.log = os.path.join(self.runtime, "weston.log")
        output = ([f"--scale={scale}"] if scale != 1 else []) + (
            [f"--transform={transform}"] if transform != "normal" else [])
        # The pixman renderer: the headless backend draws nothing by default.
        self._weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--width={width}",
             f"--height={height}", *output, "--debug", f"--socket={SOCKET}",
             f"--config={config}", f"--log={self.log}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **self._ids)
        self.env.update(WAYLAND_DISPLAY=SOCKET)
        # Up once its shell has drawn the desktop's background (beside any panel).
        if not wait_for(lambda: shows(self.screenshot(), BACKGROUND), 30):
            said = self.said()
            self.close()
            raise RuntimeError(f"Weston did not start; its log: {said}")

    def said(self):
        """The end of Weston's log."""
        return log_tail(self.log)

    def scene(self):
        """Weston's scene graph (a debug scope, served with --debug): the outputs' rectangles
        and the views as (layer, label, rectangle) from the top, rectangles as (x, y, right,
        bottom) in the desktop's logical pixels; nothing while Weston tells none."""
        told = subprocess.run(["weston-debug", "scene-graph"], env=self.env, capture_output=True,
                              text=True, timeout=30, **self._ids).stdout
        outputs, views = [], []
        layer = label = None
        for line in told.splitlines():
            if line.startswith("Output "):
                label = None
            elif match := re.match(r"Layer \d+ \(pos (0x[0-9a-f]+)\)", line):
                layer = int(match[1], 16)
            elif match := re.match(r"\tView \d+ \((.*)\):$", line):
                label = match[1]
            elif match := re.match(r"\t+position: \(([-\d.]+), ([-\d.]+)\) -> "
                                   r"\(([-\d.]+), ([-\d.]+)\)", line):
                rect = tuple(round(float(n)) for n in match.groups())
                if label is None:
                    outputs.append(rect)
                else:
                    views.append((layer, label, rect))
        return outputs, views

    def close(self):
        self._end(self._weston)
        super().close()

    def screenshot(self, png_path=None):
        """The output as (width, height, RGB bytes) in device pixels, upright as it is seen; no
        bytes while Weston takes none."""
        # weston-screenshooter writes a file named after the time into its working folder: a
        # folder of its own for each shot.
        folder = tempfile.mkdtemp(dir=self.runtime)
        try:
            if self._ids:
                os.chown(folder, self._ids["user"], self._ids["group"])
            taken = subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env,
                                   capture_output=True, timeout=30, **self._ids)
            shots = [name for name in os.listdir(folder) if name.endswith(".png")]
            if taken.returncode != 0 or len(shots) != 1:
                return self.width, self.height, b""
            shot = os.path.join(folder, shots[0])
            if self._turn:
                subprocess.run(["convert", shot, "-rotate", self._turn, shot], check=True)
            if png_path:
                shutil.copyfile(shot, png_path)
            return picture(shot)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
