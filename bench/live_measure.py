#!/usr/bin/env python3
"""Live cost of the full-screen saver next to xclock on the same 1920 x 1080 Xvfb.

Each run starts one X server, then runs the saver and after it
`xclock -update 1 -render -geometry 1920x1080+0+0` on it, each for SECONDS after a settle, and
measures: CPU seconds per minute of the program and of the X server in that window (per-thread
schedstat), peak resident memory, voluntary context switches per second and the time from launch
to the first mapped window. Prints the medians of the runs and the ratios to xclock. Then runs
chronavia_live_bench on such a server: the tick with its transfer, warm, with cold caches and
after an idle second, and what a bare wake-up once a second costs on this machine.

    bench/live_measure.py [--build build/linux] [--runs 3] [--seconds 30] [--settle 3]
                          [--bench-time 2] [--idle-ticks 10]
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
from x11 import Display, end  # noqa: E402


def cpu_seconds(pid):
    """Time on the CPU of all threads of a process, from the first field of their schedstat."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as stat:
                total += int(stat.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended in between
    return total / 1e9


def status_field(path, name):
    try:
        with open(path) as status:
            for line in status:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def voluntary_switches(pid):
    return sum(status_field(path, "voluntary_ctxt_switches")
               for path in glob.glob(f"/proc/{pid}/task/*/status"))


def peak_rss_mib(pid):
    return status_field(f"/proc/{pid}/status", "VmHWM") / 1024


def measure(display, server_pid, command, map_watch, seconds, settle):
    watch = subprocess.Popen([map_watch], env=display.env, stdout=subprocess.PIPE, text=True)
    if watch.stdout.readline().strip() != "ready":
        raise RuntimeError("map_watch did not start")
    launched = time.monotonic()
    program = subprocess.Popen(command, env=display.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        line = watch.stdout.readline().split()
        watch.wait(10)
        if not line:
            raise RuntimeError(f"{command[0]} mapped no window")
        first_window_ms = (float(line[0]) - launched) * 1000
        time.sleep(settle)
        if program.poll() is not None:
            raise RuntimeError(f"{command[0]} ended early with {program.returncode}")
        start = (cpu_seconds(program.pid), cpu_seconds(server_pid),
                 voluntary_switches(program.pid), time.monotonic())
        time.sleep(seconds)
        finish = (cpu_seconds(program.pid), cpu_seconds(server_pid),
                  voluntary_switches(program.pid), time.monotonic())
        elapsed = finish[3] - start[3]
        program_cpu = (finish[0] - start[0]) * 60 / elapsed
        server_cpu = (finish[1] - start[1]) * 60 / elapsed
        return {
            "cpu": program_cpu + server_cpu,
            "program cpu": program_cpu,
            "server cpu": server_cpu,
            "peak rss": peak_rss_mib(program.pid),
            "wakeups": (finish[2] - start[2]) / elapsed,
            "first window": first_window_ms,
        }
    finally:
        if watch.poll() is None:
            watch.kill()
            watch.wait()
        end(program, 5)


ROWS = (("cpu", "CPU-s/min, program + X server", "{:8.3f}"),
        ("program cpu", "  of which the program", "{:8.3f}"),
        ("server cpu", "  of which the X server", "{:8.3f}"),
        ("peak rss", "peak resident memory, MiB", "{:8.1f}"),
        ("wakeups", "voluntary switches per s", "{:8.1f}"),
        ("first window", "launch to first window, ms", "{:8.1f}"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build", "linux"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--settle", type=float, default=3)
    parser.add_argument("--bench-time", type=float, default=2,
                        help="seconds for each case of chronavia_live_bench; 0: not run")
    parser.add_argument("--idle-ticks", type=int, default=10,
                        help="ticks of chronavia_live_bench's idle cases, a second each")
    options = parser.parse_args()
    saver = [os.path.join(options.build, "chronavia"), "/s"]
    xclock = ["xclock", "-update", "1", "-render", "-geometry", "1920x1080+0+0"]
    map_watch = os.path.join(options.build, "map_watch")

    results = {"chronavia": [], "xclock": []}
    for run in range(options.runs):
        with Display(1920, 1080) as display:
            server_pid = display._server.pid
            for name, command in (("chronavia", saver), ("xclock", xclock)):
                results[name].append(measure(display, server_pid, command, map_watch,
                                             options.seconds, options.settle))
        print(f"run {run + 1} of {options.runs} done", file=sys.stderr)

    medians = {name: {key: statistics.median(r[key] for r in runs) for key, *_ in ROWS}
               for name, runs in results.items()}
    print(f"{'median of ' + str(options.runs) + ' runs':30} {'chronavia':>10} {'xclock':>10}"
          f" {'ratio':>8}")
    for key, label, form in ROWS:
        ours, theirs = medians["chronavia"][key], medians["xclock"][key]
        ratio = f"{ours / theirs:8.2f}" if theirs else "       -"
        print(f"{label:30} {form.format(ours):>10} {form.format(theirs):>10} {ratio}")

    if options.bench_time > 0:
        with Display(1920, 1080) as display:
            sys.stdout.flush()
            subprocess.run([os.path.join(options.build, "chronavia_live_bench"),
                            f"--benchmark_min_time={options.bench_time}",
                            f"--idle_ticks={options.idle_ticks}"],
                           env=display.env, check=True)


if __name__ == "__main__":
    main()
