#!/usr/bin/env python3
"""chronavia-idle in GNOME Shell (headless, input through Mutter's RemoteDesktop), which speaks
no Wayland idle protocol: Mutter's idle monitor tells the idle time. Keys keep the clock away;
it comes after the idle time and goes on a key, also where the clock's window never reads one;
it comes again. The session manager's idle inhibitors hold it back; SIGTERM and the shell's end
end it with 0 and the clock with it. GNOME on X11 (the shell on Xvfb) too: Mutter's idle time
before the X server's, from each shell that takes its place.

gnome-session is not installed here: a small org.gnome.SessionManager of the test's own serves
the calls that players make (Inhibit, Uninhibit, IsInhibited, the inhibitors' signals; an
inhibitor ends with its caller). Mutter itself holds back its idle watches by the session
manager's InhibitedActions property: the manager offers it in one case only, as gnome-session
does, and in the others the clock is held back by chronavia-idle alone.

usage: idle_gnome_test.py CHRONAVIA-IDLE (the saver chronavia beside it)
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk_checks import output_problem  # noqa: E402
from gnome_shell import SYSTEM_BUS, Session  # noqa: E402
from idle_run import IdleRun, children, command_line, wait_for  # noqa: E402
from user_session import BACKGROUND, UserSession, log_tail  # noqa: E402
from x11 import Display  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PROGRAM = None  # chronavia-idle, from the command line
IDLE = 3  # seconds: --after
# How long past its time the clock may take to show on a busy machine.
LATE = 20
# A start measured from the last input can look this much early: that input went out before
# the test took the time.
EARLY = 0.5
KEY_SHIFT = 42  # its evdev code
CLIENT_PYTHON = "/usr/bin/python3"  # Debian's, for its GObject bindings
GNOME_SESSION = "/usr/libexec/gnome-session-binary"
# GsmInhibitorFlag: suspend and idle.
SUSPEND, IDLE_FLAG = 4, 8

# The session manager's inhibitors as gnome-session serves them.
SESSION_MANAGER = r"""
import sys
from gi.repository import Gio, GLib

# With --inhibited-actions its property too, changed after each signal as gnome-session does.
ACTIONS = "--inhibited-actions" in sys.argv
XML = '''<node><interface name="org.gnome.SessionManager">
  <method name="Inhibit"><arg type="s" direction="in"/><arg type="u" direction="in"/>
    <arg type="s" direction="in"/><arg type="u" direction="in"/>
    <arg type="u" direction="out"/></method>
  <method name="Uninhibit"><arg type="u" direction="in"/></method>
  <method name="IsInhibited"><arg type="u" direction="in"/><arg type="b" direction="out"/></method>
  <signal name="InhibitorAdded"><arg type="o"/></signal>
  <signal name="InhibitorRemoved"><arg type="o"/></signal>
  %s
</interface></node>''' % ('<property name="InhibitedActions" type="u" access="read"/>'
                          if ACTIONS else "")
PATH = "/org/gnome/SessionManager"
NAME = "org.gnome.SessionManager"
inhibitors = {}  # cookie: (caller, flags, the watch of its caller)
cookies = iter(range(1, 1 << 31))

def actions():
    flags = 0
    for _, inhibitor_flags, _ in inhibitors.values():
        flags |= inhibitor_flags
    return flags

def changed(bus, signal, cookie, before):
    bus.emit_signal(None, PATH, NAME, signal,
                    GLib.Variant("(o)", (f"{PATH}/Inhibitor{cookie}",)))
    if ACTIONS and actions() != before:
        GLib.timeout_add(1000, tell_actions, bus, actions())

def tell_actions(bus, flags):
    # gnome-session tells the property's change from an idle callback, which may run after
    # it answered IsInhibited: late here, so that Mutter learns it after chronavia-idle.
    bus.emit_signal(None, PATH, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                    GLib.Variant("(sa{sv}as)", (NAME, {
                        "InhibitedActions": GLib.Variant("u", flags)}, [])))
    return False

def removed(bus, cookie):
    before = actions()
    caller, flags, watch = inhibitors.pop(cookie)
    Gio.bus_unwatch_name(watch)
    changed(bus, "InhibitorRemoved", cookie, before)

def vanished(bus, caller):
    for cookie in [c for c, (who, *_) in inhibitors.items() if who == caller]:
        removed(bus, cookie)

def called(bus, sender, path, interface, method, args, invocation):
    if method == "Inhibit":
        before = actions()
        cookie = next(cookies)
        watch = Gio.bus_watch_name_on_connection(bus, sender, Gio.BusNameWatcherFlags.NONE,
                                                 None, lambda c, name: vanished(c, name))
        inhibitors[cookie] = (sender, args[3], watch)
        invocation.return_value(GLib.Variant("(u)", (cookie,)))
        changed(bus, "InhibitorAdded", cookie, before)
    elif method == "Uninhibit":
        if args[0] not in inhibitors:
            invocation.return_dbus_error("org.gnome.SessionManager.GeneralError",
                                         "Unable to uninhibit: Invalid cookie")
            return
        invocation.return_value(None)
        removed(bus, args[0])
    elif method == "IsInhibited":
        invocation.return_value(GLib.Variant("(b)", (bool(actions() & args[0]),)))

def acquired(bus, name):
    print("owned", flush=True)

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], called,
                    lambda *_: GLib.Variant("u", actions()), None)
Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE, acquired, None)
GLib.MainLoop().run()
"""

# A player that takes an inhibitor of the flags given and prints its cookie; a line on its
# input ends it with Uninhibit, after which it says so and stays.
PLAYER = r"""
import sys, threading
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
def call(method, signature, *args):
    return bus.call_sync("org.gnome.SessionManager", "/org/gnome/SessionManager",
                         "org.gnome.SessionManager", method, GLib.Variant(signature, args),
                         None, Gio.DBusCallFlags.NONE, 10000, None).unpack()
cookie = call("Inhibit", "(susu)", "player", 0, "a film", int(sys.argv[1]))[0]
print(cookie, flush=True)
sys.stdin.readline()
call("Uninhibit", "(u)", cookie)
print("released", flush=True)
threading.Event().wait()
"""

# A saver that shows nothing and reads no input, as one whose window the shell gave no
# keyboard: only chronavia-idle can end it. Under its own name, by which the test finds it.
DEAF_SAVER = '#!/bin/bash\nexec -a "$0" sleep 1000\n'


def deaf_copy(test):
    """A copy of chronavia-idle beside a saver that reads no input, removed with the test's
    class."""
    folder = tempfile.mkdtemp(prefix="chronavia-idle-gnome-")
    test.addClassCleanup(shutil.rmtree, folder, True)
    os.chmod(folder, 0o755)
    program = os.path.join(folder, os.path.basename(PROGRAM))
    shutil.copy(PROGRAM, program)
    with open(os.path.join(folder, "chronavia"), "w") as saver:
        saver.write(DEAF_SAVER)
    for path in (program, os.path.join(folder, "chronavia")):
        os.chmod(path, 0o755)
    return program


class GnomeX11Session(UserSession):
    """GNOME on X11: GNOME Shell as the window manager of an Xvfb display, on a session bus
    and a private system bus of its own; input through XTEST. The bus outlives the shell, so
    that another shell can take its place."""

    def __init__(self):
        super().__init__("chronavia-gnome-x11-", 1280, 800)
        self.display = self._system_bus = self._bus = None
        self._shells = []
        try:
            self.display = Display(self.width, self.height)
            system_socket = os.path.join(self.runtime, "system-bus")
            self.env.update(DISPLAY=self.display.name, XDG_SESSION_TYPE="x11",
                            GSETTINGS_BACKEND="keyfile",
                            DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + system_socket)
            # The shell writes into its home: the runtime folder, which the user owns.
            self.env["HOME"] = self.runtime
            config = self._file("system-bus.conf", SYSTEM_BUS.format(socket=system_socket))
            self._system_bus = self.popen(["dbus-daemon", "--config-file", config, "--nofork"],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not wait_for(lambda: os.path.exists(system_socket), 30):
                raise RuntimeError("the system bus did not start")
            bus = self.popen(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], stdout=subprocess.PIPE, text=True)
            address, pid = bus.communicate()[0].split()
            self._bus = int(pid)
            self.env["DBUS_SESSION_BUS_ADDRESS"] = address
            self.start_shell()
        except BaseException:
            self.close()
            raise

    def start_shell(self):
        """A shell that takes the display and the bus's names from the one before, which ends;
        once it has started."""
        log = os.path.join(self._folder, f"shell-{len(self._shells)}.log")
        with open(log, "w") as out:
            shell = self.popen(["gnome-shell", "--x11", "--replace"], stdout=out,
                               stderr=subprocess.STDOUT)
        self._shells.append(shell)
        if not wait_for(lambda: "GNOME Shell started at" in log_tail(log), 60, 0.2):
            raise RuntimeError(f"the shell did not start; its log: {log_tail(log)}")
        for replaced in self._shells[:-1]:
            if not wait_for(lambda: replaced.poll() is not None, 30):
                raise RuntimeError("the shell replaced did not end")

    def key(self):
        self.display.xdotool("key", "shift")

    def end_shell(self):
        """Ends the shell; the bus and the X server stay."""
        for shell in self._shells:
            self._end(shell)

    def close(self):
        self.end_shell()
        if self._bus:
            try:
                os.kill(self._bus, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if self._system_bus:
            self._end(self._system_bus)
        if self.display:
            self.display.close()
        super().close()


class IdleGnomeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session(monitors=((1280, 800),))
        cls.addClassCleanup(cls.session.close)
        cls.monitor = cls.session.monitors()[0]
        # Beside each other, as installed: chronavia-idle runs the chronavia of its folder.
        cls.program = cls.session.install(PROGRAM)
        cls.session.install(os.path.join(os.path.dirname(PROGRAM), "chronavia"))
        cls.deaf_program = deaf_copy(cls)
        os.makedirs(SHOTS, exist_ok=True)

    def setUp(self):
        # The idle time of each case counts from its start, not from the case before.
        self.key()

    def start(self, program=None):
        run = IdleRun(program or self.program, ("--after", f"{IDLE}s"), self.session.env,
                      popen=self.session.popen)
        self.addCleanup(run.stop)
        return run

    def client(self, script, *args):
        """A test client of the session that has said its first line, and that line."""
        process = self.session.popen([CLIENT_PYTHON, "-c", script, *args],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(self.end_process, process)
        return process, process.stdout.readline().strip()

    @staticmethod
    def end_process(process):
        if process.poll() is None:
            process.kill()
        process.wait()
        for stream in (process.stdin, process.stdout):
            if stream:
                stream.close()

    @staticmethod
    def end_inhibitor(process):
        """Ends gnome-session-inhibit by ending its command, which it does not end itself."""
        for child in children(process.pid):
            try:
                os.kill(child, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def key(self):
        self.session.key(KEY_SHIFT)
        self.last_input = time.monotonic()

    def move(self):
        # One pixel and back: far within what the saver lets pass itself.
        self.session.move_by(1, 0)
        self.session.move_by(-1, 0)
        self.last_input = time.monotonic()

    def clock_problem(self, path=None):
        shot = self.session.part(self.session.screenshot(path), self.monitor["rect"])
        return output_problem(shot, BACKGROUND, True, self.monitor["scale"])

    def assert_clock_after_idle_time(self, run, since, name=None):
        """The clock shows, not before IDLE seconds after since; with its picture on the
        monitor where it is the real saver."""
        clock = run.wait_for_clock(IDLE + LATE)
        self.assertIsNotNone(clock, "no clock after the idle time; " + run.report())
        self.assertGreaterEqual(time.monotonic() - since, IDLE - EARLY, "the clock came early")
        if name:
            self.assertEqual(command_line(clock)[1:], ["/s"])
            path = os.path.join(SHOTS, f"idle-gnome-{name}.png")
            self.assertTrue(wait_for(lambda: self.clock_problem(path) is None, 30, 0.2),
                            f"{self.clock_problem(path)}, see {path}; {run.report()}")
        return clock

    def assert_clock_gone(self, run, what):
        self.assertTrue(run.wait_for_no_clock(LATE), f"{what} did not end the clock")
        path = os.path.join(SHOTS, "idle-gnome-gone.png")
        self.assertTrue(wait_for(lambda: self.session.desktop_shows(
            self.session.screenshot(path)), 30, 0.2), f"the desktop did not show, see {path}")

    def test_clock_after_the_idle_time_gone_on_a_key_and_again(self):
        run = self.start()
        # Input each second for twice the idle time: no clock.
        self.assertTrue(run.no_clock_for(2 * IDLE, during=self.key), "a clock while keys came")
        self.assert_clock_after_idle_time(run, self.last_input, "clock")
        self.key()
        self.assert_clock_gone(run, "a key")
        self.assert_clock_after_idle_time(run, self.last_input, "again")
        self.assertIsNone(run.process.poll(), run.report())

    def idle_time(self):
        """The session's idle time that Mutter tells, in seconds."""
        said = self.session.popen(
            ["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.IdleMonitor",
             "--object-path", "/org/gnome/Mutter/IdleMonitor/Core", "--method",
             "org.gnome.Mutter.IdleMonitor.GetIdletime"],
            stdout=subprocess.PIPE, text=True).communicate()[0]
        return int(said.split()[1].rstrip(",)")) / 1000

    def test_the_idle_time_before_the_start_does_not_count(self):
        self.assertTrue(wait_for(lambda: self.idle_time() > 2 * IDLE, 30, 0.5))
        started = time.monotonic()
        self.assert_clock_after_idle_time(self.start(), started)

    def test_input_ends_a_clock_that_reads_none(self):
        # Mutter's report of input, not the saver's window, ends it: a pointer move of a pixel
        # too, which the saver itself lets pass.
        run = self.start(self.deaf_program)
        for what, send in (("a key", self.key), ("a pointer move", self.move)):
            with self.subTest(what):
                self.assert_clock_after_idle_time(run, self.last_input)
                send()
                self.assertTrue(run.wait_for_no_clock(LATE), f"{what} did not end the clock")
        self.assertIsNone(run.process.poll(), run.report())

    def held_until_released(self, before, flags, ends, actions):
        """An inhibitor of the flags holds the clock back, taken before chronavia-idle's start
        or after; the clock comes after the idle time once it ends by Uninhibit or with its
        caller. With the manager's InhibitedActions, Mutter holds back its watches too, and
        counts its idle time afresh as the inhibitor ends: held until the idle time before is
        longer than the clock may be late, so that counting from then would be seen."""
        manager = player = run = None
        try:
            manager, said = self.client(SESSION_MANAGER, *actions)
            self.assertEqual(said, "owned")
            if before:
                player, cookie = self.client(PLAYER, str(flags))
            run = self.start()
            if not before:
                # Taken once chronavia-idle has asked the manager at its start.
                self.assertTrue(run.no_clock_for(1), run.report())
                player, cookie = self.client(PLAYER, str(flags))
            self.assertTrue(cookie.isdigit(), cookie)
            self.assertTrue(run.no_clock_for(3 * IDLE), "a clock while an inhibitor was held")
            if actions:
                self.assertTrue(wait_for(lambda: self.idle_time() > IDLE + LATE, 2 * LATE, 0.5))
                self.assertIsNone(run.clock(), "a clock while an inhibitor was held")
            if ends == "uninhibit":
                player.stdin.write("\n")
                player.stdin.flush()
                self.assertEqual(player.stdout.readline().strip(), "released")
            else:
                self.end_process(player)
            self.assert_clock_after_idle_time(run, time.monotonic())
        finally:
            # Nothing of this case holds the next one back.
            for process in (player, manager):
                if process:
                    self.end_process(process)
            if run:
                run.stop()
            self.key()

    def test_the_session_managers_idle_inhibitors_hold_the_clock_back(self):
        for before, flags, ends, actions in (
                (True, IDLE_FLAG, "uninhibit", ()),
                (False, IDLE_FLAG | SUSPEND, "exit", ()),
                (True, IDLE_FLAG, "uninhibit", ("--inhibited-actions",))):
            with self.subTest(held_before_the_start=before, ended_by=ends, actions=actions):
                self.held_until_released(before, flags, ends, actions)
        # An inhibitor of suspending alone holds nothing back.
        manager, said = self.client(SESSION_MANAGER)
        self.assertEqual(said, "owned")
        player, cookie = self.client(PLAYER, str(SUSPEND))
        self.assertTrue(cookie.isdigit(), cookie)
        self.assert_clock_after_idle_time(self.start(), self.last_input)

    def gnome_session(self):
        """GNOME's own session manager in the shell's session, with a session of no
        components, started by nothing else; ended with the test."""
        folder = tempfile.mkdtemp(prefix="chronavia-gnome-session-")
        self.addCleanup(shutil.rmtree, folder, True)
        os.makedirs(os.path.join(folder, "data", "gnome-session", "sessions"))
        os.makedirs(os.path.join(folder, "config"))
        with open(os.path.join(folder, "data", "gnome-session", "sessions",
                               "chronavia-test.session"), "w") as session:
            session.write("[GNOME Session]\nName=Test\nRequiredComponents=\n")
        for root, folders, _ in os.walk(folder):
            for name in [root, *(os.path.join(root, f) for f in folders)]:
                os.chmod(name, 0o755)
        os.chmod(os.path.join(folder, "data", "gnome-session", "sessions",
                              "chronavia-test.session"), 0o644)
        env = dict(self.session.env, XDG_DATA_DIRS=os.path.join(folder, "data") + ":/usr/share",
                   XDG_CONFIG_DIRS=os.path.join(folder, "config"), XDG_CURRENT_DESKTOP="GNOME")
        # No --builtin (gone in 48): without systemd it starts on its own after saying so.
        manager = self.session.popen([GNOME_SESSION, "--session=chronavia-test",
                                      "--disable-acceleration-check"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.end_process, manager)

        def serves():
            return self.session.popen(
                ["gdbus", "call", "--session", "--dest", "org.gnome.SessionManager",
                 "--object-path", "/org/gnome/SessionManager", "--method",
                 "org.gnome.SessionManager.IsInhibited", str(IDLE_FLAG)],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True
            ).communicate()[0].strip() == "(false,)"
        self.assertTrue(wait_for(serves, 30, 0.2), "gnome-session did not start")
        return manager

    def test_gnome_sessions_own_inhibitor_holds_the_clock_back(self):
        # The desktop's own chain: gnome-session-inhibit holds an idle inhibitor while its
        # command runs, as a player asks it. Mutter reads gnome-session's inhibited actions too
        # and holds its watches back; the fake manager's cases above leave that out.
        manager = self.gnome_session()
        run = self.start()
        self.assertTrue(run.no_clock_for(1), run.report())
        # The player is its command: it ends, and gnome-session-inhibit with it, as when a
        # film ends. A minute at most, should it be left behind.
        player = self.session.popen(["gnome-session-inhibit", "--inhibit", "idle", "--reason",
                                     "a film", "sleep", "60"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.addCleanup(self.end_inhibitor, player)
        self.assertTrue(wait_for(lambda: children(player.pid), 20), "no player started")
        self.assertTrue(run.no_clock_for(3 * IDLE), "a clock while an inhibitor was held")
        self.end_inhibitor(player)
        self.assert_clock_after_idle_time(run, time.monotonic())
        self.assertIsNone(manager.poll(), "gnome-session ended")
        run.stop()
        self.end_process(manager)

    def test_sigterm_ends_it_with_0_and_the_clock_with_it(self):
        run = self.start()
        clock = self.assert_clock_after_idle_time(run, self.last_input, "sigterm")
        run.process.send_signal(signal.SIGTERM)
        self.assertEqual(run.exit_code_within(20), 0, run.report())
        self.assertTrue(wait_for(lambda: not os.path.exists(f"/proc/{clock}"), 10),
                        "the clock outlived chronavia-idle")
        self.assert_clock_gone(run, "SIGTERM")
        self.assertEqual(run.errors(), "")


class ShellEndTest(unittest.TestCase):
    def test_the_shell_gone_ends_it_with_0_and_the_clock_with_it(self):
        session = Session(monitors=((1280, 800),))
        self.addCleanup(session.close)
        program = session.install(PROGRAM)
        session.install(os.path.join(os.path.dirname(PROGRAM), "chronavia"))
        run = IdleRun(program, ("--after", f"{IDLE}s"), session.env, popen=session.popen)
        self.addCleanup(run.stop)
        clock = run.wait_for_clock(IDLE + LATE)
        self.assertIsNotNone(clock, "no clock after the idle time; " + run.report())
        session.close()
        self.assertEqual(run.exit_code_within(20), 0, run.report())
        self.assertTrue(wait_for(lambda: not os.path.exists(f"/proc/{clock}"), 10),
                        "the clock outlived chronavia-idle")


def shell_runs_on_x11():
    """Whether this Mutter was built with its X11 backend (GNOME on X11 exists)."""
    said = subprocess.run(["gnome-shell", "--help"], capture_output=True, text=True)
    return "--x11 " in said.stdout + said.stderr


class GnomeX11Test(unittest.TestCase):
    @unittest.skipUnless(shell_runs_on_x11(), "this GNOME Shell has no X11 backend")
    def test_mutters_idle_time_from_each_shell(self):
        session = GnomeX11Session()
        self.addCleanup(session.close)
        run = IdleRun(deaf_copy(self), ("--after", f"{IDLE}s"), session.env,
                      popen=session.popen)
        self.addCleanup(run.stop)
        # A shell that replaces the one before takes Mutter's names from it; one that starts
        # after the last ended finds them free. Either's watches count.
        for shell, change in (("first", None), ("replaced", session.start_shell),
                              ("restarted", lambda: (session.end_shell(), session.start_shell()))):
            with self.subTest(shell=shell):
                if change:
                    change()
                self.assertIsNotNone(run.wait_for_clock(IDLE + LATE),
                                     "no clock after the idle time; " + run.report())
                # Only Mutter's report of input ends a saver that reads none: it was chosen
                # before the X server's own idle time.
                session.key()
                self.assertTrue(run.wait_for_no_clock(LATE), "a key did not end the clock")
        clock = run.wait_for_clock(IDLE + LATE)
        self.assertIsNotNone(clock, "no clock after the idle time; " + run.report())
        run.process.send_signal(signal.SIGTERM)
        self.assertEqual(run.exit_code_within(20), 0, run.report())
        self.assertTrue(wait_for(lambda: not os.path.exists(f"/proc/{clock}"), 10),
                        "the clock outlived chronavia-idle")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    PROGRAM = os.path.abspath(sys.argv.pop(1))  # the rest may name tests to run
    missing = [tool for tool in ("gnome-shell", "dbus-daemon", "dbus-run-session", "convert",
                                 "gdbus", "Xvfb", "xdotool", CLIENT_PYTHON, GNOME_SESSION,
                                 "gnome-session-inhibit")
               if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[1:]])
