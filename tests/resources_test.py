#!/usr/bin/env python3
"""The resources of Chronavia.scr: the file version, the name in Windows' screen-saver list, and
a manifest asking for per-monitor DPI awareness and Common Controls 6.

usage: resources_test.py PROGRAM MAJOR.MINOR.PATCH.TWEAK
"""

import sys
import unittest

from pe_resources import file_version, read_resources, string

PROGRAM = VERSION = None


class ResourcesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(PROGRAM, "rb") as program:
            cls.resources = read_resources(program.read())

    def test_file_version(self):
        self.assertEqual(file_version(self.resources), VERSION)

    def test_name_in_the_screen_saver_list(self):
        self.assertEqual(string(self.resources, 1), "Chronavia Free")

    def test_manifest(self):
        manifest = self.resources[(24, 1)].decode("utf-8")
        self.assertIn("<dpiAwareness", manifest)
        self.assertIn("PerMonitorV2", manifest)
        self.assertIn('name="Microsoft.Windows.Common-Controls" version="6.0.0.0"', manifest)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    PROGRAM, VERSION = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
