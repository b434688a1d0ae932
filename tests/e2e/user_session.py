"""What the Wayland sessions of the end-to-end tests share: a folder and a runtime folder of
their own, and an ordinary user that the compositor and the program run as (under root, nobody:
sway refuses root)."""

import os
import pwd
import shutil
import subprocess
import tempfile

from x11 import Display

USER = "nobody"
BACKGROUND = (0x20, 0x30, 0x80)

# The same polling as on an X display.
wait_for = Display.wait_for


def log_tail(path):
    """The end of a compositor's log."""
    try:
        with open(path, errors="replace") as text:
            return text.read()[-2000:]
    except OSError:
        return "(none)"


class UserSession:
    """The folders, the user and the environment of a session; a subclass starts the
    compositor."""

    def __init__(self, prefix, width, height):
        self.width, self.height = width, height
        self._folder = tempfile.mkdtemp(prefix=prefix)
        os.chmod(self._folder, 0o755)
        self.runtime = os.path.join(self._folder, "runtime")
        os.mkdir(self.runtime, 0o700)
        self._ids = {}  # an ordinary user runs the session as itself
        if os.geteuid() == 0:
            account = pwd.getpwnam(USER)
            self._ids = dict(user=account.pw_uid, group=account.pw_gid, extra_groups=[])
            os.chown(self.runtime, account.pw_uid, account.pw_gid)
        self.env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": self._folder,
                    "XDG_RUNTIME_DIR": self.runtime, "XDG_SESSION_TYPE": "wayland",
                    "LANG": "de_DE.UTF-8"}

    def _file(self, name, text):
        """A file of the session's folder with that text, by its path."""
        path = os.path.join(self._folder, name)
        with open(path, "w") as out:
            out.write(text)
        return path

    @staticmethod
    def _end(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def close(self):
        shutil.rmtree(self._folder, ignore_errors=True)

    def install(self, program):
        """A copy of a program that the session's user may run: the build folder can lie where
        only its owner may enter (such as /root)."""
        folder = os.path.join(self._folder, "bin")
        os.makedirs(folder, mode=0o755, exist_ok=True)
        copy = os.path.join(folder, os.path.basename(program))
        if os.path.abspath(program) == copy:
            return copy  # installed already
        shutil.copy(program, copy)
        os.chmod(copy, 0o755)
        return copy

    def popen(self, command, env=None, **options):
        """A process of the session's user, with the session's environment (or env)."""
        return subprocess.Popen(command, env=env or self.env, **self._ids, **options)
