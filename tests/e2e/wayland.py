"""A Wayland session for end-to-end tests: sway on its headless backend with XWayland, run with
the program as an ordinary user (sway refuses root; under root both run as nobody), and the
tools a user's actions come from: grim for screenshots, wtype for keys, wl_pointer for the
pointer."""

import json
import os
import shutil
import subprocess

from shot_colours import picture
from user_session import BACKGROUND, UserSession, wait_for  # noqa: F401 (the tests take them from here)

OUTPUT = "output HEADLESS-{n} resolution {width}x{height} position {x} 0 bg #203080 solid_color\n"
CONFIG = """\
{outputs}default_border none
# Hosts keep the size they ask for, as a screen-saver host's pane does.
for_window [shell="xwayland"] floating enable
xwayland force
exec sh -c 'cd "$XDG_RUNTIME_DIR" && echo "$DISPLAY" > x-display.tmp && mv x-display.tmp x-display'
"""


class Session(UserSession):
    """A sway session of its own (folder, runtime folder, Wayland socket, X display)."""

    def __init__(self, width=1280, height=800, outputs=1, started=None, settings=""):
        """outputs side by side, each width x height with the desktop's colour; started of them
        there from the start (all by default), the others for create_output; settings: more
        lines of sway's configuration."""
        super().__init__("chronavia-sway-", width, height)
        lines = "".join(OUTPUT.format(n=n + 1, width=width, height=height, x=n * width)
                        for n in range(outputs))
        config = self._file("config", CONFIG.format(outputs=lines + settings))
        self._sway = subprocess.Popen(
            ["sway", "-c", config],
            env=dict(self.env, WLR_BACKENDS="headless", WLR_RENDERER="pixman",
                     WLR_HEADLESS_OUTPUTS=str(outputs if started is None else started),
                     WLR_LIBINPUT_NO_DEVICES="1"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **self._ids)
        display_file = os.path.join(self.runtime, "x-display")
        if not wait_for(lambda: os.path.exists(display_file), 30):
            self.close()
            raise RuntimeError("sway did not start with XWayland")
        with open(display_file) as text:
            x_display = text.read().strip()
        sockets = [name for name in os.listdir(self.runtime) if name.startswith("sway-ipc")]
        self.env.update(WAYLAND_DISPLAY="wayland-1", DISPLAY=x_display,
                        SWAYSOCK=os.path.join(self.runtime, sockets[0]))
        # A keyboard on the desk for the whole session, as a user has one: a client binds the
        # seat's keyboard when it starts, and the keys of each later wtype reach it.
        self._keyboard = self.popen(["wtype", "-s", str(24 * 3600 * 1000)])
        if not wait_for(lambda: self._capabilities() & 2, 30):
            self.close()
            raise RuntimeError("no keyboard in the session")

    def _capabilities(self):
        """The seat's wl_seat capabilities (1 pointer, 2 keyboard)."""
        seats = self.run("swaymsg", "-t", "get_seats").stdout
        return json.loads(seats)[0]["capabilities"] if seats else 0

    def close(self):
        if getattr(self, "_keyboard", None) and self._keyboard.poll() is None:
            self._keyboard.kill()
            self._keyboard.wait()
        self._end(self._sway)
        super().close()

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              **self._ids)

    def screenshot(self, png_path=None, cursor=False):
        """The output as (width, height, RGB bytes), the pointer in it when asked."""
        shot = os.path.join(self.runtime, "shot.png")
        self.run("grim", *(["-c"] if cursor else []), shot)
        if png_path:
            shutil.copyfile(shot, png_path)
        rgb = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], check=True,
                             capture_output=True).stdout
        return self.width, self.height, rgb

    def outputs(self):
        """The active outputs by name: (x, y, width, height) in logical pixels, scale,
        transform."""
        found = json.loads(self.run("swaymsg", "-t", "get_outputs").stdout or "[]")
        return {o["name"]: ((o["rect"]["x"], o["rect"]["y"], o["rect"]["width"],
                             o["rect"]["height"]), o["scale"], o["transform"])
                for o in found if o.get("active")}

    def output_shot(self, name, png_path=None, cursor=False):
        """One output as (width, height, RGB bytes) in its device pixels; no bytes where grim
        takes none."""
        shot = os.path.join(self.runtime, f"shot-{name}.png")
        if self.run("grim", *(["-c"] if cursor else []), "-o", name, shot).returncode != 0:
            return 0, 0, b""
        if png_path:
            shutil.copyfile(shot, png_path)
        return picture(shot)

    def key(self, name):
        self.run("wtype", "-k", name)

    def windows(self):
        """The windows sway shows, as (name, x, y, width, height, X window id or None,
        shell: "xdg_shell" for Wayland's own, "xwayland" for X11's)."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("name") is not None:
                rect = node["rect"]
                found.append((node["name"], rect["x"], rect["y"], rect["width"],
                              rect["height"], node.get("window"), node.get("shell")))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        tree = self.run("swaymsg", "-t", "get_tree").stdout
        walk(json.loads(tree) if tree else {})
        return found


class Pointer:
    """A virtual pointer device of the session, moved by the wl_pointer helper."""

    def __init__(self, session, helper):
        self._process = session.popen([session.install(helper)], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True)
        if self._process.stdout.readline().strip() != "ready":
            raise RuntimeError("no virtual pointer")
        self._size = (session.width, session.height)

    def _tell(self, line):
        self._process.stdin.write(line + "\n")
        self._process.stdin.flush()
        assert self._process.stdout.readline().strip() == "ok"

    def move_to(self, x, y):
        self._tell(f"abs {x} {y} {self._size[0]} {self._size[1]}")

    def move_by(self, dx, dy):
        self._tell(f"move {dx} {dy}")

    def close(self):
        if self._process.poll() is None:
            self._process.stdin.close()
            self._process.wait(5)
        self._process.stdout.close()
