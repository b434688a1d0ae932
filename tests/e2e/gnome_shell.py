"""A GNOME Shell session for end-to-end tests: the shell on its headless backend with virtual
monitors, without X, on a session bus of its own and a private system bus, run as an ordinary
user (under root, nobody), its desktop in the tests' background colour. Pictures and input come
through the shell's own D-Bus interfaces (Screenshot, RemoteDesktop), from one client that stays
connected for the whole session: a remote-desktop session lasts as long as its caller's
connection, and only a caller that owns org.gnome.Screenshot may take pictures."""

import json
import os
import shutil
import subprocess

from shot_colours import picture
from user_session import BACKGROUND, UserSession, wait_for

# The system bus the shell insists on: no services, everything allowed.
SYSTEM_BUS = """\
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""
# Read by GIO's keyfile backend, which the shell is told to use: no dconf service needed. The
# desktop plain, no hot corner to open the overview, no blanking, no welcome tour.
SETTINGS = """\
[org/gnome/desktop/background]
picture-options='none'
color-shading-type='solid'
primary-color='#{:02x}{:02x}{:02x}'

[org/gnome/desktop/interface]
enable-hot-corners=false

[org/gnome/desktop/session]
idle-delay=uint32 0

[org/gnome/shell]
welcome-dialog-last-shown-version='999'
""".format(*BACKGROUND)
# Starts the shell on the session bus of dbus-run-session and tells the bus's address and the
# shell's process id (the shell ends the bus as it goes).
START = ('echo "$DBUS_SESSION_BUS_ADDRESS" > "$XDG_RUNTIME_DIR/session-bus.tmp" && '
         'mv "$XDG_RUNTIME_DIR/session-bus.tmp" "$XDG_RUNTIME_DIR/session-bus" && '
         'echo $$ > "$XDG_RUNTIME_DIR/shell.pid" && exec "$@"')

# The client: the system's Python, for its GObject bindings. A request a line on stdin, its
# answer a line of JSON on stdout: {"ok": result} or {"error": text}.
AGENT = r'''
import json, sys
from gi.repository import Gio, GLib

bus = Gio.DBusConnection.new_for_address_sync(
    sys.argv[1], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
    | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
remote = None

def call(name, path, interface, method, signature=None, *args):
    body = GLib.Variant(signature, args) if signature else None
    return bus.call_sync(name, path, interface, method, body, None, 0, 10000, None).unpack()

def shell(path, interface, method, signature=None, *args):
    return call("org.gnome.Shell", path, interface, method, signature, *args)

def mutter(what, method, signature=None, *args):
    return call("org.gnome.Mutter." + what, "/org/gnome/Mutter/" + what,
                "org.gnome.Mutter." + what, method, signature, *args)

def device(method, signature, *args):
    global remote
    if remote is None:
        session = mutter("RemoteDesktop", "CreateSession")[0]
        call("org.gnome.Mutter.RemoteDesktop", session,
             "org.gnome.Mutter.RemoteDesktop.Session", "Start")
        remote = session
    call("org.gnome.Mutter.RemoteDesktop", remote, "org.gnome.Mutter.RemoteDesktop.Session",
         method, signature, *args)

def monitors():
    _, physical, logical, properties = mutter("DisplayConfig", "GetCurrentState")
    sizes = {}
    for (connector, *_), modes, _ in physical:
        for _, width, height, *_, mode_properties in modes:
            if mode_properties.get("is-current"):
                sizes[connector] = width, height
    physical_layout = properties.get("layout-mode") == 2
    found = []
    for x, y, scale, transform, primary, connectors, _ in logical:
        width, height = sizes[connectors[0][0]]
        if transform % 2:
            width, height = height, width
        if not physical_layout:
            width, height = round(width / scale), round(height / scale)
        found.append(dict(name=connectors[0][0], rect=[x, y, width, height], scale=scale,
                          primary=primary))
    return found

def overview_off():
    properties = "org.freedesktop.DBus.Properties"
    shell("/org/gnome/Shell", properties, "Set", "(ssv)", "org.gnome.Shell", "OverviewActive",
          GLib.Variant("b", False))
    return shell("/org/gnome/Shell", properties, "Get", "(ss)", "org.gnome.Shell",
                 "OverviewActive")[0]

def shot(path, cursor):
    return shell("/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot", "Screenshot",
                 "(bbs)", cursor == "1", False, path)[0]

requests = {
    "monitors": monitors,
    "overview-off": overview_off,
    "shot": shot,
    "key": lambda code, pressed: device("NotifyKeyboardKeycode", "(ub)", int(code),
                                        pressed == "1"),
    "move": lambda dx, dy: device("NotifyPointerMotionRelative", "(dd)", float(dx),
                                  float(dy)),
}
call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
     "(su)", "org.gnome.Screenshot", 4)
print("ready", flush=True)
for line in sys.stdin:
    name, *args = line.split()
    try:
        answer = {"ok": requests[name](*args)}
    except GLib.Error as error:
        answer = {"error": error.message}
    print(json.dumps(answer), flush=True)
'''


class ShellError(Exception):
    """A request to the shell failed."""


class Session(UserSession):
    """A GNOME Shell session of its own (folder, home, runtime folder, buses, Wayland socket)
    with virtual monitors of the given sizes, side by side, the first the primary; the
    overview closed and a keyboard in the session."""

    def __init__(self, monitors=((1280, 800), (1024, 768))):
        super().__init__("chronavia-gnome-", *monitors[0])
        # The shell writes into its home: one the session's user owns.
        home = os.path.join(self._folder, "home")
        settings = os.path.join(home, ".config", "glib-2.0", "settings")
        os.makedirs(settings)
        with open(os.path.join(settings, "keyfile"), "w") as out:
            out.write(SETTINGS)
        # Told once that the screen cannot lock (no display manager): a banner over the desktop.
        shell_data = os.path.join(home, ".local", "share", "gnome-shell")
        os.makedirs(shell_data)
        open(os.path.join(shell_data, "lock-warning-shown"), "w").close()
        if self._ids:
            for folder, _, files in os.walk(home):
                for path in [folder] + [os.path.join(folder, name) for name in files]:
                    os.chown(path, self._ids["user"], self._ids["group"])
        self.log = os.path.join(self._folder, "shell.log")
        system_socket = os.path.join(self.runtime, "system-bus")
        self.env.update(HOME=home, GSETTINGS_BACKEND="keyfile",
                        DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + system_socket)
        self._shell = self._agent = None
        try:
            config = self._file("system-bus.conf", SYSTEM_BUS.format(socket=system_socket))
            self._system_bus = self.popen(["dbus-daemon", "--config-file", config, "--nofork"],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not wait_for(lambda: os.path.exists(system_socket), 30):
                raise RuntimeError("the system bus did not start")
            with open(self.log, "w") as log:
                self._shell = self.popen(
                    ["dbus-run-session", "--", "sh", "-c", START, "sh", "gnome-shell",
                     "--wayland", "--headless", "--no-x11",
                     *(f"--virtual-monitor={w}x{h}" for w, h in monitors)],
                    stdout=log, stderr=subprocess.STDOUT)
            address = os.path.join(self.runtime, "session-bus")
            if not wait_for(lambda: os.path.exists(address), 30):
                raise RuntimeError(f"no session bus; the shell's log: {self.said()}")
            with open(address) as text:
                self.env["DBUS_SESSION_BUS_ADDRESS"] = text.read().strip()
            self._agent = self.popen(["/usr/bin/python3", "-c", AGENT,
                                      self.env["DBUS_SESSION_BUS_ADDRESS"]],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            if self._agent.stdout.readline().strip() != "ready":
                raise RuntimeError("the D-Bus client did not start")
            # The shell opens the overview as it starts, and logs that it has started once the
            # overview is up: closed before that, it opens again (seen on GNOME Shell 48).
            if not wait_for(lambda: "GNOME Shell started at" in self.said(), 60):
                raise RuntimeError(f"the shell did not start; its log: {self.said()}")
            if not wait_for(lambda: self._try("overview-off") is False, 60, 0.2):
                raise RuntimeError(f"the shell did not start; its log: {self.said()}")
            sockets = [name for name in os.listdir(self.runtime)
                       if name.startswith("wayland-") and not name.endswith(".lock")]
            self.env["WAYLAND_DISPLAY"] = sockets[0]
            # Up once the desktop shows plainly on every monitor, out of the overview.
            if not wait_for(lambda: self.desktop_shows(self.screenshot()), 30, 0.2):
                raise RuntimeError("the desktop's background did not show")
            # The keyboard that the first key brings reaches clients only as held when they
            # get the focus: it comes now, before any client of the tests.
            self.key(42)
            # The pointer from a corner that the edges hold it in: where it is is known from
            # then on (an absolute movement needs a screen cast, and so PipeWire).
            self._ask("move", -100000, 100000)
            self.pointer = (0, self.monitors()[0]["rect"][3] - 1)
        except BaseException:
            self.close()
            raise

    def desktop_shows(self, shot):
        """Whether a shot of the stage shows the plain desktop at the middle and the lower
        corners of every monitor: no window there, nor the overview (which dims it, or shows
        the desktop smaller, amid grey)."""
        width, _, rgb = shot
        return bool(rgb) and all(
            rgb[((y + py) * width + x + px) * 3:][:3] == bytes(BACKGROUND)
            for (x, y, w, h) in (m["rect"] for m in self.monitors())
            for px, py in ((w // 2, h // 2), (10, h - 10), (w - 10, h - 10)))

    def said(self):
        """The end of the shell's log."""
        try:
            with open(self.log, errors="replace") as text:
                return text.read()[-3000:]
        except OSError:
            return "(none)"

    def _ask(self, *request):
        if self._agent.poll() is not None:
            raise ShellError("the D-Bus client has ended")
        self._agent.stdin.write(" ".join(map(str, request)) + "\n")
        self._agent.stdin.flush()
        answer = json.loads(self._agent.stdout.readline() or '{"error": "no answer"}')
        if "error" in answer:
            raise ShellError(f"{request[0]}: {answer['error']}")
        return answer["ok"]

    def _try(self, *request):
        try:
            return self._ask(*request)
        except ShellError:
            return None

    def close(self):
        if self._agent:
            if self._agent.poll() is None:
                self._agent.stdin.close()
                self._agent.wait(10)
            self._agent.stdout.close()
        if self._shell:
            # The shell, not dbus-run-session, which would leave it running: the session bus
            # goes with it.
            try:
                with open(os.path.join(self.runtime, "shell.pid")) as text:
                    os.kill(int(text.read()), 15)
            except (OSError, ValueError):
                pass
            try:
                self._shell.wait(20)
            except subprocess.TimeoutExpired:
                self._shell.kill()
                self._shell.wait()
        if getattr(self, "_system_bus", None):
            self._end(self._system_bus)
        super().close()

    def monitors(self):
        """The logical monitors, primary first: dicts of name, rect (x, y, width, height in
        logical pixels), scale and primary."""
        return sorted(self._ask("monitors"), key=lambda m: not m["primary"])

    def screenshot(self, png_path=None, cursor=False):
        """The whole stage (every monitor) as (width, height, RGB bytes), the pointer in it when
        asked; no bytes where the shell takes no picture."""
        # Written by the shell, as the session's user: into the runtime folder.
        shot = os.path.join(self.runtime, "shot.png")
        if not self._try("shot", shot, int(cursor)):
            return 0, 0, b""
        if png_path:
            shutil.copyfile(shot, png_path)
        # Where no monitor is the picture is transparent: black there.
        return picture(shot, "-background", "black", "-flatten")

    @staticmethod
    def part(shot, rect):
        """The part of a shot of the stage at rect (x, y, width, height), as a shot."""
        width, _, rgb = shot
        x, y, part_width, part_height = rect
        if not rgb:
            return part_width, part_height, b""
        rows = (rgb[((y + row) * width + x) * 3:((y + row) * width + x + part_width) * 3]
                for row in range(part_height))
        return part_width, part_height, b"".join(rows)

    def key(self, keycode):
        """Presses and releases a key, by its evdev code."""
        self._ask("key", keycode, 1)
        self._ask("key", keycode, 0)

    def move_by(self, dx, dy):
        """Moves the pointer by that many logical pixels, within a monitor."""
        self._ask("move", dx, dy)
        self.pointer = (self.pointer[0] + dx, self.pointer[1] + dy)

    def move_to(self, x, y):
        """Moves the pointer to (x, y) of the stage: up or down, then across (side by side,
        the monitors share the height of the lower one)."""
        self.move_by(0, y - self.pointer[1])
        self.move_by(x - self.pointer[0], 0)
