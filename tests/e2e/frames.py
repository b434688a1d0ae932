"""Whole frames drawn by chronavia-snapshot, to compare a running program's screen with."""

import os
import subprocess
import tempfile
import time


def frame_rgb(snapshot, moment, env, options=()):
    """The RGB bytes of the full-screen frame for a local time (a datetime), with the face
    options given."""
    with tempfile.TemporaryDirectory() as folder:
        frame = os.path.join(folder, "frame.png")
        subprocess.run([snapshot, "--time", moment.strftime("%Y-%m-%d %H:%M:%S"), *options,
                        "-o", frame],
                       env=dict(os.environ, **env), check=True, capture_output=True)
        return subprocess.run(["convert", frame, "-depth", "8", "rgb:-"], check=True,
                              capture_output=True).stdout


class Frames:
    """The frames of candidate moments, each drawn once."""

    def __init__(self, snapshot, env, options=()):
        self.snapshot, self.env, self.options, self._drawn = snapshot, env, options, {}

    def shown(self, screen, candidates):
        """The first candidate whose frame is the screen (RGB bytes) pixel for pixel, or None."""
        for moment in candidates:
            if moment not in self._drawn:
                self._drawn[moment] = frame_rgb(self.snapshot, moment, self.env, self.options)
            if self._drawn[moment] == screen:
                return moment
        return None


def shown_moment(display, snapshot, candidates, env, shot, timeout=20):
    """The candidate whose frame the screen shows pixel for pixel, or None when none does
    within timeout seconds. A screenshot can catch the server between two parts of one frame,
    and a loaded machine takes long for one, so the candidates are those of the moments
    before and after each shot, and a miss is looked at again."""
    frames = Frames(snapshot, env)
    deadline = time.monotonic() + timeout
    while True:
        before = candidates()
        _, _, screen = display.screenshot(shot)
        after = [moment for moment in candidates() if moment not in before]
        moment = frames.shown(screen, before + after)
        if moment or time.monotonic() > deadline:
            return moment
