"""Records the windows mapped on a display while a program runs. Checks made after the program
has ended cannot see a window that it showed for a moment: the X server destroys a client's
windows when the client disconnects."""

import itertools
import re
import subprocess
import threading
import time

_MAP = re.compile(r"MapNotify event,[^\n]*\n\s+event 0x[0-9a-f]+, window (0x[0-9a-f]+)")
_names = itertools.count()


class MapWatch:
    """Top-level windows mapped from its start on (a window manager's frames included)."""

    def __init__(self, display, timeout=10):
        self._display = display
        self._process = subprocess.Popen(
            ["xev", "-root", "-event", "substructure", "-event", "property"],
            env=display.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self._text = []
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        # xev selects its events only after it has started: from here on nothing is missed.
        if not self.sync(timeout):
            self.close()
            raise RuntimeError("xev does not report events")

    def _read(self):
        for line in self._process.stdout:
            with self._lock:
                self._text.append(line)

    def _seen(self):
        with self._lock:
            return "".join(self._text)

    def sync(self, timeout=10):
        """Waits until every event the server made before this call has been read."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            # Events reach xev in the server's order: once this property change is seen, so is
            # every map before it. A new name each time, as xev prints names, not values.
            name = f"_CHRONAVIA_SYNC_{next(_names)}"
            self._display.run("xprop", "-root", "-f", name, "8s", "-set", name, "1")
            for _ in range(20):
                if f"({name})" in self._seen():
                    return True
                time.sleep(0.05)
        return False

    def mapped(self):
        """Ids of the windows mapped so far."""
        if not self.sync():
            raise AssertionError("xev stopped reporting events")
        return [int(window, 16) for window in _MAP.findall(self._seen())]

    def close(self):
        if self._process.poll() is None:
            self._process.terminate()
            self._process.wait(5)
        self._reader.join(5)
        self._process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
