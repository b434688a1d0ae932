#!/usr/bin/env python3
"""End to end on Linux: the local zone changed under the running saver, wherever the change is
made. The clock stands, so only the zone watch can bring the new local time to the screen;
after each change the screen must show, pixel for pixel, the frame of the same instant in the
new zone.

The zone as users have it: TZ unset and /etc/localtime a link (in a private mount namespace
whose /etc is an overlay, so that the machine's own stays as it is), its target replaced as a
tzdata upgrade replaces it, the link pointed elsewhere as timedatectl does, the file rewritten
in place twice within one second; TZ a name under TZDIR; TZ a path through two links.

usage: zone_changes_test.py PROGRAM SNAPSHOT
"""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import zoneinfo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
ZONES = "/usr/share/zoneinfo"
LOCALE = {"LANG": "de_DE.UTF-8", "LC_ALL": ""}
INSTANT = datetime.datetime(2005, 3, 7, 10, 8, 30, tzinfo=datetime.timezone.utc)


def private_etc(store, localtime):
    """A command prefix: the program in a mount namespace of its own, /etc an overlay on the
    machine's with /etc/localtime a link to localtime, TZ unset. store: a folder for the
    overlay's own files."""
    script = ('mount -t tmpfs tmpfs "$1" && mkdir "$1/upper" "$1/work" && '
              'mount -t overlay overlay -o "lowerdir=/etc,upperdir=$1/upper,workdir=$1/work" /etc'
              ' && ln -sfn "$2" /etc/localtime && shift 2 && unset TZ && exec "$@"')
    user = [] if os.geteuid() == 0 else ["--user", "--map-root-user"]
    return ["unshare", *user, "--mount", "--propagation", "private", "--", "sh", "-c", script,
            "sh", store, localtime]


class Zones:
    """Zone files, and links to them, in a folder of the test's own."""

    def __init__(self, folder):
        self.folder = folder

    def path(self, name):
        return os.path.join(self.folder, name)

    def put(self, name, zone):
        """The zone's file at name, whole in one step, as a package manager replaces it."""
        os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
        shutil.copy(os.path.join(ZONES, zone), self.path(name) + ".new")
        os.replace(self.path(name) + ".new", self.path(name))

    @staticmethod
    def rewrite(path, zone, mtime_ns=None):
        """The zone's data written into the file at path itself (the same inode), its time of
        change set to mtime_ns before it is closed; that time, in nanoseconds."""
        with open(os.path.join(ZONES, zone), "rb") as source:
            data = source.read()
        with open(path, "r+b") as target:
            target.truncate(0)
            target.write(data)
            target.flush()
            if mtime_ns is not None:
                os.utime(target.fileno(), ns=(mtime_ns, mtime_ns))
            return os.fstat(target.fileno()).st_mtime_ns

    @staticmethod
    def point(link, target):
        """The link at link pointed at target, in one step."""
        os.symlink(target, link + ".new")
        os.replace(link + ".new", link)


class ZoneChangesTest(DisplayTest):
    size = (1280, 800)

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.zones = Zones(os.path.join(self.folder.name, "zones"))
        self.frames = {}

    def whole_frame(self, zone):
        """The frame of the instant in the zone, as the snapshot tool draws it whole."""
        if zone not in self.frames:
            moment = INSTANT.astimezone(zoneinfo.ZoneInfo(zone))
            frame = os.path.join(self.folder.name, "frame.png")
            subprocess.run([DisplayTest.helpers[0], "--time", moment.strftime("%Y-%m-%d %H:%M:%S"),
                            "--size", "{}x{}".format(*self.size), "-o", frame],
                           env=dict(os.environ, TZ="UTC", **LOCALE), check=True,
                           capture_output=True)
            self.frames[zone] = subprocess.run(["convert", frame, "-depth", "8", "rgb:-"],
                                               check=True, capture_output=True).stdout
        return self.frames[zone]

    def assert_shows(self, zone, name):
        shot = os.path.join(SHOTS, f"zone-{name}.png")
        os.makedirs(SHOTS, exist_ok=True)
        whole = self.whole_frame(zone)
        shown = self.display.wait_for(lambda: self.display.screenshot(shot)[2] == whole, 30)
        self.assertTrue(shown, f"{name}: not the time in {zone}, see {shot}")

    def saver(self, env=None, prefix=()):
        environment = dict(LOCALE, **fake_time.standing_at(INSTANT), **(env or {}))
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE, env=environment,
                         prefix=prefix)
        self.addCleanup(run.stop)
        return run

    def saver_with_localtime(self, localtime):
        """The saver with TZ unset and /etc/localtime a link to localtime; the path through
        which the test reaches that /etc/localtime."""
        store = os.path.join(self.folder.name, "overlay")
        os.mkdir(store)
        prefix = private_etc(store, localtime)
        probe = subprocess.run(prefix + ["true"], capture_output=True, text=True)
        if probe.returncode != 0:
            self.skipTest("no mount namespace with an overlay on /etc here: "
                          + probe.stderr.strip())
        run = self.saver(prefix=prefix)
        return f"/proc/{run.process.pid}/root/etc/localtime"

    def check_steps(self, case, steps):
        """Each step (a zone and what makes it the local one): the screen shows its time."""
        for zone, change in steps:
            change()
            self.assert_shows(zone, f"{case}-{zone.split('/')[-1]}")

    def test_tz_unset_and_the_link_target_replaced(self):
        self.zones.put("current", "UTC")
        self.saver_with_localtime(self.zones.path("current"))
        self.assert_shows("UTC", "target-UTC")
        self.check_steps("target", [
            ("Europe/Berlin", lambda: self.zones.put("current", "Europe/Berlin")),
            ("Pacific/Kiritimati", lambda: self.zones.put("current", "Pacific/Kiritimati"))])

    def test_tz_unset_and_the_link_pointed_elsewhere(self):
        for name, zone in (("utc", "UTC"), ("berlin", "Europe/Berlin"),
                           ("tokyo", "Asia/Tokyo")):
            self.zones.put(name, zone)
        localtime = self.saver_with_localtime(self.zones.path("utc"))
        self.assert_shows("UTC", "link-UTC")
        self.check_steps("link", [
            ("Europe/Berlin", lambda: Zones.point(localtime, self.zones.path("berlin"))),
            ("Asia/Tokyo", lambda: Zones.point(localtime, self.zones.path("tokyo")))])

    def test_tz_unset_and_the_file_rewritten_twice_within_a_second(self):
        # The second rewrite leaves the file as the C library saw it after the first: the same
        # inode and the same second of change.
        self.zones.put("current", "UTC")
        self.saver_with_localtime(self.zones.path("current"))
        self.assert_shows("UTC", "rewrite-UTC")
        first = Zones.rewrite(self.zones.path("current"), "Europe/Berlin")
        self.assert_shows("Europe/Berlin", "rewrite-Berlin")
        Zones.rewrite(self.zones.path("current"), "Asia/Tokyo", mtime_ns=first)
        self.assert_shows("Asia/Tokyo", "rewrite-Tokyo")

    def test_tz_a_name_under_tzdir(self):
        self.zones.put("Test/Here", "UTC")
        self.saver(env={"TZ": "Test/Here", "TZDIR": self.zones.folder})
        self.assert_shows("UTC", "name-UTC")
        self.check_steps("name", [
            ("Europe/Berlin", lambda: self.zones.put("Test/Here", "Europe/Berlin")),
            ("Pacific/Kiritimati", lambda: self.zones.put("Test/Here", "Pacific/Kiritimati"))])

    def test_tz_a_path_through_two_links(self):
        # b/localtime -> current -> ../utc; current pointed at ../berlin, whose file is then
        # replaced: the watch follows the chain as it is after each change.
        self.zones.put("utc", "UTC")
        self.zones.put("berlin", "Europe/Berlin")
        os.mkdir(self.zones.path("b"))
        os.symlink("../utc", self.zones.path("b/current"))
        os.symlink("current", self.zones.path("b/localtime"))
        self.saver(env={"TZ": self.zones.path("b/localtime")})
        self.assert_shows("UTC", "chain-UTC")
        self.check_steps("chain", [
            ("Europe/Berlin", lambda: Zones.point(self.zones.path("b/current"), "../berlin")),
            ("Pacific/Kiritimati", lambda: self.zones.put("berlin", "Pacific/Kiritimati"))])

    def test_tz_a_path_replaced(self):
        self.zones.put("localtime", "UTC")
        self.saver(env={"TZ": self.zones.path("localtime")})
        self.assert_shows("UTC", "path-UTC")
        self.check_steps("path", [
            ("Europe/Berlin", lambda: self.zones.put("localtime", "Europe/Berlin")),
            ("Pacific/Kiritimati", lambda: self.zones.put("localtime", "Pacific/Kiritimati"))])


if __name__ == "__main__":
    run_tests(__doc__, helpers=1)
