"""A Weston session for end-to-end tests: Weston on its headless backend, which has no seat, so
no window ever gets the focus (nor keys, nor a pointer). Screenshots come from
weston-screenshooter, which Weston serves only with its debug protocols on (--debug). Weston and
the program run as an ordinary user (under root both run as nobody), in a runtime folder of
their own."""

import os
import pwd
import shutil
import subprocess
import tempfile

from x11 import Display

USER = "nobody"
BACKGROUND = (0x20, 0x30, 0x80)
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

# The same polling as on an X display.
wait_for = Display.wait_for


class Session:
    """A Weston session of its own (folder, runtime folder, Wayland socket), without X."""

    def __init__(self, width=1280, height=800):
        self.width, self.height = width, height
        self._folder = tempfile.mkdtemp(prefix="chronavia-weston-")
        os.chmod(self._folder, 0o755)
        self.runtime = os.path.join(self._folder, "runtime")
        os.mkdir(self.runtime, 0o700)
        self._ids = {}  # an ordinary user runs the session as itself
        if os.geteuid() == 0:
            account = pwd.getpwnam(USER)
            self._ids = dict(user=account.pw_uid, group=account.pw_gid, extra_groups=[])
            os.chown(self.runtime, account.pw_uid, account.pw_gid)
        config = os.path.join(self._folder, "weston.ini")
        with open(config, "w") as out:
            out.write(CONFIG)
        self.log = os.path.join(self.runtime, "weston.log")
        self.env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": self._folder,
                    "XDG_RUNTIME_DIR": self.runtime, "XDG_SESSION_TYPE": "wayland",
                    "LANG": "de_DE.UTF-8"}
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
        if self._weston.poll() is None:
            self._weston.terminate()
            try:
                self._weston.wait(10)
            except subprocess.TimeoutExpired:
                self._weston.kill()
                self._weston.wait()
        shutil.rmtree(self._folder, ignore_errors=True)

    def install(self, program):
        """A copy of a program that the session's user may run: the build folder can lie where
        only its owner may enter (such as /root)."""
        folder = os.path.join(self._folder, "bin")
        os.makedirs(folder, mode=0o755, exist_ok=True)
        copy = os.path.join(folder, os.path.basename(program))
        shutil.copy(program, copy)
        os.chmod(copy, 0o755)
        return copy

    def popen(self, command, env=None, **options):
        """A process of the session's user, with the session's environment (or env)."""
        return subprocess.Popen(command, env=env or self.env, **self._ids, **options)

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
