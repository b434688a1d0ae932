"""What the Wayland tests look for in a screenshot, given as (width, height, RGB bytes)."""

import subprocess


def picture(path, *options):
    """A picture file as (width, height, RGB bytes); options go to convert before the output
    (such as a background for transparent parts)."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    rgb = subprocess.run(["convert", path, *options, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return int(size[0]), int(size[1]), rgb


def _rows(shot, x, y, width, height):
    shot_width, shot_height, rgb = shot
    width = shot_width - x if width is None else width
    height = shot_height - y if height is None else height
    for row in range(y, y + height):
        yield rgb[(row * shot_width + x) * 3:(row * shot_width + x + width) * 3]


def shows(shot, colour, x=0, y=0, width=None, height=None):
    """Whether a part of a shot (all of it by default) has a pixel of this colour."""
    pixel = bytes(colour)
    for row in _rows(shot, x, y, width, height):
        at = row.find(pixel)
        while at >= 0:
            if at % 3 == 0:
                return True
            at = row.find(pixel, at + 1)
    return False


def only(shot, colour, x=0, y=0, width=None, height=None):
    """Whether every pixel of a part of a shot has this colour."""
    return all(row == bytes(colour) * (len(row) // 3) for row in _rows(shot, x, y, width, height))
