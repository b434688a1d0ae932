"""A virtual X display for end-to-end tests, with the tools a user's actions come from."""

import os
import subprocess
import tempfile
import time

# What a desktop session hands its programs and a test display must not: its session bus (and
# the accessibility bus found through it), session manager, desktop, input method, another
# display, and Qt's platform and scale settings. The programs see the same on every desk.
SESSION_VARIABLES = (
    "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER", "XDG_CURRENT_DESKTOP",
    "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "XDG_SESSION_TYPE", "GTK_IM_MODULE",
    "QT_IM_MODULE", "XMODIFIERS", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",
    "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING")


def end(process, timeout=10):
    """Ends a process as a logout would (so that, for one, libfaketime's shared memory goes with
    it), killed if it has not ended within timeout seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Display:
    """An Xvfb server of its own (optionally with a window manager), ended on close."""

    def __init__(self, width=1024, height=768, window_manager=None, server_args=(), server=None):
        """server: the X server's command (Xvfb with one screen of that size by default)."""
        self.width, self.height = width, height
        read_fd, write_fd = os.pipe()
        server = server or ["Xvfb", "-screen", "0", f"{width}x{height}x24"]
        self._server = subprocess.Popen(
            [*server, "-displayfd", str(write_fd), "-nolisten", "tcp", "-noreset", *server_args],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError(f"{server[0]} did not start")
        self.name = f":{number}"
        # A runtime folder of its own: the program's instance lock lives there, so suites on
        # other displays run beside this one without refusing each other's programs.
        self._runtime = tempfile.TemporaryDirectory(prefix="chronavia-runtime-")
        self.env = {name: value for name, value in os.environ.items()
                    if name not in SESSION_VARIABLES}
        self.env.update(DISPLAY=self.name, XDG_RUNTIME_DIR=self._runtime.name)
        self._window_manager = None
        if window_manager:
            # Openbox runs its start-up command once it manages windows; a window mapped
            # before that may stay unmapped.
            self._window_manager = subprocess.Popen(
                [window_manager, "--startup",
                 "xprop -root -f _CHRONAVIA_WM_READY 8s -set _CHRONAVIA_WM_READY 1"],
                env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not self.wait_for(lambda: '"1"' in self.run("xprop", "-root",
                                                           "_CHRONAVIA_WM_READY"), 30):
                self.close()
                raise RuntimeError(f"{window_manager} did not start")

    def close(self):
        for process in (self._window_manager, self._server):
            if process:
                end(process)
        self._runtime.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def run(self, *command, check=False):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                check=check)
        return result.stdout

    def xdotool(self, *args):
        self.run("xdotool", *args, check=True)

    def visible_windows(self, name):
        """Ids of mapped windows whose title is exactly name."""
        out = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$")
        return [int(line) for line in out.split()]

    def focused_window(self):
        out = self.run("xdotool", "getwindowfocus").split()
        return int(out[0]) if out else None

    def geometry(self, window):
        """(x, y, width, height) of a window on the root."""
        fields = {}
        for line in self.run("xwininfo", "-id", str(window)).splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def screenshot(self, png_path=None):
        """The whole screen as (width, height, RGB bytes); also saved as PNG when asked."""
        with tempfile.TemporaryDirectory() as folder:
            xwd = os.path.join(folder, "screen.xwd")
            self._grab(xwd)
            return self._decoded(xwd, png_path)

    def steady_screenshot(self, png_path=None):
        """A screenshot and whether a grab just before it showed the same. The two grabs come
        back to back and are decoded after, so that a busy machine does not put a second's
        tick between them."""
        with tempfile.TemporaryDirectory() as folder:
            before, xwd = os.path.join(folder, "before.xwd"), os.path.join(folder, "screen.xwd")
            self._grab(before)
            self._grab(xwd)
            with open(before, "rb") as one, open(xwd, "rb") as two:
                steady = one.read() == two.read()
            return self._decoded(xwd, png_path), steady

    def _grab(self, xwd):
        subprocess.run(["xwd", "-root", "-silent", "-out", xwd], env=self.env, check=True)

    @staticmethod
    def _decoded(xwd, png_path):
        if png_path:
            subprocess.run(["convert", f"xwd:{xwd}", png_path], check=True)
        size = subprocess.run(["identify", "-format", "%w %h", f"xwd:{xwd}"], check=True,
                              capture_output=True, text=True).stdout.split()
        rgb = subprocess.run(["convert", f"xwd:{xwd}", "-depth", "8", "rgb:-"], check=True,
                             capture_output=True).stdout
        return int(size[0]), int(size[1]), rgb

    @staticmethod
    def wait_for(condition, timeout, interval=0.05):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = condition()
            if result:
                return result
            time.sleep(interval)
        return condition()

    def window_rgb(self, window):
        """A window's picture as it is on the screen, as RGB bytes; empty once it is gone."""
        with tempfile.TemporaryDirectory() as folder:
            xwd = os.path.join(folder, "window.xwd")
            grabbed = subprocess.run(["xwd", "-id", str(window), "-silent", "-out", xwd],
                                     env=self.env, capture_output=True)
            if grabbed.returncode != 0:
                return b""
            return subprocess.run(["convert", f"xwd:{xwd}", "-depth", "8", "rgb:-"], check=True,
                                  capture_output=True).stdout

    def managed(self):
        """Whether a window manager runs on this display."""
        return self._window_manager is not None


def non_black_pixels(rgb):
    return sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != b"\0\0\0")


class HostWindow:
    """A window of the x11_host helper: a host's preview pane, or XScreenSaver's window."""

    def __init__(self, display, helper, width, height, x, y):
        self.process = subprocess.Popen(
            [helper, str(width), str(height), str(x), str(y)],
            env=display.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.id = int(self.process.stdout.readline(), 16)

    def tell(self, line, answer):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        assert self.process.stdout.readline().strip() == answer

    def destroy(self):
        self.tell("destroy", "destroyed")

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(5)
        self.process.stdout.close()
