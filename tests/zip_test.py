#!/usr/bin/env python3
"""The Windows zip: built by the zip target, it holds Chronavia.scr with its version resource
and the read-me, which names that version and ends each line with CR LF.

usage: zip_test.py BUILD_DIR MAJOR.MINOR.PATCH.TWEAK
"""

import os
import subprocess
import sys
import zipfile

from pe_resources import file_version, read_resources


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    build, version = os.path.abspath(sys.argv[1]), sys.argv[2]
    archive = os.path.join(build, f"Chronavia-{version}-windows.zip")
    if os.path.exists(archive):
        os.remove(archive)
    subprocess.run(["cmake", "--build", build, "--target", "zip"], check=True,
                   capture_output=True)
    with zipfile.ZipFile(archive) as package:
        names = {name.split("/", 1)[1] for name in package.namelist()}
        if names != {"Chronavia.scr", "LIESMICH.txt"}:
            raise SystemExit(f"unexpected contents: {sorted(names)}")
        scr = next(name for name in package.namelist() if name.endswith("Chronavia.scr"))
        found = file_version(read_resources(package.read(scr)))
        readme = next(name for name in package.namelist() if name.endswith("LIESMICH.txt"))
        text = package.read(readme).decode("ascii")
    # Windows line ends throughout: the Notepad of older Windows shows bare LFs as one line.
    ends, lines = text.count("\r\n"), text.count("\n")
    if not ends or lines != ends or text.count("\r") != ends or not text.endswith("\r\n"):
        raise SystemExit(f"LIESMICH.txt: {ends} of its {lines} line ends are CR LF, and its "
                         f"last characters are {text[-2:]!r}")
    # The read-me names this version, and the installer of this version, in both languages.
    if not text.startswith(f"Chronavia Free {version} ") or text.count(
            f"Chronavia-{version}.msi") != 2:
        raise SystemExit(f"LIESMICH.txt does not name version {version}:\n{text}")
    if found != version:
        raise SystemExit(f"file version {found}, expected {version}")
    print(f"{os.path.basename(archive)}: Chronavia.scr {found} and LIESMICH.txt")


if __name__ == "__main__":
    main()
