#!/usr/bin/env python3
"""Live cost of the full-screen saver on Wayland next to X11, in the same run.

Each run starts sway on its headless backend with one 1920 x 1080 output (software rendering, as
the end-to-end tests run it; as the user nobody under root) and a 1920 x 1080 Xvfb, and runs the
saver `/s` on each for SECONDS after a settle. It measures the saver's process (all threads):
CPU-ms per minute from /proc/PID/stat (utime + stime, which the kernel keeps for the whole
process, ended threads included) and from the threads' schedstat (to the nanosecond), wake-ups
per second (voluntary and involuntary context switches of all threads), resident memory (VmRSS
at the end, VmHWM) and, for comparison, the display server's CPU. Prints the medians of the
runs; with --threads also each thread's share in the last run.

    bench/wayland_measure.py [--build build/linux] [--runs 3] [--seconds 30] [--settle 3]
                             [--threads] [--env NAME=VALUE ...]
"""

import argparse
import glob
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import wayland  # noqa: E402
from launcher import TITLE  # noqa: E402
from x11 import Display, end  # noqa: E402

WIDTH, HEIGHT = 1920, 1080
TICKS = os.sysconf("SC_CLK_TCK")


def read(path):
    try:
        with open(path) as text:
            return text.read()
    except OSError:
        return ""  # a thread that ended in between


def process_cpu(pid):
    """utime + stime of the whole process in seconds."""
    stat = read(f"/proc/{pid}/stat")
    fields = stat[stat.rfind(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / TICKS if fields else 0.0


def status_field(text, name):
    for line in text.splitlines():
        if line.startswith(name + ":"):
            return int(line.split()[1])
    return 0


def threads(pid):
    """Per thread: name -> (schedstat CPU seconds, context switches)."""
    found = {}
    for task in glob.glob(f"/proc/{pid}/task/*"):
        status = read(task + "/status")
        schedstat = read(task + "/schedstat").split()
        if not status or not schedstat:
            continue
        name = f"{status.split(chr(10))[0].split(None, 1)[-1]} ({os.path.basename(task)})"
        found[name] = (int(schedstat[0]) / 1e9,
                       status_field(status, "voluntary_ctxt_switches")
                       + status_field(status, "nonvoluntary_ctxt_switches"))
    return found


def sample(pid, server_pid):
    return {"cpu": process_cpu(pid), "threads": threads(pid),
            "server": sum(cpu for cpu, _ in threads(server_pid).values()),
            "time": time.monotonic()}


def measure(pid, server_pid, seconds):
    start = sample(pid, server_pid)
    time.sleep(seconds)
    finish = sample(pid, server_pid)
    status = read(f"/proc/{pid}/status")
    per_minute = 60 / (finish["time"] - start["time"])
    per_second = per_minute / 60
    # Threads that came or went in between count with what they did inside the window.
    names = set(start["threads"]) | set(finish["threads"])
    by_thread = {}
    for name in names:
        before = start["threads"].get(name, (0.0, 0))
        after = finish["threads"].get(name, before)
        by_thread[name] = ((after[0] - before[0]) * 1000 * per_minute,
                           (after[1] - before[1]) * per_second)
    return {
        "cpu": (finish["cpu"] - start["cpu"]) * 1000 * per_minute,
        "schedstat cpu": sum(cpu for cpu, _ in by_thread.values()),
        "wakeups": sum(switches for _, switches in by_thread.values()),
        "rss": status_field(status, "VmRSS") / 1024,
        "hwm": status_field(status, "VmHWM") / 1024,
        "server cpu": (finish["server"] - start["server"]) * 1000 * per_minute,
        "threads": by_thread,
    }


def wait_for(condition, what, timeout=20):
    if not wayland.wait_for(condition, timeout):
        raise RuntimeError(what)


def on_sway(program, options, extra_env):
    session = wayland.Session(WIDTH, HEIGHT)
    try:
        saver = session.popen([session.install(program), "/s"], env=dict(session.env, **extra_env),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: any(w[0] == TITLE and w[3:5] == (WIDTH, HEIGHT)
                                 for w in session.windows()), "no full-screen saver on sway")
            time.sleep(options.settle)
            if saver.poll() is not None:
                raise RuntimeError(f"the saver ended early on sway with {saver.returncode}")
            return measure(saver.pid, session._sway.pid, options.seconds)
        finally:
            end(saver, 5)
    finally:
        session.close()


def on_xvfb(program, options):
    with Display(WIDTH, HEIGHT) as display:
        saver = subprocess.Popen([program, "/s"], env=display.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: display.visible_windows(TITLE), "no saver window on Xvfb")
            time.sleep(options.settle)
            if saver.poll() is not None:
                raise RuntimeError(f"the saver ended early on Xvfb with {saver.returncode}")
            return measure(saver.pid, display._server.pid, options.seconds)
        finally:
            end(saver, 5)


ROWS = (("cpu", "CPU-ms/min (utime+stime)", "{:8.1f}"),
        ("schedstat cpu", "CPU-ms/min (schedstat)", "{:8.1f}"),
        ("wakeups", "wake-ups per s", "{:8.2f}"),
        ("rss", "resident (VmRSS), MiB", "{:8.1f}"),
        ("hwm", "peak resident (VmHWM), MiB", "{:8.1f}"),
        ("server cpu", "display server CPU-ms/min", "{:8.1f}"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build", "linux"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--settle", type=float, default=3)
    parser.add_argument("--threads", action="store_true", help="each thread's share, last run")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                        help="a variable for the saver on sway (to try a setting)")
    options = parser.parse_args()
    program = os.path.abspath(os.path.join(options.build, "chronavia"))
    extra_env = dict(item.split("=", 1) for item in options.env)

    results = {"sway": [], "Xvfb": []}
    for run in range(options.runs):
        results["sway"].append(on_sway(program, options, extra_env))
        results["Xvfb"].append(on_xvfb(program, options))
        print(f"run {run + 1} of {options.runs} done", file=sys.stderr)

    medians = {desk: {key: statistics.median(r[key] for r in runs) for key, *_ in ROWS}
               for desk, runs in results.items()}
    print(f"{'saver /s, 1920 x 1080, median of ' + str(options.runs):36} {'sway':>9}"
          f" {'Xvfb':>9} {'ratio':>7}")
    for key, label, form in ROWS:
        ours, theirs = medians["sway"][key], medians["Xvfb"][key]
        ratio = f"{ours / theirs:7.2f}" if theirs else "      -"
        print(f"{label:36} {form.format(ours):>9} {form.format(theirs):>9} {ratio}")
    tick = 1000 / TICKS * 60 / options.seconds
    print(f"(utime+stime counts whole ticks of {1000 / TICKS:.0f} ms: +-{tick:.0f} CPU-ms/min over"
          f" {options.seconds:.0f} s; schedstat counts the same time to the nanosecond)")
    if options.threads:
        for desk, runs in results.items():
            print(f"\nthreads on {desk}, last run: CPU-ms/min, switches/s")
            for name, (cpu, switches) in sorted(runs[-1]["threads"].items(),
                                                key=lambda item: -item[1][0]):
                print(f"  {name:30} {cpu:8.1f} {switches:7.2f}")


if __name__ == "__main__":
    main()
