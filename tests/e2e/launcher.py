"""Starts the program under test as a screen-saver host would: natively, or under Wine."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from x11 import Display, end

# The caption of the program's windows (full screen, preview) and of its error boxes.
TITLE = "Chronavia Free"


class Launcher:
    def __init__(self, program, wine=False):
        self.program = os.path.abspath(program)
        self.wine = wine
        self._prefix = None

    def prepare(self, display):
        """Wine only: a prefix of this test run's own, booted once on the given display."""
        if not self.wine:
            return
        # Wine's first boot of a new prefix fails now and then (seen once in many runs under
        # load, with exit code 53 and the program not yet involved): a fresh prefix gets
        # another boot before the class gives up.
        failures = []
        while len(failures) < 3:
            self._prefix = tempfile.mkdtemp(prefix="chronavia-wine-")
            failure = self._boot(display)
            if not failure:
                break
            failures.append(failure)
            print(failure, file=sys.stderr)
            self.finish(display)
        else:
            raise AssertionError("no Wine prefix booted: " + "; ".join(failures))
        # Times New Roman is not installed; its metric twin is. Only the looks depend on it, so
        # a failure here (seen once, right after the boot) is no reason to stop.
        for _ in range(3):
            added = subprocess.run(
                ["wine", "reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v",
                 "Times New Roman", "/d", "Liberation Serif", "/f"], env=self.env(display),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
            if added.returncode == 0:
                break
            time.sleep(1)

    def _boot(self, display):
        """Boots the current prefix; None, or how the boot failed."""
        # A file, not a pipe: the Wine server and services that the boot starts inherit
        # its stderr and outlive it.
        with tempfile.TemporaryFile() as errors:
            try:
                code = subprocess.run(["wineboot", "-i"], env=self.env(display),
                                      stdout=subprocess.DEVNULL, stderr=errors,
                                      timeout=300).returncode
            except subprocess.TimeoutExpired:
                code = "a timeout"
            if code == 0:
                return None
            errors.seek(0)
            said = errors.read().decode(errors="replace").strip()[-1000:]
        return f"wineboot -i ended with {code}, stderr: {said or '(nothing)'}"

    def env(self, display):
        env = dict(display.env)
        if self.wine:
            env.update(WINEPREFIX=self._prefix, WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
        return env

    def start(self, display, *args, env=None, stderr=subprocess.DEVNULL, prefix=()):
        """env: extra variables. prefix: a command that runs the program with its arguments
        (and execs it, so that the process is the program's)."""
        command = ["wine", self.program] if self.wine else [self.program]
        return subprocess.Popen(list(prefix) + command + list(args),
                                env=dict(self.env(display), **(env or {})),
                                stdout=subprocess.DEVNULL, stderr=stderr)

    def _processes_in_prefix(self):
        """Live processes with this run's Wine prefix in their environment."""
        marker = f"WINEPREFIX={self._prefix}".encode() + b"\0"
        found = []
        for entry in os.listdir("/proc"):
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if entry.isdigit() and marker in environ.read():
                        found.append(int(entry))
            except OSError:
                pass  # gone, or not ours to read
        return found

    def finish(self, display):
        """Ends what Wine left running on this prefix and removes the prefix."""
        if not self._prefix:
            return
        subprocess.run(["wineserver", "-k"], env=self.env(display),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wine processes that were starting as the server went (seen after display changes)
        # outlive it: end them too, found by the prefix they run in.
        if not Display.wait_for(lambda: not self._processes_in_prefix(), 5):
            for pid in self._processes_in_prefix():
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        shutil.rmtree(self._prefix, ignore_errors=True)
        self._prefix = None


class ProgramRun:
    """One run of the program on a display, waiting for its window with the given title."""

    def __init__(self, launcher, display, args, title, focused=True, pointer=(0, 0), **start):
        """focused: whether the window is to get the focus (not where the window manager
        focuses no new window). pointer: where the pointer stands as the program starts; at an
        edge (the default) no position is remembered."""
        self.display = display
        display.xdotool("mousemove", *map(str, pointer))
        self._errors = tempfile.TemporaryFile()  # what a failed start said, for its report
        self.process = launcher.start(display, *args, stderr=self._errors, **start)
        windows = display.wait_for(lambda: display.visible_windows(title), 30)
        if not windows:
            raise AssertionError(f"no window titled {title!r} appeared for {args}; "
                                 + self._failed_start())
        self.window = windows[0]
        # Qt activates on the X focus, as Wine does under a window manager; Wine on a bare
        # server leaves the focus with the pointer (PointerRoot) and activates by itself.
        if focused and (not launcher.wine or display.managed()) and not display.wait_for(
                lambda: display.focused_window() == self.window, 30):
            raise AssertionError(f"the window titled {title!r} got no focus for {args}; "
                                 + self._failed_start())
        # The activation (on the focus, or on the first exposure where that comes first)
        # forgets the mouse position; the saver draws its first frame then and not before, so a
        # picture says it is done. A dialog shows one at once.
        if not display.wait_for(lambda: display.window_rgb(self.window).strip(b"\0"), 30):
            raise AssertionError(f"the window titled {title!r} stayed black for {args}; "
                                 + self._failed_start())

    def _failed_start(self):
        """Ends the run and says how it went: whether the program had ended, and its errors."""
        code = self.process.poll()
        end(self.process)  # all it wrote is in the file now
        self._errors.seek(0)
        said = self._errors.read().decode(errors="replace").strip()[-2000:]
        self.stop()
        ended = "still running" if code is None else f"ended with {code}"
        return f"the program was {ended}, stderr: {said or '(nothing)'}"

    def alive_after(self, seconds):
        time.sleep(seconds)
        return self.process.poll() is None

    def alive_after_frames(self, count=2, timeout=10):
        """Whether the program still runs once its window has shown count new pictures (a frame
        a second): it has gone round its loop since, so it has handled the input sent before."""
        for _ in range(count):
            seen = self.display.window_rgb(self.window)
            self.display.wait_for(lambda: self.display.window_rgb(self.window) != seen, timeout)
        return self.process.poll() is None

    def exit_code_within(self, seconds):
        """The exit code if the process ends within seconds, else None."""
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        end(self.process)
        self._errors.close()


def wait_for_picture(shoot, matches, timeout=30):
    """Shots from shoot() until matches(shot) or timeout seconds have passed; the last shot, for
    the test's assertions to report on."""
    deadline = time.monotonic() + timeout
    while True:
        shot = shoot()
        if matches(shot) or time.monotonic() > deadline:
            return shot
        time.sleep(0.1)


def holds(check):
    """A predicate of a shot from a function of assertions on it."""
    def predicate(shot):
        try:
            check(shot)
        except AssertionError:
            return False
        return True
    return predicate


class DisplayTest(unittest.TestCase):
    """Tests with a virtual display of their own, and the launcher's Wine prefix on it."""

    launcher = None  # set by run_tests
    size = (1024, 768)

    @classmethod
    def window_manager(cls):
        """None for a bare X server, or the window manager to run."""
        return None

    @classmethod
    def setUpClass(cls):
        cls.use_display(Display(*cls.size, window_manager=cls.window_manager()))

    @classmethod
    def use_display(cls, display):
        """Makes display the class's, with the launcher's Wine prefix on it. Both go when the
        class is done, also when its set-up fails (and tearDownClass is not called)."""
        cls.display = display
        cls.addClassCleanup(display.close)
        cls.addClassCleanup(cls.launcher.finish, display)
        cls.launcher.prepare(display)


def run_tests(usage, tools=(), helpers=0):
    """Runs the test module for "[--wine] PROGRAM [HELPER ...]" on the command line, after
    checking the tools; returns nothing. The helpers' absolute paths go to DisplayTest.helpers."""
    args = sys.argv[1:]
    wine = "--wine" in args
    args = [arg for arg in args if arg != "--wine"]
    if len(args) != 1 + helpers:
        raise SystemExit(usage)
    tools = ("Xvfb", "xdotool", "xwininfo", "xwd", "convert", "openbox") + tuple(tools)
    if wine:
        tools += ("wine", "wineboot", "wineserver")
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    DisplayTest.launcher = Launcher(args[0], wine)
    DisplayTest.helpers = [os.path.abspath(arg) for arg in args[1:]]
    unittest.main(argv=[sys.argv[0], "-v"])
