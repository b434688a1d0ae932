"""chronavia-idle in an X11 session (Xvfb, a session bus of its own): the clock after the
server's idle time and gone on a key, held back by org.freedesktop.ScreenSaver inhibitions,
refused beside other hosts, ended by signals and with the display.

usage: idle_x11_test.py CHRONAVIA-IDLE"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from idle_run import IdleRun, children, command_line, wait_for
from launcher import TITLE
from x11 import Display

PROGRAM = None
IDLE = 3  # seconds: --after
# How long past its time the clock may take to show on a busy machine.
LATE = 20
# A start measured from the last input can look this much early: that input went out before
# the test took the time.
EARLY = 0.5
# Debian's Python, whose GObject bindings the test clients use.
CLIENT_PYTHON = "/usr/bin/python3"

# A client that holds an inhibition while it runs, as a video player does; its cookie first.
INHIBITOR = r"""
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
reply = bus.call_sync("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                      "org.freedesktop.ScreenSaver", "Inhibit",
                      GLib.Variant("(ss)", ("player", "a film")), GLib.VariantType("(u)"),
                      Gio.DBusCallFlags.NONE, 10000)
print(reply.unpack()[0], flush=True)
GLib.MainLoop().run()
"""

# A client that owns a name on the session bus while it runs, as another host does.
NAME_OWNER = r"""
import sys
from gi.repository import Gio, GLib
loop = GLib.MainLoop()
Gio.bus_own_name(Gio.BusType.SESSION, sys.argv[1], Gio.BusNameOwnerFlags.NONE, None,
                 lambda *_: print("owned", flush=True), lambda *_: loop.quit())
loop.run()
"""


class IdleSession(unittest.TestCase):
    """An X display and a session bus of the test's own, a fresh home."""

    def setUp(self):
        self.display = Display(1024, 768)
        self.addCleanup(self.display.close)
        self.home = tempfile.mkdtemp(prefix="chronavia-idle-home-")
        self.addCleanup(shutil.rmtree, self.home, True)
        env = dict(self.display.env, HOME=self.home)
        env.pop("XDG_CONFIG_HOME", None)
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=env, capture_output=True, text=True,
                             check=True).stdout.split()
        self.bus = int(bus[1])
        self.addCleanup(self.end_pid, self.bus)
        self.env = dict(env, DBUS_SESSION_BUS_ADDRESS=bus[0])

    @staticmethod
    def end_pid(pid):
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass

    def start(self, *args):
        run = IdleRun(PROGRAM, args or ("--after", f"{IDLE}s"), self.env)
        self.addCleanup(run.stop)
        return run

    def client(self, script, *args):
        """A test client that has said its first line, and that line."""
        process = subprocess.Popen([CLIENT_PYTHON, "-c", script, *args], env=self.env,
                                   stdout=subprocess.PIPE, text=True)
        self.addCleanup(self.end_process, process)
        return process, process.stdout.readline().strip()

    @staticmethod
    def end_process(process):
        if process.poll() is None:
            process.kill()
        process.wait()

    def key(self):
        self.display.xdotool("key", "shift")
        self.last_key = time.monotonic()

    def served(self):
        """Whether org.freedesktop.ScreenSaver has an owner on the session bus."""
        return "'org.freedesktop.ScreenSaver'" in subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
             "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.ListNames"],
            env=self.env, capture_output=True, text=True).stdout


class IdleX11Test(IdleSession):
    def assert_clock_after_idle_time(self, run, since):
        """The clock shows, not before IDLE seconds after since, with its full-screen window."""
        clock = run.wait_for_clock(IDLE + LATE)
        self.assertIsNotNone(clock, "no clock after the idle time; " + run.report())
        self.assertGreaterEqual(time.monotonic() - since, IDLE - EARLY, "the clock came early")
        self.assertTrue(self.display.wait_for(lambda: self.display.visible_windows(TITLE), 30),
                        "the clock's window did not show")
        return clock

    def test_clock_after_the_idle_time_gone_on_a_key_and_again(self):
        run = self.start()
        # Input each second for twice the idle time: no clock.
        self.assertTrue(run.no_clock_for(2 * IDLE, during=self.key), "a clock while keys came")
        clock = self.assert_clock_after_idle_time(run, self.last_key)
        self.assertEqual(command_line(clock)[1:], ["/s"])
        self.key()
        keyed = self.last_key
        self.assertTrue(run.wait_for_no_clock(LATE), "a key did not end the clock")
        self.assertTrue(self.display.wait_for(
            lambda: not self.display.visible_windows(TITLE), 10), "the clock's window stayed")
        self.assert_clock_after_idle_time(run, keyed)
        self.assertIsNone(run.process.poll(), run.report())

    def test_an_inhibition_holds_the_clock_back_until_its_caller_is_gone(self):
        run = self.start()
        # The name is served once chronavia-idle runs.
        self.assertTrue(wait_for(self.served, 20),
                        "org.freedesktop.ScreenSaver not served; " + run.report())
        player, cookie = self.client(INHIBITOR)
        self.assertTrue(cookie.isdigit() and int(cookie) > 0, cookie)
        # Another caller cannot end it.
        other = subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.freedesktop.ScreenSaver",
             "--object-path", "/org/freedesktop/ScreenSaver", "--method",
             "org.freedesktop.ScreenSaver.UnInhibit", cookie],
            env=self.env, capture_output=True, text=True)
        self.assertNotEqual(other.returncode, 0, other.stdout)
        self.assertTrue(run.no_clock_for(3 * IDLE), "a clock while an inhibition was held")
        self.end_process(player)
        gone = time.monotonic()
        self.assert_clock_after_idle_time(run, gone)

    def test_uninhibit_by_its_caller_lets_the_clock_come(self):
        run = self.start()
        script = INHIBITOR.replace(
            "GLib.MainLoop().run()",
            "input()\nbus.call_sync('org.freedesktop.ScreenSaver', '/ScreenSaver', "
            "'org.freedesktop.ScreenSaver', 'UnInhibit', GLib.Variant('(u)', "
            "(reply.unpack()[0],)), None, Gio.DBusCallFlags.NONE, 10000)\n"
            "print('released', flush=True)\nGLib.MainLoop().run()")
        self.assertTrue(wait_for(self.served, 20), run.report())
        process = subprocess.Popen([CLIENT_PYTHON, "-c", script], env=self.env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(self.end_process, process)
        self.assertTrue(process.stdout.readline().strip().isdigit())
        self.assertTrue(run.no_clock_for(2 * IDLE), "a clock while an inhibition was held")
        process.stdin.write("\n")
        process.stdin.flush()
        self.assertEqual(process.stdout.readline().strip(), "released")
        released = time.monotonic()
        self.assert_clock_after_idle_time(run, released)
        self.assertIsNone(process.poll(), "the caller is to outlive its inhibition here")

    def test_the_options_file_and_the_command_line(self):
        folder = os.path.join(self.home, ".config", "chronavia")
        os.makedirs(folder)
        with open(os.path.join(folder, "idle.conf"), "w") as conf:
            conf.write(f"# the clock\n--after {IDLE}s\n--face digital --size 40  # small\n")
        run = self.start("--size", "50")
        clock = self.assert_clock_after_idle_time(run, time.monotonic())
        self.assertEqual(command_line(clock)[1:], ["/s", "--face", "digital", "--size", "50"])

    def test_a_bad_options_file_is_refused_with_its_path(self):
        folder = os.path.join(self.home, ".config", "chronavia")
        os.makedirs(folder)
        path = os.path.join(folder, "idle.conf")
        for name, make, said in (
                ("bad value", lambda: open(path, "w").write("--after 10\n"),
                 "invalid value '10' for --after (1s-24h, as 30s, 5m, 1h or 1h30m)"),
                ("unknown option", lambda: open(path, "w").write("--root\n"),
                 "unknown option '--root'"),
                ("a folder", lambda: os.mkdir(path), "cannot read it: not a regular file")):
            with self.subTest(name):
                make()
                run = self.start()
                self.assertEqual(run.exit_code_within(20), 2, run.report())
                self.assertEqual(run.errors(), f"chronavia-idle: {path}: {said}\n")
                if os.path.isdir(path):
                    os.rmdir(path)
                else:
                    os.remove(path)

    def test_without_a_session_bus_none_is_started(self):
        del self.env["DBUS_SESSION_BUS_ADDRESS"]
        run = self.start()
        self.assert_clock_after_idle_time(run, time.monotonic())
        marker = f"DISPLAY={self.display.name}".encode() + b"\0"

        def buses():
            found = []
            for entry in filter(str.isdigit, os.listdir("/proc")):
                try:
                    with open(f"/proc/{entry}/comm") as comm, \
                            open(f"/proc/{entry}/environ", "rb") as environ:
                        if comm.read().strip() == "dbus-daemon" and marker in environ.read():
                            found.append(int(entry))
                except OSError:
                    pass
            return [pid for pid in found if pid != self.bus]  # the test's own
        started = buses()
        for pid in started:
            self.end_pid(pid)
        self.assertEqual(started, [], "a session bus was started")

    def test_signals_end_it_with_0_and_the_clock_with_it(self):
        for sent in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sent.name):
                run = self.start()
                clock = self.assert_clock_after_idle_time(run, time.monotonic())
                run.process.send_signal(sent)
                self.assertEqual(run.exit_code_within(20), 0, run.report())
                self.assertTrue(wait_for(lambda: not os.path.exists(f"/proc/{clock}"), 10),
                                "the clock outlived chronavia-idle")
                self.assertEqual(run.errors(), "")
                self.key()  # the next run counts its idle time from its own start

    def test_the_display_gone_ends_it_with_0_and_the_clock_with_it(self):
        run = self.start()
        clock = self.assert_clock_after_idle_time(run, time.monotonic())
        self.display.close()
        self.assertEqual(run.exit_code_within(20), 0, run.report())
        self.assertTrue(wait_for(lambda: not os.path.exists(f"/proc/{clock}"), 10),
                        "the clock outlived chronavia-idle")


class OtherHostTest(IdleSession):
    """Beside another host it says so in one line and ends with 1, before any clock."""

    def assert_refused(self, line):
        run = self.start()
        self.assertEqual(run.exit_code_within(20), 1, run.report())
        self.assertEqual(run.errors(), f"chronavia-idle: {line}\n")
        self.assertEqual(children(run.process.pid), [])

    def test_xscreensaver(self):
        self.display.run("xprop", "-root", "-f", "_SCREENSAVER_VERSION", "8s", "-set",
                         "_SCREENSAVER_VERSION", "6.06", check=True)
        self.assert_refused("XScreenSaver runs on this display and starts the saver itself")

    def test_mate_and_xfce(self):
        for name, line in (
                ("org.mate.ScreenSaver",
                 "MATE's screen saver runs in this session and starts the saver itself"),
                ("org.xfce.ScreenSaver",
                 "Xfce's screen saver runs in this session and starts the saver itself")):
            with self.subTest(name=name):
                owner, said = self.client(NAME_OWNER, name)
                self.assertEqual(said, "owned")
                self.assert_refused(line)
                self.end_process(owner)

    def test_another_chronavia_idle(self):
        first = self.start()
        self.assertTrue(wait_for(self.served, 20), first.report())
        self.assert_refused("another chronavia-idle runs in this session")
        self.assertIsNone(first.process.poll(), first.report())
        # The same display under another of its names is the same session.
        self.env = dict(self.env, DISPLAY=self.display.name + ".0")
        self.assert_refused("another chronavia-idle runs in this session")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    PROGRAM = os.path.abspath(sys.argv.pop(1))  # the rest may name tests to run
    missing = [tool for tool in ("Xvfb", "xdotool", "xprop", "dbus-daemon", "gdbus",
                                 CLIENT_PYTHON)
               if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[1:]])
