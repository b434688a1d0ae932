#!/usr/bin/env python3
"""The release command, scripts/release.sh, as a maker runs it on the tree as it stands (made
into a commit of the test's own, and cloned):

- one call makes every artifact, with SHA256SUMS over them, and says they are unsigned;
- two builds of the commit give the same bytes: in two folders, one after the other, by two
  users (as root; the second is nobody), in two locales, and in two zones 26 hours apart, so
  that their local dates differ too;
- a tree with uncommitted changes, or half a signing set-up, is refused before anything is
  built;
- signed with a throwaway authority's code-signing certificate (its key encrypted) and
  time-stamped by a server of the test's own (on the loopback, answering with openssl ts),
  the saver and the installer verify against that authority and no other, with their time
  stamps, and not once a byte is changed; the signed saver shows its Info dialog under Wine;
  and the signatures are all that signing adds: each Windows artifact is the unsigned
  build's, with the signed saver in it;
- without a time-stamp server none is asked, and the same key signs into the same bytes.

usage: release_test.py VERSION
"""

import datetime
import http.server
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import unittest
import uuid
import zipfile

PROJECT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(PROJECT, "tests", "e2e"))
import fake_time  # noqa: E402
from dialog_test import CAPTION  # noqa: E402
from launcher import TITLE, Launcher, ProgramRun  # noqa: E402
from x11 import Display  # noqa: E402

VERSION = None
MAKER = "Veltrin Software"
# The test's commit: any instant will do, as long as both builds take the same.
COMMIT_DATE = "2026-12-17T13:09:38+00:00"
EPOCH = str(int(datetime.datetime.fromisoformat(COMMIT_DATE).timestamp()))
# The two builds' locales and zones: UTC-12 and UTC+14. (A clock of their own, from
# libfaketime, is no choice: Ninja and CMake find their files from the future then.)
FIRST_BUILD_ENV = {"LC_ALL": "C.UTF-8", "TZ": "Etc/GMT+12"}
OTHER_BUILD_ENV = {"LC_ALL": "de_DE.UTF-8", "LANG": "de_DE.UTF-8", "TZ": "Pacific/Kiritimati"}
# A release on a busy machine at the lowest priority takes minutes; one that has not ended
# after this many seconds hangs.
BUILD_TIMEOUT = 1000
SIGNING_VARIABLES = ("CHRONAVIA_SIGN_CERT", "CHRONAVIA_SIGN_KEY", "CHRONAVIA_SIGN_PASS_FILE",
                     "CHRONAVIA_SIGN_TIMESTAMP")


def artifacts():
    return [f"chronavia_{VERSION}_amd64.deb", f"chronavia-dbgsym_{VERSION}_amd64.deb",
            f"Chronavia-{VERSION}.msi", f"Chronavia-{VERSION}-windows.zip"]


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def git(folder, *args, env=None):
    identity = ["-c", "user.name=Release Test", "-c", "user.email=release@test.invalid"]
    return run("git", *identity, *args, cwd=folder, env=env)


def lowest_priority(command):
    """The command at the lowest priority, as the test command runs what keeps cores busy for
    minutes; started in a session of its own, since the kernel may weigh each session as one
    group (autogroup)."""
    return ["sh", "-c", 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec nice -n 19 "$@"',
            "sh", *command]


def run_whole(command, timeout, **options):
    """subprocess.run in a session of its own, ended whole (with what it started) on a timeout
    or when the test is stopped."""
    process = subprocess.Popen(command, start_new_session=True, **options)
    try:
        process.wait(timeout)
    except BaseException:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        raise
    return process.returncode


def clean_env(**extra):
    env = {name: value for name, value in os.environ.items()
           if name not in SIGNING_VARIABLES and name != "SOURCE_DATE_EPOCH"}
    env.update(extra)
    return env


class Release:
    """One run of the release command in a clone of the test's commit."""

    def __init__(self, origin, folder, env, user=None):
        self.folder = folder
        os.makedirs(os.path.dirname(folder), exist_ok=True)
        run("git", "clone", "-q", origin, folder)
        command = [os.path.join(folder, "scripts", "release.sh")]
        if user:
            run("chown", "-R", user, folder)
            command = ["runuser", "-u", user, "--", *command]
        with tempfile.TemporaryFile(mode="w+") as log:
            self.status = run_whole(lowest_priority(command), BUILD_TIMEOUT, cwd=folder,
                                    env=env, stdout=log, stderr=subprocess.STDOUT)
            log.seek(0)
            self.said = log.read()
        self.out = os.path.join(folder, "build", "release")

    def check(self):
        if self.status != 0:
            raise AssertionError(f"the release in {self.folder} failed ({self.status}):\n"
                                 f"{self.said[-8000:]}")
        return self

    def read(self, name):
        with open(os.path.join(self.out, name), "rb") as artifact:
            return artifact.read()

    def in_zip(self, name):
        """A file of the zip."""
        with zipfile.ZipFile(os.path.join(self.out, artifacts()[3])) as archive:
            return archive.read(f"Chronavia-{VERSION}-windows/{name}")

    def saver(self):
        return self.in_zip("Chronavia.scr")


def where_they_differ(first, second):
    """What diffoscope shows of two files' differences, where it is installed."""
    if not shutil.which("diffoscope"):
        return "(diffoscope, Debian's diffoscope-minimal, shows where)"
    shown = subprocess.run(["diffoscope", "--text", "-", first, second], capture_output=True,
                           text=True)
    return shown.stdout[:6000]


class Authority:
    """A throwaway certificate authority, and a code-signing certificate it issued whose key
    is encrypted with a passphrase kept in a file."""

    def __init__(self, folder, name):
        self.folder = folder
        os.makedirs(folder)
        self.ca, self._ca_key = self.path("ca.pem"), self.path("ca.key")
        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", self._ca_key,
            "-out", self.ca, "-days", "30", "-subj", f"/CN={name}",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
        self._issued = 0
        self.pass_file = self.path("passphrase")
        with open(self.pass_file, "w") as secret:
            secret.write("not for the command line\n")
        self.key, self.cert = self.path("signing.key"), self.path("signing.pem")
        self.issue(self.cert, self.key, f"{MAKER} (test)", "codeSigning", self.pass_file)

    def issue(self, cert, key, name, usage, pass_file=None):
        """A certificate for one extended key usage, with a new key (encrypted where a
        passphrase file is given)."""
        self._issued += 1
        request, extensions = f"{cert}.csr", f"{cert}.extensions"
        protection = ["-passout", f"file:{pass_file}"] if pass_file else ["-nodes"]
        run("openssl", "req", "-newkey", "rsa:2048", *protection, "-keyout", key,
            "-out", request, "-subj", f"/CN={name}")
        with open(extensions, "w") as text:
            text.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                       f"extendedKeyUsage=critical,{usage}\n")
        run("openssl", "x509", "-req", "-in", request, "-CA", self.ca, "-CAkey", self._ca_key,
            "-set_serial", str(self._issued), "-days", "30", "-extfile", extensions,
            "-out", cert)

    def path(self, name):
        return os.path.join(self.folder, name)

    def env(self):
        return {"CHRONAVIA_SIGN_CERT": self.cert, "CHRONAVIA_SIGN_KEY": self.key,
                "CHRONAVIA_SIGN_PASS_FILE": self.pass_file}


class TimeStampServer:
    """An RFC 3161 time-stamp server on the loopback, answering with openssl ts under a
    time-stamping certificate of the authority's."""

    def __init__(self, authority):
        folder = authority.path("tsa")
        os.makedirs(folder)
        key, cert = os.path.join(folder, "tsa.key"), os.path.join(folder, "tsa.pem")
        authority.issue(cert, key, "Chronavia Test TSA", "timeStamping")
        self.config = os.path.join(folder, "tsa.cnf")
        with open(self.config, "w") as text:
            text.write(f"[tsa]\ndefault_tsa = here\n[here]\n"
                       f"serial = {folder}/serial\nsigner_cert = {cert}\n"
                       f"certs = {authority.ca}\nsigner_key = {key}\nsigner_digest = sha256\n"
                       f"default_policy = 1.2.3.4.1\ndigests = sha256, sha384, sha512\n"
                       f"ess_cert_id_alg = sha256\n")
        with open(os.path.join(folder, "serial"), "w") as serial:
            serial.write("01\n")
        self.requests = 0
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query = self.rfile.read(int(self.headers["Content-Length"]))
                reply = subprocess.run(["openssl", "ts", "-reply", "-config", server.config,
                                        "-queryfile", "/dev/stdin", "-out", "/dev/stdout"],
                                       input=query, capture_output=True, check=True).stdout
                server.requests += 1
                self.send_response(200)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                self.wfile.write(reply)

            def log_message(self, *args):
                pass

        self.http = http.server.HTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.http.server_address[1]}/"
        threading.Thread(target=self.http.serve_forever, daemon=True).start()

    def close(self):
        self.http.shutdown()
        self.http.server_close()


def first_difference(first, second):
    """None where two byte strings are equal, else where and how they differ."""
    if first == second:
        return None
    at = next((i for i, (a, b) in enumerate(zip(first, second)) if a != b),
              min(len(first), len(second)))
    return f"{len(first)} and {len(second)} bytes, the first difference at byte {at}"


def verification(path, ca):
    """What osslsigncode verify says of a file's signature, checked against the authority ca
    (also the time stamp's); None where it does not verify."""
    result = subprocess.run(["osslsigncode", "verify", "-CAfile", ca, "-TSA-CAfile", ca,
                             "-in", path], capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else None


def verifies(path, ca):
    return verification(path, ca) is not None


def signed(authority, unsigned, output, env=None):
    """The file as the build signs it (packaging/windows/sign.cmake, in the commit's release,
    with no time-stamp server)."""
    run("cmake", "-DOSSLSIGNCODE=" + shutil.which("osslsigncode"), f"-DCERT={authority.cert}",
        f"-DKEY={authority.key}", f"-DPASS_FILE={authority.pass_file}", f"-DDESCRIPTION={TITLE}",
        f"-DINPUT={unsigned}", f"-DOUTPUT={output}", "-P",
        os.path.join(PROJECT, "packaging", "windows", "sign.cmake"),
        env=clean_env(SOURCE_DATE_EPOCH=EPOCH, **(env or {})))
    with open(output, "rb") as result:
        return result.read()


def without_signature(path):
    """The file's bytes as osslsigncode remove-signature leaves them."""
    stripped = f"{path}.unsigned"
    run("osslsigncode", "remove-signature", "-in", path, "-out", stripped)
    with open(stripped, "rb") as result:
        return result.read()


def product_code(msi):
    table = run("msiinfo", "export", msi, "Property")
    return next(line.split("\t")[1].strip() for line in table.splitlines()
                if line.startswith("ProductCode\t"))


def package_code(msi):
    summary = run("msiinfo", "suminfo", msi)
    return next(line.split(": ", 1)[1].strip() for line in summary.splitlines()
                if line.startswith("Revision number (UUID)"))


class ReleaseTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="chronavia-release-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        # Other users pass through to their folders.
        os.chmod(cls.folder, 0o755)
        # The tree as it stands, uncommitted changes too, as one commit of the test's own:
        # added through a Git folder of the test's, which leaves the tree's own alone.
        cls.origin = os.path.join(cls.folder, "origin.git")
        tree = ["--git-dir", cls.origin, "--work-tree", PROJECT]
        run("git", "init", "-q", "--bare", cls.origin)
        git(PROJECT, *tree, "add", "-A")
        git(PROJECT, *tree, "commit", "-q", "-m", "Release test",
            env=clean_env(GIT_AUTHOR_DATE=COMMIT_DATE, GIT_COMMITTER_DATE=COMMIT_DATE))

        cls.first = Release(cls.origin, os.path.join(cls.folder, "a", "chronavia"),
                            clean_env(**FIRST_BUILD_ENV)).check()
        # Another folder, deeper down; another user, locale and zone. Neither names a
        # certificate.
        other = dict(OTHER_BUILD_ENV)
        cls.other_user = None
        if os.geteuid() == 0:
            cls.other_user = "nobody"
            home = os.path.join(cls.folder, "home")
            os.makedirs(home)
            run("chown", "nobody", home)
            other.update(HOME=home, USER="nobody", LOGNAME="nobody")
        cls.second = Release(cls.origin,
                             os.path.join(cls.folder, "elsewhere", "deeper", "chronavia-2"),
                             clean_env(**other), user=cls.other_user).check()

        # Signed, with a time stamp from a server of the test's own.
        cls.authority = Authority(os.path.join(cls.folder, "authority"), "Chronavia Test CA")
        cls.time_stamps = TimeStampServer(cls.authority)
        cls.addClassCleanup(cls.time_stamps.close)
        cls.signed = Release(cls.origin, os.path.join(cls.folder, "signed", "chronavia"),
                             clean_env(**cls.authority.env(),
                                       CHRONAVIA_SIGN_TIMESTAMP=cls.time_stamps.url)).check()
        cls.stamps_for_the_release = cls.time_stamps.requests

    def test_one_call_makes_every_artifact_with_their_checksums(self):
        self.assertEqual(sorted(os.listdir(self.first.out)), sorted(artifacts() + ["SHA256SUMS"]))
        check = subprocess.run(["sha256sum", "--strict", "-c", "SHA256SUMS"], cwd=self.first.out,
                               capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        listed = [line.split("  ", 1)[1] for line in self.first.read("SHA256SUMS").decode()
                  .splitlines()]
        self.assertEqual(listed, artifacts())
        self.assertIn("are unsigned", self.first.said)
        self.assertFalse(verifies(os.path.join(self.first.out, artifacts()[2]),
                                  self.authority.ca))
        # The build folder goes; only the release stays.
        self.assertFalse(os.path.exists(os.path.join(self.first.folder, "build",
                                                     "release-work")))

    def test_two_builds_give_the_same_bytes(self):
        if self.other_user is None:
            print("not root: the second build ran as the same user", file=sys.stderr)
        for name in artifacts() + ["SHA256SUMS"]:
            with self.subTest(name=name):
                first = os.path.join(self.first.out, name)
                second = os.path.join(self.second.out, name)
                if self.first.read(name) != self.second.read(name):
                    self.fail(f"{name} differs:\n{where_they_differ(first, second)}")

    def test_each_version_and_each_package_has_codes_of_its_own(self):
        release = os.path.join(self.first.out, artifacts()[2])
        signed = os.path.join(self.signed.out, artifacts()[2])
        code = product_code(release)
        self.assertEqual(uuid.UUID(code).version, 5, f"{code} is no name-based UUID")
        self.assertEqual(product_code(os.path.join(self.second.out, artifacts()[2])), code)
        # The same version with another saver in it: another product, and another package.
        self.assertNotEqual(product_code(signed), code)
        self.assertNotEqual(package_code(signed), package_code(release))
        # The next build, only the fourth field one up: another product.
        major, minor, patch, build = VERSION.split(".")
        saver = self.write(self.folder, "unsigned.scr", self.first.saver())
        next_build = os.path.join(self.folder, "next.msi")
        self.build_msi(f"{major}.{minor}.{patch}.{int(build) + 1}", saver, next_build)
        self.assertNotEqual(product_code(next_build), code)

    def test_uncommitted_changes_and_half_a_signing_set_up_are_refused(self):
        def changed_tracked(folder):
            with open(os.path.join(folder, "README.md"), "a") as readme:
                readme.write("\nchanged\n")

        def untracked(folder):
            open(os.path.join(folder, "notes.txt"), "w").close()

        def staged(folder):
            untracked(folder)
            git(folder, "add", "notes.txt")

        def hidden_untracked(folder):
            git(folder, "config", "status.showUntrackedFiles", "no")
            untracked(folder)

        cases = [
            ("a changed file", changed_tracked, {}, "uncommitted changes"),
            ("a new file", untracked, {}, "uncommitted changes"),
            ("a staged file", staged, {}, "uncommitted changes"),
            ("a new file that git status is told not to show", hidden_untracked, {},
             "uncommitted changes"),
            ("a certificate without its key", None,
             {"CHRONAVIA_SIGN_CERT": self.authority.cert}, "both"),
            ("a key that is not there", None,
             {"CHRONAVIA_SIGN_CERT": self.authority.cert,
              "CHRONAVIA_SIGN_KEY": os.path.join(self.folder, "missing.key")}, "cannot read"),
        ]
        for number, (name, change, env, said) in enumerate(cases):
            with self.subTest(case=name):
                folder = os.path.join(self.folder, "refused", str(number))
                run("git", "clone", "-q", self.origin, folder)
                if change:
                    change(folder)
                with tempfile.TemporaryFile(mode="w+") as errors:
                    status = run_whole([os.path.join(folder, "scripts", "release.sh")], 120,
                                       cwd=folder, env=clean_env(**env),
                                       stdout=subprocess.DEVNULL, stderr=errors)
                    errors.seek(0)
                    told = errors.read()
                self.assertEqual(status, 1, told)
                self.assertIn(said, told)
                self.assertFalse(os.path.exists(os.path.join(folder, "build")),
                                 "something was built")

    def test_signed_files_verify_against_their_authority_only_and_unchanged(self):
        other = Authority(os.path.join(self.folder, "other-authority"), "Another CA")
        extracted = os.path.join(self.folder, "extracted")
        os.makedirs(extracted, exist_ok=True)
        saver = self.write(extracted, "Chronavia.scr", self.signed.saver())
        installer = os.path.join(self.signed.out, artifacts()[2])
        # The saver inside the installer was signed before it went in.
        listed = run("msiextract", "-C", os.path.join(extracted, "msi"), installer).split()
        self.assertEqual([os.path.basename(name) for name in listed], ["Chronavia.scr"])
        installed = os.path.join(extracted, "msi", listed[0])
        self.assertIn("are signed", self.signed.said)
        # The saver and the installer, each stamped once.
        self.assertEqual(self.stamps_for_the_release, 2)
        for path in (saver, installed, installer):
            with self.subTest(file=os.path.relpath(path, self.folder)):
                said = verification(path, self.authority.ca)
                self.assertIsNotNone(said, "does not verify")
                self.assertIn("Timestamp Server Signature verification: ok", said)
                self.assertFalse(verifies(path, other.ca), "verifies against another authority")
                with open(path, "rb") as file:
                    data = bytearray(file.read())
                # A byte of the code, or of the cabinet that holds the saver.
                cabinet = data.find(b"MSCF")
                if path == installer:
                    self.assertGreaterEqual(cabinet, 0, "no cabinet in the installer")
                at = cabinet + 4096 if path == installer else len(data) // 3
                data[at] ^= 0x01
                changed = os.path.join(extracted, "changed")
                with open(changed, "wb") as file:
                    file.write(data)
                self.assertFalse(verifies(changed, self.authority.ca),
                                 f"verifies with byte {at} changed")

    def test_signing_adds_the_signature_and_nothing_else(self):
        # The release was time-stamped, so its signatures are its own; without them (as
        # osslsigncode remove-signature leaves a file), each Windows file is what the unsigned
        # build makes: the installer and the zip with the signed saver in them.
        for name in artifacts()[:2]:  # the packages carry no Windows file
            with self.subTest(name=name):
                self.assertIsNone(first_difference(self.signed.read(name), self.first.read(name)))
        work = os.path.join(self.folder, "resigned")
        os.makedirs(work)
        unsigned_saver = self.write(work, "unsigned.scr", self.first.saver())
        released_saver = self.write(work, "Chronavia.scr", self.signed.saver())
        signed(self.authority, unsigned_saver, f"{work}/signed.scr")
        self.assertIsNone(first_difference(without_signature(released_saver),
                                           without_signature(f"{work}/signed.scr")),
                          "the saver is not the unsigned build's")
        # The installer and the zip, made here from the released saver (at another time, in
        # another zone).
        unsigned_msi = os.path.join(work, "unsigned.msi")
        self.build_msi(VERSION, released_saver, unsigned_msi)
        signed(self.authority, unsigned_msi, f"{work}/signed.msi")
        self.assertIsNone(first_difference(
            without_signature(os.path.join(self.signed.out, artifacts()[2])),
            without_signature(f"{work}/signed.msi")), "the installer is not the unsigned build's")
        readme = self.write(work, "LIESMICH.txt", self.first.in_zip("LIESMICH.txt"))
        zip_path = os.path.join(work, "windows.zip")
        run(sys.executable, os.path.join(PROJECT, "packaging", "windows", "build_zip.py"),
            zip_path, f"Chronavia-{VERSION}-windows", released_saver, readme,
            env=clean_env(SOURCE_DATE_EPOCH=EPOCH))
        with open(zip_path, "rb") as file:
            self.assertIsNone(first_difference(file.read(), self.signed.read(artifacts()[3])),
                              "the zip")

    def test_without_a_time_stamp_server_the_same_key_signs_into_the_same_bytes(self):
        work = os.path.join(self.folder, "same-signature")
        os.makedirs(work)
        unsigned = self.write(work, "unsigned.scr", self.first.saver())
        asked = self.time_stamps.requests
        once = signed(self.authority, unsigned, f"{work}/once.scr")
        # A day later by the clock (libfaketime): the signing time is the commit's all the
        # same.
        later = {"LD_PRELOAD": fake_time.LIBRARY, "FAKETIME": "+1d",
                 "FAKETIME_DONT_FAKE_MONOTONIC": "1"}
        self.assertIsNone(first_difference(
            once, signed(self.authority, unsigned, f"{work}/later.scr", env=later)))
        self.assertIn("Timestamp is not available",
                      verification(f"{work}/once.scr", self.authority.ca))
        self.assertEqual(self.time_stamps.requests, asked, "a time-stamp server was asked")

    def test_the_signed_saver_shows_its_info_dialog_under_wine(self):
        folder = os.path.join(self.folder, "wine")
        os.makedirs(folder)
        saver = self.write(folder, "Chronavia.scr", self.signed.saver())
        launcher = Launcher(saver, wine=True)
        display = Display(1024, 768)
        self.addCleanup(display.close)
        self.addCleanup(launcher.finish, display)
        launcher.prepare(display)
        ProgramRun(launcher, display, ["/c"], CAPTION).stop()

    @staticmethod
    def write(folder, name, data):
        path = os.path.join(folder, name)
        with open(path, "wb") as file:
            file.write(data)
        return path

    def build_msi(self, version, saver, output):
        run("cmake", f"-DVERSION={version}", f"-DTITLE={TITLE}", f"-DMAKER={MAKER}",
            f"-DSAVER={saver}", f"-DOUTPUT={output}", "-P",
            os.path.join(PROJECT, "packaging", "windows", "build_msi.cmake"),
            env=clean_env(SOURCE_DATE_EPOCH=EPOCH, TZ="America/New_York"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    # Stopped, the test ends the build it waits for too (run_whole).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"{sys.argv[0]}: stopped"))
    VERSION = sys.argv.pop()
    unittest.main(argv=[sys.argv[0], "-v"])
