"""The wall clock a program under test sees, set by preloading libfaketime. Only the wall
clock, unless said otherwise: Qt's timers run on the monotonic one.

Not through the faketime command: killed with its program, it leaves its semaphore behind, and
a later run whose wrapper gets the same process id fails to start."""

import glob
import os

LIBRARY = next(iter(sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))), None)
FORMAT = "%Y-%m-%d %H:%M:%S"


def _env(monotonic=False, **variables):
    if LIBRARY is None:
        raise SystemExit("missing: libfaketime (Debian package faketime)")
    if not monotonic:
        variables["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
    return dict(variables, LD_PRELOAD=LIBRARY)


def standing(moment):
    """The clock held at moment."""
    return _env(FAKETIME=moment.strftime(FORMAT))


def standing_at(instant):
    """The clock held at an instant (an aware datetime), whatever zone the program reads."""
    return _env(FAKETIME=str(int(instant.timestamp())), FAKETIME_FMT="%s")


def running_from(moment):
    """The clock running from moment on, from the program's start."""
    return _env(FAKETIME="@" + moment.strftime(FORMAT))


def offset_from_file(path):
    """The clock running the number of seconds in the file away from the real one, read anew
    at every call."""
    return _env(FAKETIME_TIMESTAMP_FILE=path, FAKETIME_NO_CACHE="1")


def everything_standing_from_file(path):
    """Every clock, the monotonic one with Qt's timers too, held at the moment that the file
    names (in FORMAT), read anew at every call: no timer of the program's ever fires."""
    return _env(monotonic=True, FAKETIME_TIMESTAMP_FILE=path, FAKETIME_NO_CACHE="1")


def write_moment(path, moment):
    """Names a moment in such a file, in one step."""
    with open(path + ".new", "w") as out:
        out.write(moment.strftime(FORMAT) + "\n")
    os.replace(path + ".new", path)


def slowed(times):
    """Every clock running that many times slower than the real one, the monotonic one too: a
    timer of the program's fires that many times later."""
    return _env(monotonic=True, FAKETIME=f"+0 x{1 / times}")
