#!/usr/bin/env python3
"""What chronavia-idle costs while the user works, while it waits and while the clock shows.

On a 1920 x 1080 Xvfb with a session bus of its own, each phase runs chronavia-idle for SECONDS
after a settle and measures, over all its threads (not the clock's), the CPU time and the
wake-ups (voluntary context switches), each per minute:

  works   a key every half second, --after 10m: it asked for no event that comes
  waits   no input, --after 10m: none either
  shows   the clock started after --after 2s, no input: none until the user returns

Each phase should cost about 0 CPU and no periodic wake-ups.

    bench/idle_measure.py [--build build/linux] [--seconds 60] [--settle 3]
"""

import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from idle_run import IdleRun  # noqa: E402
from live_measure import cpu_seconds, voluntary_switches  # noqa: E402
from x11 import Display  # noqa: E402


def phase(display, env, program, after, seconds, settle, keys=False, clock=False):
    """(CPU ms, wake-ups) per minute of chronavia-idle in the phase."""
    run = IdleRun(program, ["--after", after], env)
    try:
        if clock and not run.wait_for_clock(60):
            raise SystemExit("no clock: " + run.report())
        time.sleep(settle)
        cpu, wakes = cpu_seconds(run.process.pid), voluntary_switches(run.process.pid)
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            if keys:
                display.xdotool("key", "shift")
            time.sleep(0.5)
        minutes = (time.monotonic() - start) / 60
        cpu = cpu_seconds(run.process.pid) - cpu
        wakes = voluntary_switches(run.process.pid) - wakes
        if run.process.poll() is not None:
            raise SystemExit(run.report())
        return cpu * 1000 / minutes, wakes / minutes
    finally:
        run.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build", "linux"))
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--settle", type=float, default=3)
    args = parser.parse_args()
    program = os.path.join(args.build, "chronavia-idle")
    with Display(1920, 1080) as display:
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=display.env, capture_output=True,
                             text=True, check=True).stdout.split()
        env = dict(display.env, DBUS_SESSION_BUS_ADDRESS=bus[0],
                   HOME=display.env["XDG_RUNTIME_DIR"])
        try:
            print(f"{'phase':8} {'CPU ms/min':>11} {'wake-ups/min':>13}")
            for name, after, options in (("works", "10m", {"keys": True}),
                                         ("waits", "10m", {}),
                                         ("shows", "2s", {"clock": True})):
                cpu, wakes = phase(display, env, program, after, args.seconds, args.settle,
                                   **options)
                print(f"{name:8} {cpu:11.2f} {wakes:13.1f}", flush=True)
        finally:
            os.kill(int(bus[1]), 15)


if __name__ == "__main__":
    main()
