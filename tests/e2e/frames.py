"""Whole frames drawn by chronavia-snapshot, to compare a running program's screen with."""

import os
import subprocess
import tempfile


def frame_rgb(snapshot, moment, env):
    """The RGB bytes of the full-screen frame for a local time (a datetime)."""
    with tempfile.TemporaryDirectory() as folder:
        frame = os.path.join(folder, "frame.png")
        subprocess.run([snapshot, "--time", moment.strftime("%Y-%m-%d %H:%M:%S"), "-o", frame],
                       env=dict(os.environ, **env), check=True, capture_output=True)
        return subprocess.run(["convert", frame, "-depth", "8", "rgb:-"], check=True,
                              capture_output=True).stdout


def shown_moment(display, snapshot, candidates, env, shot, attempts=3):
    """The candidate whose frame the screen shows pixel for pixel, or None. A screenshot can
    catch the server between two parts of one frame, so a miss is looked at again."""
    frames = {}
    for _ in range(attempts):
        _, _, screen = display.screenshot(shot)
        for moment in candidates():
            if moment not in frames:
                frames[moment] = frame_rgb(snapshot, moment, env)
            if frames[moment] == screen:
                return moment
    return None
