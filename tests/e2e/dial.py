"""Where the analog face puts things, for checking screenshots (to about a pixel)."""

import math


def dial_point(diameter, centre_x, centre_y, value):
    angle = value / 60 * 2 * math.pi
    radius = int(diameter / 2)  # truncates toward zero
    return (centre_x + round(radius * math.sin(angle)),
            centre_y - round(radius * math.cos(angle)))


def preview_dots(width, height):
    """The preview's twelve dots, 1 to 12 o'clock, in a pane of that size: a dial 10 pixels in
    from the shorter side."""
    diameter = min(width, height) - 20
    return [dial_point(diameter, width // 2, height // 2, 5 * n) for n in range(1, 13)]


def hand_values(hour, minute, second):
    """Hour, minute and second hand values with the default settings (whole seconds)."""
    minute_value = second / 60 + minute
    return (minute_value / 60 + hour % 12) * 5, minute_value, second


class AnalogFace:
    """The default face on a screen of the given size (margin 40), at a scale: the face of a
    screen that many times smaller, magnified (its fixed lengths times the scale, to the
    nearest pixel, a half to the even one)."""

    def __init__(self, width, height, scale=1):
        self.cx, self.cy = width // 2, height // 2
        self.scale = scale
        self.diameter = min(width, height) - 2 * round(40 * scale)
        self.number_diameter = self.diameter + round(50 * scale)
        hands = self.diameter - round(20 * scale)
        self.hand_diameters = (round(hands * 2 / 3), round(hands * 0.9), hands)

    def dot(self, i):
        return dial_point(self.diameter, self.cx, self.cy, i)

    def hand_points(self, hour, minute, second, shares=(0.3, 0.5, 0.7)):
        """For each hand, points at the given shares of the way from the centre to its tip."""
        result = []
        for diameter, value in zip(self.hand_diameters, hand_values(hour, minute, second)):
            tip_x, tip_y = dial_point(diameter, self.cx, self.cy, value)
            result.append([(round(self.cx + (tip_x - self.cx) * s),
                            round(self.cy + (tip_y - self.cy) * s)) for s in shares])
        return result


class Screen:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def near(self, point, colour, reach=1):
        """Whether a pixel within reach of point has exactly this colour."""
        x, y = point
        return any(self.pixel(x + dx, y + dy) == colour
                   for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))

    def missing(self, points, colour, origin=(0, 0), reach=1):
        """The points (taken from origin: a window's or a monitor's corner) that have no pixel
        of this colour within reach."""
        left, top = origin
        return [(x, y) for x, y in points if not self.near((left + x, top + y), colour, reach)]
