"""A KWin session for end-to-end tests: kwin_wayland (5.27 or 6) on its virtual backend, with
QPainter compositing (which takes no pictures), on a D-Bus session bus of its own. Where each
window is comes from KWin's scripting; keys and pointer movements from KWin's fake-input
protocol; an output is switched off and on through KWin's output-management protocol, as the
display settings do. KWin and the program run as an ordinary user (under root both run as
nobody).

Run as a program (python3 kwin.py SOCKET), this file is that user's client of those two
protocols, told what to do one line at a time on stdin (see serve)."""

import itertools
import json
import os
import shutil
import socket
import struct
import subprocess
import sys

from user_session import UserSession, wait_for

SOCKET = "wayland-1"
# KWin offers its fake-input protocol only to a program whose desktop file asks for it.
DESKTOP_FILE = """\
[Desktop Entry]
Type=Application
Name=Test input
Exec={program}
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
"""
# KDE's frameworks 6 find desktop files only through the applications menu, which Plasma ships
# and a bare KWin lacks: one that holds them all.
MENU = """\
<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN"
 "http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd">
<Menu><Name>Applications</Name><DefaultAppDirs/><Include><All/></Include></Menu>
"""
# A script for KWin: its last line prints, after the marker, the JSON of what the body puts
# into result. KWin 6 gives windows and outputs as objects (windowList, screens), 5.27 gives
# clients and each output by its index (clientList, numScreens, screen): the helpers speak of
# outputs by index in either.
SCRIPT = """\
function box(r) { return [r.x, r.y, r.width, r.height]; }
var objects = typeof workspace.windowList == "function";
function windows() { return objects ? workspace.windowList() : workspace.clientList(); }
function outputCount() { return objects ? workspace.screens.length : workspace.numScreens; }
function outputOf(w) { return objects ? workspace.screens.indexOf(w.output) : w.screen; }
function outputBox(i) {
  return box(workspace.clientArea(KWin.ScreenArea, objects ? workspace.screens[i] : i,
                                  workspace.currentDesktop));
}
function sendToOutput(w, i) {
  workspace.sendClientToScreen(w, objects ? workspace.screens[i] : i);
}
function activate(w) {
  if (objects)
    workspace.activeWindow = w;
  else
    workspace.activeClient = w;
}
function byCaption(caption) {
  return windows().filter(function (w) { return w.caption == caption; })[0];
}
var result = null;
%(body)s
print("%(marker)s " + JSON.stringify(result));
"""
STATE = """\
result = {
  windows: windows().map(function (w) {
    return {caption: w.caption, fullScreen: w.fullScreen, screen: outputOf(w),
            frame: box(w.frameGeometry), stacking: w.stackingOrder, active: w.active,
            pid: w.pid};
  }),
  outputs: [],
};
for (var i = 0; i < outputCount(); i++)
  result.outputs.push(outputBox(i));
"""


class Session(UserSession):
    """A KWin session of its own (folder, runtime folder, session bus, Wayland socket) with
    outputs side by side (Virtual-0, Virtual-1, ...), each width x height, and no X."""

    def __init__(self, width=1280, height=800, outputs=2):
        super().__init__("chronavia-kwin-", width, height)
        # This file and what it imports, for the user's client (DeskClient).
        here = os.path.dirname(os.path.abspath(__file__))
        for module in ("user_session", "x11"):
            self.install(os.path.join(here, module + ".py"))
        self.client = self.install(os.path.abspath(__file__))
        # The client runs on a copy of the interpreter, which a desktop file of the session's
        # own names: the system's desktop file for python3 would claim the interpreter too.
        python = os.path.realpath(shutil.which("python3", path=self.env["PATH"]))
        self.python = self.install(python)
        self.python_home = os.path.dirname(os.path.dirname(python))
        # A copy: the file capability of /usr/bin/kwin_wayland is refused in a sandbox.
        kwin = self.install(shutil.which("kwin_wayland"))
        # KWin's settings and its cache of desktop files, where its user may write.
        folders = {name: os.path.join(self.runtime, name.lower())
                   for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME")}
        applications = os.path.join(folders["XDG_DATA_HOME"], "applications")
        menus = os.path.join(folders["XDG_CONFIG_HOME"], "menus")
        for folder in (*folders.values(), applications, menus):
            os.makedirs(folder, exist_ok=True)
            self._own(folder)
        for path, text in ((os.path.join(applications, "chronavia-tests-input.desktop"),
                            DESKTOP_FILE.format(program=self.python)),
                           (os.path.join(menus, "applications.menu"), MENU)):
            with open(path, "w") as out:
                out.write(text)
            self._own(path)

        self._processes, self.desk = [], None
        bus = os.path.join(self.runtime, "bus")
        self._processes.append(self.popen(
            ["dbus-daemon", "--session", "--nofork", f"--address=unix:path={bus}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.env.update(DBUS_SESSION_BUS_ADDRESS=f"unix:path={bus}")
        if not wait_for(lambda: os.path.exists(bus), 20):
            self.close()
            raise RuntimeError("no session bus")
        self.log = os.path.join(self.runtime, "kwin.log")
        self._log_read, self._scripts = 0, itertools.count(1)
        with open(self.log, "w") as log:
            self._own(self.log)
            self._processes.append(self.popen(
                [kwin, "--virtual", f"--width={width}", f"--height={height}",
                 f"--output-count={outputs}", f"--socket={SOCKET}", "--no-lockscreen",
                 "--no-global-shortcuts", "--no-kactivities"],
                # QPainter compositing, and no screen of KWin's own: there is no GPU.
                env=dict(self.env, **folders, KWIN_COMPOSE="Q", QT_QPA_PLATFORM="offscreen"),
                stdout=log, stderr=subprocess.STDOUT))
        self.env.update(WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland")
        if not wait_for(lambda: len((self.state() or {}).get("outputs", ())) == outputs, 30):
            said = self.said()
            self.close()
            raise RuntimeError(f"KWin did not start; its log: {said}")
        # A pointer and a keyboard on the desk for the whole session, as a user has them: a
        # client binds the seat's keyboard as it starts, and gets the keys sent later.
        try:
            self.desk = DeskClient(self)
        except RuntimeError:
            self.close()
            raise

    def _own(self, path):
        if self._ids:
            os.chown(path, self._ids["user"], self._ids["group"])

    def said(self):
        """The end of KWin's log."""
        with open(self.log, errors="replace") as text:
            return text.read()[-3000:]

    def close(self):
        if self.desk:
            self.desk.close()
        for process in reversed(self._processes):
            self._end(process)
        super().close()

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              timeout=30, **self._ids)

    def _scripting(self, method, *args):
        return self.run("gdbus", "call", "--session", "--dest", "org.kde.KWin", "--object-path",
                        "/Scripting", "--method", f"org.kde.kwin.Scripting.{method}", *args)

    def evaluate(self, body):
        """The result that a script's body (see SCRIPT) puts into result, or None while KWin
        does not answer."""
        marker = f"chronavia-script-{next(self._scripts)}"
        path = self._file(marker + ".js", SCRIPT % {"body": body, "marker": marker})
        try:
            if self._scripting("loadScript", path, marker).returncode != 0:
                return None
            self._scripting("start")  # runs the scripts loaded and not yet running
            found = wait_for(lambda: self._printed(marker), 10)
            self._scripting("unloadScript", marker)
            return json.loads(found) if found else None
        finally:
            os.remove(path)

    def _printed(self, marker):
        """What the script of that marker printed into KWin's log, once it is there."""
        with open(self.log, "rb") as log:
            log.seek(self._log_read)
            text = log.read()
        at = text.find(marker.encode() + b" ")
        end = text.find(b"\n", at)
        if at < 0 or end < 0:
            return None
        self._log_read += end
        return text[at + len(marker) + 1:end].decode()

    def state(self):
        """What KWin shows, or None while it does not answer: {"windows": [{"caption",
        "fullScreen", "screen" (its output's index), "frame" [x, y, width, height], "stacking"
        (higher is above), "active", "pid"}], "outputs": [[x, y, width, height] by index]}."""
        return self.evaluate(STATE)


class DeskClient:
    """This file run as a program of the session's user: keys, the pointer, outputs."""

    def __init__(self, session):
        self._process = session.popen(
            [session.python, session.client, os.path.join(session.runtime, SOCKET)],
            env=dict(session.env, PYTHONHOME=session.python_home),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self._process.stdout.readline().strip() != "ready":
            self.close()
            raise RuntimeError(f"no fake input; KWin's log: {session.said()}")

    def _tell(self, line):
        """Whether the client did it ("ok"), once it has."""
        self._process.stdin.write(line + "\n")
        self._process.stdin.flush()
        answer = self._process.stdout.readline().strip()
        if answer not in ("ok", "failed"):
            raise RuntimeError(f"the client ended at {line!r}")
        return answer == "ok"

    def key(self, code):
        """Presses and releases the key of that evdev code (30: A)."""
        self._tell(f"key {code}")

    def move_by(self, dx, dy):
        self._tell(f"move {dx} {dy}")

    def move_to(self, x, y):
        """To (x, y) of the desktop, across all outputs."""
        self._tell(f"move_to {x} {y}")

    def enable(self, output, on):
        """Switches the output of that name on or off; whether KWin applied it."""
        return self._tell(f"enable {output} {1 if on else 0}")

    def close(self):
        if self._process.poll() is None:
            self._process.stdin.close()
            self._process.wait(5)
        self._process.stdout.close()


# A Wayland client of its own, for DeskClient: the wire protocol, without file descriptors.

def _uint(value):
    return struct.pack("=I", value)


def _int(value):
    return struct.pack("=i", value)


def _fixed(value):
    return struct.pack("=i", round(value * 256))


def _string(text):
    data = text.encode() + b"\0"
    return _uint(len(data)) + data + b"\0" * (-len(data) % 4)


def _read_string(payload, at=0):
    """The string at that offset of an event's arguments."""
    length = struct.unpack_from("=I", payload, at)[0]
    return payload[at + 4:at + 4 + length - 1].decode(errors="replace")


class Client:
    """One connection to the compositor: the registry's globals, requests, events by object."""

    def __init__(self, path):
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.connect(path)
        self._ids = itertools.count(2)  # 1 is wl_display
        self._buffer = b""
        self.globals = {}  # name: (interface, version)
        self.handlers = {}  # object id: handler(opcode, arguments)
        self._registry = self.send_new(1, 1)  # wl_display.get_registry
        self.handlers[self._registry] = self._global
        self.roundtrip()

    def _global(self, opcode, payload):
        name = struct.unpack_from("=I", payload)[0]
        if opcode == 0:  # global(name, interface, version)
            length = struct.unpack_from("=I", payload, 4)[0]
            version = struct.unpack_from("=I", payload, 8 + (length + 3) // 4 * 4)[0]
            self.globals[name] = (_read_string(payload, 4), version)
        else:  # global_remove(name)
            self.globals.pop(name, None)

    def send(self, target, opcode, *args):
        body = b"".join(args)
        self._socket.sendall(_uint(target) + _uint((8 + len(body)) << 16 | opcode) + body)

    def send_new(self, target, opcode, *args):
        """A request whose first argument is a new object; that object's id."""
        new = next(self._ids)
        self.send(target, opcode, _uint(new), *args)
        return new

    def bind(self, interface, version, name=None):
        """An object for the global of that interface (and name), at most at that version."""
        names = [n for n, (i, _) in self.globals.items() if i == interface and name in (None, n)]
        if not names:
            raise RuntimeError(f"no {interface} offered")
        new = next(self._ids)
        self.send(self._registry, 0, _uint(names[0]), _string(interface),
                  _uint(min(version, self.globals[names[0]][1])), _uint(new))
        return new

    def roundtrip(self):
        """Handles events until the compositor has handled every request sent before."""
        done = []
        callback = self.send_new(1, 0)  # wl_display.sync
        self.handlers[callback] = lambda opcode, payload: done.append(True)
        while not done:
            self._dispatch()
        del self.handlers[callback]

    def _dispatch(self):
        while len(self._buffer) < 8 or len(self._buffer) < self._size():
            data = self._socket.recv(65536)
            if not data:
                raise RuntimeError("the compositor closed the connection")
            self._buffer += data
        size = self._size()
        target, word = struct.unpack_from("=II", self._buffer)
        payload, self._buffer = self._buffer[8:size], self._buffer[size:]
        if target == 1 and word & 0xFFFF == 0:  # wl_display.error(object, code, message)
            raise RuntimeError(f"protocol error: {_read_string(payload, 8)}")
        handler = self.handlers.get(target)
        if handler:
            handler(word & 0xFFFF, payload)

    def _size(self):
        return struct.unpack_from("=I", self._buffer, 4)[0] >> 16


class Desk:
    """KWin's fake input (a pointer and a keyboard) and its output devices, by name."""

    def __init__(self, client):
        self._client = client
        self._input = client.bind("org_kde_kwin_fake_input", 4)
        client.send(self._input, 0, _string("Chronavia tests"), _string("input"))  # authenticate
        self._management = client.bind("kde_output_management_v2", 2)
        self._devices = {}  # object id: output name
        for name, (interface, _) in list(client.globals.items()):
            if interface == "kde_output_device_v2":
                device = client.bind(interface, 2, name)
                client.handlers[device] = lambda opcode, payload, device=device: (
                    opcode == 14 and self._devices.update({device: _read_string(payload)}))
        client.roundtrip()

    def key(self, code):
        for state in (1, 0):  # keyboard_key(code, pressed), then released
            self._client.send(self._input, 10, _uint(code), _uint(state))
        self._client.roundtrip()

    def move_by(self, dx, dy):
        self._client.send(self._input, 1, _fixed(dx), _fixed(dy))  # pointer_motion
        self._client.roundtrip()

    def move_to(self, x, y):
        self._client.send(self._input, 9, _fixed(x), _fixed(y))  # pointer_motion_absolute
        self._client.roundtrip()

    def enable(self, output, on):
        """Switches the output of that name on or off; whether KWin applied it."""
        device = [d for d, name in self._devices.items() if name == output]
        if not device:
            raise RuntimeError(f"no output {output} in {self._devices}")
        result = []
        configuration = self._client.send_new(self._management, 0)  # create_configuration
        self._client.handlers[configuration] = lambda opcode, payload: result.append(opcode)
        self._client.send(configuration, 0, _uint(device[0]), _int(1 if on else 0))  # enable
        self._client.send(configuration, 5)  # apply
        while not result:
            self._client.roundtrip()
        self._client.send(configuration, 6)  # destroy
        return result[0] == 0  # applied, not failed


def serve(path):
    """Prints "ready" once bound, then answers each line of stdin ("key CODE", "move DX DY",
    "move_to X Y", "enable OUTPUT 0|1") with "ok" or "failed"."""
    desk = Desk(Client(path))
    print("ready", flush=True)
    for line in sys.stdin:
        command, *args = line.split()
        if command == "key":
            desk.key(int(args[0]))
        elif command == "move":
            desk.move_by(float(args[0]), float(args[1]))
        elif command == "move_to":
            desk.move_to(float(args[0]), float(args[1]))
        elif not desk.enable(args[0], args[1] == "1"):
            print("failed", flush=True)
            continue
        print("ok", flush=True)


if __name__ == "__main__":
    serve(sys.argv[1])
