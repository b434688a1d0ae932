"""What the tests of each Wayland desk look for on an output while the saver runs: no pixel of
the desktop, and either the clock or black. A shot is (width, height, RGB bytes) of one output
in device pixels."""

from dial import AnalogFace, Screen
from shot_colours import only, shows

GRAY, BLACK = (128, 128, 128), (0, 0, 0)


def clock_dots_missing(shot, scale=1):
    """The five-minute dots of the default face (over the whole shot, at that scale) that the
    shot lacks."""
    width, height, _ = shot
    face = AnalogFace(width, height, scale)
    return Screen(*shot).missing([face.dot(5 * n) for n in range(12)], GRAY)


def output_problem(shot, background, clock, scale=1):
    """What is wrong with an output's shot, or None: the desktop's colour anywhere, the clock's
    dots missing where a clock belongs, anything but black where none does."""
    if not shot[2]:
        return "no picture"
    if shows(shot, background):
        return "the desktop shows"
    if clock:
        missing = clock_dots_missing(shot, scale)
        return f"the clock's dots missing at {missing}" if missing else None
    return None if only(shot, BLACK) else "not black"
