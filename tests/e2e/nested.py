"""A compositor nested in a headless sway (wayland.Session) for end-to-end tests. Each output of
the nested compositor is a window of the outer sway, on an outer output of its own; pictures of
a nested output are cut from grim shots of the outer sway. Keys (wtype) and the pointer
(wayland.Pointer) reach the nested compositor through the outer sway, and its focused client
from there. Closing an output's window in the outer sway takes that output away."""

import json
import os
import shlex
import shutil
import subprocess
import tempfile

from shot_colours import only
from user_session import log_tail, wait_for
from wayland import Pointer, Session

SOCKET = "nested-1"  # in the outer session's runtime folder
DESKTOP = (0xc0, 0x40, 0xa0)  # the nested desktop's colour, unlike the outer sway's
WESTON_CONFIG = """\
[core]
idle-time=0

[shell]
background-color=0xff{colour}
panel-position=none
locking=false

[input-method]
path=
"""


def _hex(colour):
    return "".join(f"{c:02x}" for c in colour)


class Nested:
    """A nested compositor in an outer sway of its own; a subclass says how it starts and how
    the windows of its outputs are titled. The outputs are numbered from 0 in the order the
    compositor makes them, each in the outer output of that number, width x height."""

    background = DESKTOP  # None where the compositor has no desktop to show

    def __init__(self, outputs=2, width=1024, height=640):
        self.count, self.width, self.height = outputs, width, height
        # Each window is marked with its output's number as it maps (a compositor may retitle
        # it later) and sent to its own outer output; tiled alone there, it is offered the
        # outer output's size.
        rules = "".join(
            f'for_window [title="{self.title(n)}"] mark --add nested-{n}, {self.place(n)}\n'
            for n in range(outputs))
        self.outer = Session(width, height, outputs=outputs, settings=rules)
        self._process = None
        try:
            self.folder = tempfile.mkdtemp(dir=self.outer.runtime, prefix="nested-")
            if self.outer._ids:
                os.chown(self.folder, self.outer._ids["user"], self.outer._ids["group"])
            self.log = os.path.join(self.folder, "compositor.log")
            # Its clients see its socket, and neither the outer sway nor its X display.
            self.env = {k: v for k, v in self.outer.env.items()
                        if k not in ("DISPLAY", "SWAYSOCK")}
            self.env.update(WAYLAND_DISPLAY=SOCKET)
            with open(self.log, "w") as log:
                self._process = self.outer.popen(self.command(), env=self.compositor_env(),
                                                 stdout=log, stderr=subprocess.STDOUT)
            if not wait_for(lambda: len(self.rects()) == outputs, 30):
                raise RuntimeError(f"not {outputs} output windows but {self.outer.windows()}; "
                                   f"its log: {self.said()}")
            self.started()
        except BaseException:
            self.close()
            raise

    # What a subclass says.
    def title(self, n):
        """A regular expression for the title of output n's window as it maps."""
        raise NotImplementedError

    def command(self):
        raise NotImplementedError

    def compositor_env(self):
        return dict(self.outer.env)

    def place(self, n):
        """sway's commands that put output n's window in place."""
        return f"move container to output HEADLESS-{n + 1}"

    def content(self, rect):
        """The output within its window's rectangle (x, y, width, height) in the outer sway."""
        return rect

    def started(self):
        """Returns once the nested desktop shows on every output."""
        def shown(n):
            shot = self.output_shot(n)
            return shot[2] and only(shot, self.background)
        if self.background and not wait_for(lambda: all(map(shown, range(self.count))), 30):
            raise RuntimeError(f"no desktop on the nested outputs; its log: {self.said()}")

    # What the tests use.
    def said(self):
        """The end of the nested compositor's log."""
        return log_tail(self.log)

    def running(self):
        return self._process.poll() is None

    def popen(self, command, env=None, **options):
        """A client of the nested compositor, run as the session's user."""
        return self.outer.popen(command, env=dict(self.env, **(env or {})), **options)

    def install(self, program):
        return self.outer.install(program)

    def _windows(self):
        """The outer sway's tree nodes of the output windows still there, by output number."""
        tree = self.outer.run("swaymsg", "-t", "get_tree").stdout
        found = {}

        def walk(node):
            for mark in node.get("marks", []):
                if mark.startswith("nested-"):
                    found[int(mark[len("nested-"):])] = node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(json.loads(tree) if tree else {})
        return found

    def rects(self):
        """Where each output still there lies in the outer layout, by number: (x, y, width,
        height)."""
        return {n: self.content(tuple(node["rect"][k] for k in ("x", "y", "width", "height")))
                for n, node in self._windows().items()}

    def _shot(self, rect, png_path, cursor):
        x, y, width, height = rect
        shot = os.path.join(self.outer.runtime, "nested-shot.png")
        taken = self.outer.run("grim", *(["-c"] if cursor else []), "-g",
                               f"{x},{y} {width}x{height}", shot)
        if taken.returncode != 0:
            return 0, 0, b""
        if png_path:
            shutil.copyfile(shot, png_path)
        rgb = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], check=True,
                             capture_output=True).stdout
        # The window may have changed its size between the tree and the shot.
        return (width, height, rgb) if len(rgb) == width * height * 3 else (0, 0, b"")

    def output_shot(self, n, png_path=None, cursor=False):
        """Output n as (width, height, RGB bytes), the pointer in it when asked; no bytes once
        the output has gone."""
        rect = self.rects().get(n)
        return self._shot(rect, png_path, cursor) if rect else (0, 0, b"")

    def layout_shot(self, png_path=None):
        """All outputs still there, side by side as they lie, in one shot (the outputs of a
        compositor whose windows fill their outer outputs)."""
        rects = list(self.rects().values())
        if not rects:
            return 0, 0, b""
        left, top = min(r[0] for r in rects), min(r[1] for r in rects)
        right = max(r[0] + r[2] for r in rects)
        bottom = max(r[1] + r[3] for r in rects)
        return self._shot((left, top, right - left, bottom - top), png_path, False)

    def resize_output(self, n, width, height):
        """Gives output n's outer output a new size, which its window takes, and the output
        with it where the compositor follows the size of its windows."""
        self.outer.run("swaymsg", "output", f"HEADLESS-{n + 1}", "resolution",
                       f"{width}x{height}")

    def close_output(self, n):
        """Closes output n's window in the outer sway, as a user closes a window of a nested
        session."""
        self.outer.run("swaymsg", f"[con_mark=nested-{n}]", "kill")

    def key(self, name):
        """A key pressed in one of the output windows, which has the outer sway's focus."""
        windows = self._windows()
        if windows:
            self.outer.run("swaymsg", f"[con_mark=nested-{min(windows)}]", "focus")
        self.outer.key(name)

    def pointer(self, helper):
        """A virtual pointer of the outer sway, moved about the whole outer layout."""
        pointer = Pointer(self.outer, helper)
        pointer._size = (self.count * self.width, self.height)
        return pointer

    def close(self):
        if self._process:
            self.outer._end(self._process)
        self.outer.close()


class Weston(Nested):
    """Weston on its Wayland backend with a shell (desktop-shell.so, kiosk-shell.so): outputs
    of a size of its own in frames of its own, floating in the outer sway."""

    def __init__(self, shell="desktop-shell.so", outputs=2, size=(800, 500)):
        self.shell, self.size = shell, size
        super().__init__(outputs)

    def title(self, n):
        return f"^Weston Compositor - wayland{n}$"

    def place(self, n):
        return f"floating enable, move absolute position {n * self.width + 20} 20"

    def content(self, rect):
        # The frame's sides and bottom are as wide; the title bar takes the rest of the top.
        x, y, width, height = rect
        side = (width - self.size[0]) // 2
        return x + side, y + height - self.size[1] - side, *self.size

    def command(self):
        config = self.outer._file("nested-weston.ini",
                                  WESTON_CONFIG.format(colour=_hex(self.background)))
        width, height = self.size
        return ["weston", "--backend=wayland-backend.so", f"--output-count={self.count}",
                f"--width={width}", f"--height={height}", "--use-pixman",
                f"--socket={SOCKET}", f"--shell={self.shell}", f"--config={config}"]


class KWin(Nested):
    """KWin on its Wayland backend, its outputs the size of their windows. Without Plasma's
    shell KWin's desktop is black: a layer-shell client's background (swaybg) shows instead."""

    def title(self, n):
        return f"^KDE Wayland Compositor WL-{n} "

    def command(self):
        # A copy without the file capability, which a sandbox may refuse; a session bus of
        # its own.
        kwin = self.install(shutil.which("kwin_wayland"))
        return ["dbus-run-session", "--", kwin, "--wayland-display",
                os.path.join(self.outer.runtime, self.outer.env["WAYLAND_DISPLAY"]),
                f"--output-count={self.count}", f"--width={self.width}",
                f"--height={self.height}", f"--socket={SOCKET}"]

    def compositor_env(self):
        # A home it may write its settings into; QPainter compositing, without a GPU.
        home = os.path.join(self.folder, "home")
        os.mkdir(home)
        if self.outer._ids:
            os.chown(home, self.outer._ids["user"], self.outer._ids["group"])
        return dict(self.outer.env, HOME=home, KWIN_COMPOSE="Q")

    def started(self):
        self._background = self.popen(["swaybg", "-c", "#" + _hex(self.background)],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        super().started()

    def close(self):
        # dbus-run-session passes no signal on: KWin ends itself, and the bus with it.
        if self._process and self._process.poll() is None:
            try:
                with open(f"/proc/{self._process.pid}/task/{self._process.pid}/children") as c:
                    children = [int(pid) for pid in c.read().split()]
            except OSError:
                children = []
            for pid in children:
                try:
                    with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                        if b"kwin_wayland" in cmdline.read():
                            os.kill(pid, 15)
                except OSError:
                    pass
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                pass
        if getattr(self, "_background", None):
            self.outer._end(self._background)
        super().close()


class Cage(Nested):
    """cage on wlroots' Wayland backend, its outputs the size of their windows; its one
    application waits for start(), and spans every output, on black. The application's exit
    code comes from a file: cage ends with 0 whatever it returned."""

    background = None

    def title(self, n):
        return f"^wlroots - WL-{n + 1}$"

    def command(self):
        self._script = os.path.join(self.folder, "application")
        # The wait ends with cage too (a run that never starts the application): cage leaves
        # its child behind.
        return ["cage", "-d", "--", "sh", "-c",
                'while [ ! -e "$0" ] && kill -0 $PPID 2>/dev/null; do sleep 0.1; done; '
                '[ -e "$0" ] && . "$0"', self._script]

    def compositor_env(self):
        return dict(self.outer.env, WLR_BACKENDS="wayland", WLR_WL_OUTPUTS=str(self.count),
                    WLR_RENDERER="pixman")

    def start(self, program, *args):
        """The application started: a process whose poll() and wait(timeout) give its exit
        code."""
        self.status = os.path.join(self.folder, "status")
        command = " ".join(shlex.quote(word) for word in (self.install(program), *args))
        script = self.outer._file("application", f"{command}\necho $? > {self.status}\n")
        os.chmod(script, 0o644)
        os.rename(script, self._script)
        return _Application(self)


class _Application:
    """cage's application as a process."""

    def __init__(self, cage):
        self._cage = cage

    def poll(self):
        if self._cage.running():
            return None
        try:
            with open(self._cage.status) as status:
                return int(status.read())
        except (OSError, ValueError):
            return -1  # cage ended before its application did

    def wait(self, timeout=None):
        self._cage._process.wait(timeout)
        return self.poll()
