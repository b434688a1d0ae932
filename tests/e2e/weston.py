"""A Weston session for end-to-end tests: Weston on its headless backend, which has no seat, so
no window ever gets the focus (nor keys, nor a pointer). Screenshots come from
weston-screenshooter, which Weston serves only with its debug protocols on (--debug). Weston and
the program run as an ordinary user (under root both run as nobody), in a runtime folder of
their own."""

import os
import shutil
import subprocess
import tempfile

from user_session import BACKGROUND, UserSession, wait_for

CONFIG = """\
[core]
idle-time=0

[shell]
background-color=0xff203080
panel-position=none
locking=false

[input-method]
path=
"""
SOCKET = "wayland-1"


class Session(UserSession):
    """A Weston session of its own (folder, runtime folder, Wayland socket), without X."""

    def __init__(self, width=1280, height=800):
        super().__init__("chronavia-weston-", width, height)
        config = self._file("weston.ini", CONFIG)
        self.log = os.path.join(self.runtime, "weston.log")
        # The pixman renderer: the headless backend draws nothing by default.
        self._weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--width={width}",
             f"--height={height}", "--debug", f"--socket={SOCKET}", f"--config={config}",
             f"--log={self.log}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **self._ids)
        self.env.update(WAYLAND_DISPLAY=SOCKET)
        # Up once its shell has drawn the desktop's background.
        if not wait_for(lambda: self.screenshot()[2][:3] == bytes(BACKGROUND), 30):
            said = self.said()
            self.close()
            raise RuntimeError(f"Weston did not start; its log: {said}")

    def said(self):
        """The end of Weston's log."""
        try:
            with open(self.log, errors="replace") as text:
                return text.read()[-2000:]
        except OSError:
            return "(none)"

    def close(self):
        self._end(self._weston)
        super().close()

    def screenshot(self, png_path=None):
        """The output as (width, height, RGB bytes); no bytes while Weston takes none."""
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
            if png_path:
                shutil.copyfile(shot, png_path)
            rgb = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], check=True,
                                 capture_output=True).stdout
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        return self.width, self.height, rgb
