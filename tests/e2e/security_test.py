#!/usr/bin/env python3
"""End to end (Linux): in every mode the program creates, writes, renames or removes files
only in the user's runtime folder (traced with strace), and a link planted where its lock file
goes is not followed.

usage: security_test.py PROGRAM X11_HOST
"""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher import DisplayTest, ProgramRun, run_tests  # noqa: E402
from x11 import HostWindow  # noqa: E402

TITLE = "Chronavia Free"
CHANGING = re.compile(r'^\d+ +(\w+)\(.*?"([^"]*)".*\) += (-?\d+)')
WRITING_CALLS = {"mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink", "unlinkat",
                 "link", "linkat", "symlink", "symlinkat", "truncate", "creat"}


class SecurityTest(DisplayTest):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.home = os.path.join(folder.name, "home")
        self.runtime = os.path.join(folder.name, "runtime")
        os.mkdir(self.home)
        os.mkdir(self.runtime, 0o700)
        self.trace = os.path.join(folder.name, "trace")
        self.env = {"HOME": self.home, "XDG_RUNTIME_DIR": self.runtime}

    def changed_paths(self):
        """Paths the traced processes created, wrote, renamed or removed (successfully)."""
        changed = set()
        with open(self.trace) as trace:
            for line in trace:
                match = CHANGING.match(line)
                if not match or int(match.group(3)) < 0:
                    continue
                call, path = match.group(1), match.group(2)
                if call in WRITING_CALLS or re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC", line):
                    changed.add(path)
        return changed

    def test_files_only_in_the_runtime_folder(self):
        host = HostWindow(self.display, DisplayTest.helpers[0], 152, 112, 10, 10)
        self.addCleanup(host.close)
        for name, args in (("full screen", ["/s"]), ("dialog", ["/c"]),
                           ("preview", ["/p", str(host.id)]),
                           ("hack", ["--window-id", str(host.id)])):
            with self.subTest(mode=name):
                # timeout ends the program with SIGTERM, inside the trace.
                traced = subprocess.run(
                    ["strace", "-f", "-qq", "-o", self.trace, "-e",
                     "trace=open,openat,creat,truncate," + ",".join(sorted(WRITING_CALLS)),
                     "timeout", "-s", "TERM", "3", DisplayTest.launcher.program, *args],
                    env=dict(DisplayTest.launcher.env(self.display), **self.env),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
                self.assertEqual(traced.returncode, 124, "did not run until the timeout")
                outside = {path for path in self.changed_paths()
                           if not path.startswith(self.runtime + "/") and path != self.runtime
                           and not path.startswith("/dev/")}
                self.assertEqual(outside, set())

    def test_link_where_the_lock_goes_is_not_followed(self):
        target = os.path.join(self.home, "victim")
        os.symlink(target, os.path.join(self.runtime, "ssHoraluxFree.lock"))
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE, env=self.env)
        self.addCleanup(run.stop)
        self.assertTrue(run.alive_after(1.0), "a link kept the saver from running")
        self.assertFalse(os.path.lexists(target))
        self.assertTrue(os.path.islink(os.path.join(self.runtime, "ssHoraluxFree.lock")))


if __name__ == "__main__":
    run_tests(__doc__, tools=["strace"], helpers=1)
