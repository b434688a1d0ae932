#!/usr/bin/env python3
"""Makes the Windows zip: the files named, side by side in one folder of the archive.

usage: build_zip.py OUTPUT FOLDER FILE...

The same files give the same bytes, whoever builds them where and when: the members come in
the order named, each with the time SOURCE_DATE_EPOCH (where that is not set, the newest
file's modification time) and the mode 644, and nothing else of the builder's (no owner, no
extra fields).
"""

import os
import stat
import sys
import time
import zipfile

# The earliest time a zip can hold.
EARLIEST = (1980, 1, 1, 0, 0, 0)


def member_time(files):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is not None:
        if not epoch.isdigit():
            raise SystemExit(f"build_zip.py: SOURCE_DATE_EPOCH {epoch!r} is no count of seconds")
        seconds = int(epoch)
    else:
        seconds = max(int(os.stat(path).st_mtime) for path in files)
    return max(EARLIEST, time.gmtime(seconds)[:6])


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    output, folder, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    stamp = member_time(files)
    partial = output + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
        for path in files:
            member = zipfile.ZipInfo(f"{folder}/{os.path.basename(path)}", stamp)
            member.create_system = 3  # Unix, whose mode follows
            member.external_attr = (stat.S_IFREG | 0o644) << 16
            member.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(member, source.read())
    os.replace(partial, output)


if __name__ == "__main__":
    main()
