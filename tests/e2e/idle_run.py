"""chronavia-idle run as a session would run it, and the clock it starts."""

import os
import subprocess
import tempfile
import time

from x11 import Display

wait_for = Display.wait_for


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as listed:
            return [int(child) for child in listed.read().split()]
    except OSError:
        return []


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as words:
            return [word.decode() for word in words.read().split(b"\0")[:-1]]
    except OSError:
        return []


class IdleRun:
    """chronavia-idle with the given arguments and environment; its errors kept for reports.
    popen starts it: a session's, to run it as the session's user."""

    def __init__(self, program, args, env, popen=subprocess.Popen):
        self._errors = tempfile.TemporaryFile()
        self.process = popen([program, *args], env=env, stdout=subprocess.DEVNULL,
                             stderr=self._errors)

    def clock(self):
        """The process id of the clock it started, or None."""
        for child in children(self.process.pid):
            words = command_line(child)
            if words and os.path.basename(words[0]) == "chronavia":
                return child
        return None

    def wait_for_clock(self, timeout):
        return wait_for(self.clock, timeout)

    def wait_for_no_clock(self, timeout):
        return wait_for(lambda: self.clock() is None, timeout)

    def no_clock_for(self, seconds, during=None):
        """Whether no clock shows for the whole time, while during() is called now and then
        (between checks, each about a second apart)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.clock() is not None:
                return False
            if during:
                during()
            wait_for(lambda: self.clock() is not None, min(1, deadline - time.monotonic()))
        return self.clock() is None

    def errors(self):
        self._errors.seek(0)
        return self._errors.read().decode(errors="replace")

    def exit_code_within(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def report(self):
        code = self.process.poll()
        state = "running" if code is None else f"ended with {code}"
        return f"chronavia-idle {state}, stderr: {self.errors().strip()[-2000:] or '(nothing)'}"

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._errors.close()
