"""Starts the program under test as a screen-saver host would: natively, or under Wine."""

import os
import shutil
import subprocess
import tempfile


class Launcher:
    def __init__(self, program, wine=False):
        self.program = os.path.abspath(program)
        self.wine = wine
        self._prefix = None

    def prepare(self, display):
        """Wine only: a prefix of this test run's own, booted once on the given display."""
        if not self.wine:
            return
        self._prefix = tempfile.mkdtemp(prefix="chronavia-wine-")
        subprocess.run(["wineboot", "-i"], env=self.env(display), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)

    def env(self, display):
        env = dict(display.env)
        if self.wine:
            env.update(WINEPREFIX=self._prefix, WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
        return env

    def start(self, display, *args):
        command = (["wine", self.program] if self.wine else [self.program]) + list(args)
        return subprocess.Popen(command, env=self.env(display),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def finish(self, display):
        """Ends what Wine left running on this prefix and removes the prefix."""
        if not self._prefix:
            return
        subprocess.run(["wineserver", "-k"], env=self.env(display),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self._prefix, ignore_errors=True)
        self._prefix = None
