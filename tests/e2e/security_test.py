#!/usr/bin/env python3
"""End to end (Linux): in every mode the only file the program creates or writes is its lock
file in the user's runtime folder, and it starts no other program (a session bus, say), traced
with strace, every thread and child to a file of its own; a link planted where the lock file
goes is not followed.

usage: security_test.py PROGRAM X11_HOST
"""

import codecs
import glob
import os
import re
import signal
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402
from x11 import HostWindow  # noqa: E402

LOCK = "ssHoraluxFree.lock"
GRAY = (128, 128, 128)
HOST_X, HOST_Y, HOST_W, HOST_H = 10, 10, 152, 112

# Calls that create, write, rename, remove or change files, each with its path arguments as
# (index of the folder's fd or None, index of the name or None for the fd's own file).
PATHS = {
    "open": [(None, 0)], "creat": [(None, 0)], "openat": [(0, 1)], "openat2": [(0, 1)],
    "mkdir": [(None, 0)], "mkdirat": [(0, 1)], "mknod": [(None, 0)], "mknodat": [(0, 1)],
    "rmdir": [(None, 0)], "unlink": [(None, 0)], "unlinkat": [(0, 1)],
    "rename": [(None, 0), (None, 1)], "renameat": [(0, 1), (2, 3)],
    "renameat2": [(0, 1), (2, 3)], "link": [(None, 0), (None, 1)], "linkat": [(0, 1), (2, 3)],
    "symlink": [(None, 1)], "symlinkat": [(1, 2)], "truncate": [(None, 0)],
    "chmod": [(None, 0)], "fchmodat": [(0, 1)], "fchmodat2": [(0, 1)], "chown": [(None, 0)],
    "lchown": [(None, 0)], "fchownat": [(0, 1)], "utime": [(None, 0)], "utimes": [(None, 0)],
    "futimesat": [(0, 1)], "utimensat": [(0, 1)], "setxattr": [(None, 0)],
    "lsetxattr": [(None, 0)], "removexattr": [(None, 0)], "lremovexattr": [(None, 0)],
    "fchmod": [(0, None)], "fchown": [(0, None)], "fsetxattr": [(0, None)],
    "fremovexattr": [(0, None)],
}
OPEN_FLAGS = {"open": 1, "openat": 2, "openat2": 2}  # the others always change something
WRITING_FLAGS = re.compile(r"\bO_(WRONLY|RDWR|CREAT|TRUNC|TMPFILE)\b")
TRACED = "trace=%file,fchmod,fchown,fsetxattr,fremovexattr,bind"
UNFINISHED = " <unfinished ...>"


def whole_calls(lines):
    """The calls of a trace, a call split around other threads' lines joined again; a call the
    trace ends in the middle of comes without its result."""
    pending = {}
    for line in lines:
        marked, bare, text = re.match(r"(?:\[pid +(\d+)\] |(\d+) +)?(.*)",
                                      line.rstrip("\n")).groups()
        pid = marked or bare
        if text.endswith(UNFINISHED):
            pending[pid] = text[:-len(UNFINISHED)]
            continue
        resumed = re.match(r"<\.\.\. \w+ resumed>(.*)", text)
        yield pending.pop(pid, "") + resumed.group(1) if resumed else text
    yield from pending.values()


def split_arguments(text):
    """The arguments of a call, split at the commas outside strings and brackets, and the text
    after the ")" that ends them."""
    arguments, depth, start, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c in "\"<":  # a string, or the file strace -y names for an fd
            close = '"' if c == '"' else ">"
            i += 1
            while i < len(text) and text[i] != close:
                i += 2 if text[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}" and depth > 0:
            depth -= 1
        elif c == ")" or (c == "," and depth == 0):
            arguments.append(text[start:i].strip())
            start = i + 1
            if c == ")":
                return [a for a in arguments if a], text[i + 1:]
        i += 1
    return arguments + [text[start:].strip()], ""


def unquoted(text):
    """A name as strace escapes it, as Python names files."""
    return os.fsdecode(codecs.escape_decode(os.fsencode(text))[0])


def quoted_name(argument):
    return unquoted(re.match(r'"((?:[^"\\]|\\.)*)"', argument).group(1))


def resolve(folder, name, cwd):
    """An absolute path for a name relative to a folder fd as strace -y shows it (AT_FDCWD is
    the working directory); an fd strace could not name stays visibly unknown."""
    if name and name.startswith("/"):
        return os.path.normpath(name)
    named = re.match(r'[^<]*<((?:[^>\\]|\\.)*)>', folder or "")
    if named:
        base = unquoted(named.group(1))
    elif folder in (None, "AT_FDCWD"):
        base = cwd
    else:
        base = f"<fd {folder}>"
    return os.path.normpath(os.path.join(base, name)) if name else base


def changed_paths(calls, cwd):
    """Every path the calls created, wrote, renamed, removed or changed, unless they failed."""
    changed = set()
    for text in calls:
        call = re.match(r"(\w+)\((.*)", text)
        if not call or (call.group(1) not in PATHS and call.group(1) != "bind"):
            continue
        name, (arguments, rest) = call.group(1), split_arguments(call.group(2))
        result = re.match(r"\s*= (-?\d+)", rest)
        if result and int(result.group(1)) < 0:
            continue
        if name == "bind":  # a Unix socket's file; abstract names are written @"..."
            changed.update(resolve(None, unquoted(path), cwd) for path in
                           re.findall(r'sun_path="((?:[^"\\]|\\.)*)"', call.group(2)))
            continue
        if name in OPEN_FLAGS and not WRITING_FLAGS.search(arguments[OPEN_FLAGS[name]]):
            continue
        paths = [resolve(None if folder is None else arguments[folder],
                         None if at is None or arguments[at] == "NULL"
                         else quoted_name(arguments[at]), cwd)
                 for folder, at in PATHS[name]]
        if name.startswith("symlink"):  # where the link points, seen from its folder
            paths.append(resolve(None, os.path.join(os.path.dirname(paths[0]),
                                                    quoted_name(arguments[0])), cwd))
        changed.update(paths)
    return changed


def started_programs(calls):
    """The programs that the calls started or tried to start."""
    started = []
    for text in calls:
        call = re.match(r"(execve|execveat)\((.*)", text)
        if call:
            name_at = 1 if call.group(1) == "execveat" else 0
            started.append(quoted_name(split_arguments(call.group(2))[0][name_at]))
    return started


def read_paths(calls, cwd):
    """The paths that the calls opened for reading only, folders opened as such left out."""
    read = set()
    for text in calls:
        call = re.match(r"(\w+)\((.*)", text)
        if not call or call.group(1) not in OPEN_FLAGS:
            continue
        arguments, rest = split_arguments(call.group(2))
        result = re.match(r"\s*= (-?\d+)", rest)
        flags = arguments[OPEN_FLAGS[call.group(1)]]
        if (result and int(result.group(1)) >= 0 and not WRITING_FLAGS.search(flags)
                and "O_DIRECTORY" not in flags):
            folder, at = PATHS[call.group(1)][0]
            read.add(resolve(None if folder is None else arguments[folder],
                             quoted_name(arguments[at]), cwd))
    return read


class TraceReadingTest(unittest.TestCase):
    def test_every_path_of_every_changing_call(self):
        # As strace -f writes two threads into one file.
        trace = [
            '101 openat(AT_FDCWD, "/tmp/evil", O_WRONLY|O_CREAT|O_CLOEXEC, 0600 <unfinished ...>',
            '102 openat(AT_FDCWD</w>, "/etc/hosts", O_RDONLY|O_CLOEXEC <unfinished ...>',
            '101 <... openat resumed>) = 5</tmp/evil>',
            '102 <... openat resumed>) = 4</etc/hosts>',
            '102 openat(AT_FDCWD, "/usr/share/fonts", O_RDONLY|O_DIRECTORY) = 6</usr/share/fonts>',
            '102 renameat2(3</run/u>, "a.tmp", AT_FDCWD, "/tmp/x\\303\\244", RENAME_NOREPLACE) = 0',
            '102 mkdir("made", 0700) = 0',
            '101 symlink("/etc/passwd", "/run/u/link") = -1 EACCES (Permission denied)',
            '101 +++ exited with 0 +++',
        ]
        self.assertEqual(changed_paths(whole_calls(trace), "/w"),
                         {"/tmp/evil", "/run/u/a.tmp", "/tmp/xä", "/w/made"})
        self.assertEqual(read_paths(whole_calls(trace), "/w"), {"/etc/hosts"})

    def test_every_program_started(self):
        trace = [
            '7 execve("/opt/chronavia", ["/opt/chronavia", "/s"], 0x7ffc /* 4 vars */) = 0',
            '9 execve("/usr/bin/dbus-launch", ["dbus-launch"], 0x5 /* 4 vars */) = -1 ENOENT',
            '9 execveat(3</usr/bin>, "x y", [], NULL, 0) = 0',
        ]
        self.assertEqual(started_programs(whole_calls(trace)),
                         ["/opt/chronavia", "/usr/bin/dbus-launch", "x y"])


class SecurityTest(DisplayTest):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        self.home = os.path.join(folder.name, "home")
        self.runtime = os.path.join(folder.name, "runtime")
        # Outside the runtime folder: a write to a relative name counts as one outside.
        self.work = os.path.join(folder.name, "work")
        os.mkdir(self.home)
        os.mkdir(self.work)
        os.mkdir(self.runtime, 0o700)
        self.fonts = os.path.join(folder.name, "fonts")
        os.mkdir(self.fonts)
        # The system's fonts with fontconfig's cache in a folder of the test's own: a cache that
        # other programs left stale is locked and rewritten where it lies by the next one to load
        # fonts, this program too.
        with open("/etc/fonts/fonts.conf") as system:
            conf = re.sub(r"<cachedir[^>]*>.*?</cachedir>", "", system.read(), flags=re.S)
        with open(os.path.join(folder.name, "fonts.conf"), "w") as private:
            private.write(conf.replace("</fontconfig>",
                                       f"<cachedir>{self.fonts}</cachedir></fontconfig>"))
        self.env = {"HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
                    "FONTCONFIG_FILE": os.path.join(folder.name, "fonts.conf")}

    def traced_run(self, args, shown):
        """The calls of a run under strace, from the start until the program shows itself
        (shown(pid)) and ends on SIGTERM, which it must do with 0."""
        prefix = os.path.join(tempfile.mkdtemp(dir=self.folder), "trace")
        tracer = subprocess.Popen(
            ["strace", "-ff", "-qq", "-y", "-s", "4096", "-o", prefix, "-e", TRACED,
             DisplayTest.launcher.program, *args],
            env=dict(DisplayTest.launcher.env(self.display), **self.env), cwd=self.work,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def program():
            """The program's pid once strace has started it (strace starts test children too)."""
            try:
                with open(f"/proc/{tracer.pid}/task/{tracer.pid}/children") as children:
                    pids = [int(pid) for pid in children.read().split()]
                return next((pid for pid in pids if os.readlink(f"/proc/{pid}/exe") == real),
                            None)
            except OSError:
                return None

        def end():
            pid = program()
            if tracer.poll() is None and pid:
                os.kill(pid, signal.SIGKILL)
            tracer.wait(30)

        real = os.path.realpath(DisplayTest.launcher.program)
        self.addCleanup(end)
        pid = self.display.wait_for(program, 10)
        self.assertIsNotNone(pid, "strace did not start the program")
        self.assertTrue(self.display.wait_for(lambda: shown(pid), 30), f"{args} not shown")
        self.assertIsNone(tracer.poll(), "ended by itself")
        os.kill(pid, signal.SIGTERM)
        self.assertEqual(tracer.wait(30), 0)
        calls = []
        for path in glob.glob(prefix + ".*"):
            with open(path, errors="surrogateescape") as trace:
                calls += whole_calls(trace)
        return calls

    def test_files_only_in_the_runtime_folder(self):
        lock = os.path.join(self.runtime, LOCK)

        def window(pid):  # mapped and painted, the texts with it
            found = self.display.run("xdotool", "search", "--onlyvisible", "--pid", str(pid))
            return any(self.display.window_rgb(int(w)).strip(b"\0") for w in found.split())

        def drawn(pid):  # the centre dot of either clock, on the white host
            width, _, rgb = self.display.screenshot()
            at = ((HOST_Y + HOST_H // 2) * width + HOST_X + HOST_W // 2) * 3
            return tuple(rgb[at:at + 3]) == GRAY

        # Each mode's own work in the trace shows that the trace saw the program: the lock that
        # its own modes take (hacks, one per monitor, run beside each other without it), the
        # font of the texts it draws (the preview draws none).
        for name, args, shown, locks, draws_text in (
                ("full screen", ["/s"], window, True, True),
                ("dialog", ["/c"], window, True, True),
                ("preview", ["/p", "{host}"], drawn, True, False),
                ("hack", ["--window-id", "{host}"], drawn, False, True)):
            with self.subTest(mode=name):
                host = HostWindow(self.display, DisplayTest.helpers[0], HOST_W, HOST_H, HOST_X,
                                  HOST_Y)
                self.addCleanup(host.close)
                calls = self.traced_run([arg.format(host=host.id) for arg in args], shown)
                changed = {path for path in changed_paths(calls, self.work)
                           if not path.startswith(self.fonts + "/")}
                # Devices such as /dev/null are opened for writing, but no file is made there.
                outside = {path for path in changed - {lock}
                           if not (path.startswith("/dev/") and os.path.exists(path)
                                   and stat.S_ISCHR(os.stat(path).st_mode))}
                self.assertEqual(outside, set())
                self.assertEqual(lock in changed, locks)
                # Whatever the format of the font that the machine has for the face's name.
                fonts = {path for path in read_paths(calls, self.work)
                         if path.startswith(("/usr/share/fonts/", "/usr/local/share/fonts/"))
                         and os.path.isfile(path)}
                self.assertEqual(bool(fonts), draws_text, f"fonts read: {fonts}")
                self.assertEqual(started_programs(calls), [DisplayTest.launcher.program])
                host.close()

    def test_link_where_the_lock_goes_is_not_followed(self):
        target = os.path.join(self.home, "victim")
        os.symlink(target, os.path.join(self.runtime, LOCK))
        # The lock is tried before the window is made.
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE, env=self.env)
        self.addCleanup(run.stop)
        self.assertIsNone(run.process.poll(), "a link kept the saver from running")
        self.assertFalse(os.path.lexists(target))
        self.assertTrue(os.path.islink(os.path.join(self.runtime, LOCK)))


if __name__ == "__main__":
    run_tests(__doc__, tools=["strace"], helpers=1)
