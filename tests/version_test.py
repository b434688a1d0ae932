#!/usr/bin/env python3
"""The version that the project's files write by hand is the one CMake gives the programs:
the README's file names of the installer, the zip and the Debian package, the manual pages'
headers and their translation's. (debian/changelog is checked by the package test, and the
Windows read-me is made from the version when building.)

usage: version_test.py MAJOR.MINOR.PATCH.TWEAK
"""

import os
import re
import sys
import unittest

PROJECT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VERSION = None
NUMBER = r"(\d+(?:\.\d+)*)"
# (file, pattern whose group is a version written there, how often it must be found at least)
PLACES = [
    ("README.md", rf"Chronavia-{NUMBER}\.msi", 1),
    ("README.md", rf"Chronavia-{NUMBER}-windows\.zip", 1),
    ("README.md", rf"chronavia_{NUMBER}_amd64\.deb", 1),
    ("docs/man/chronavia.6", rf'^\.TH .*"Chronavia {NUMBER}"', 1),
    ("docs/man/chronavia-snapshot.1", rf'^\.TH .*"Chronavia {NUMBER}"', 1),
    ("docs/man/chronavia-idle.1", rf'^\.TH .*"Chronavia {NUMBER}"', 1),
    ("docs/man/po/de.po", rf"^\"Project-Id-Version: chronavia {NUMBER}\\n\"", 1),
]


class VersionTest(unittest.TestCase):
    def test_every_place_names_the_projects_version(self):
        for name, pattern, least in PLACES:
            with self.subTest(name=name, pattern=pattern):
                with open(os.path.join(PROJECT, name), encoding="utf-8") as source:
                    found = re.findall(pattern, source.read(), re.MULTILINE)
                self.assertGreaterEqual(len(found), least, "not found")
                self.assertEqual(set(found), {VERSION})


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    VERSION = sys.argv.pop()
    unittest.main(argv=[sys.argv[0], "-v"])
