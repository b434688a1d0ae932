#!/usr/bin/env python3
"""The Windows program carries the file version of the project in its version resource.

usage: version_resource_test.py PROGRAM MAJOR.MINOR.PATCH.TWEAK
"""

import struct
import sys

SIGNATURE = struct.pack("<I", 0xFEEF04BD)  # starts VS_FIXEDFILEINFO


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "rb") as program:
        data = program.read()
    at = data.find(SIGNATURE)
    if at < 0:
        raise SystemExit("no version resource")
    most, least = struct.unpack_from("<II", data, at + 8)
    version = f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"
    if version != sys.argv[2]:
        raise SystemExit(f"file version {version}, expected {sys.argv[2]}")
    print(f"file version {version}")


if __name__ == "__main__":
    main()
