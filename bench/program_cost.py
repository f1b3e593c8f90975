#!/usr/bin/env python3
# The whole program's cost per frame, the desktop build beside the ES one on the same driver: each
# run on a private Xvfb (Mesa's llvmpipe) with swap_counter.so preloaded, the two interleaved round
# by round, and their frame rates, processor time a frame (all the program's threads, the driver's
# among them), peak resident memory and the ratios printed.
# Usage: program_cost.py DESKTOP_QUOBIX ES_QUOBIX SWAP_COUNTER [--rounds N] [--seconds S]
#                        [--geometry WxH]
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

# For the program to start and present its first frames before counting.
WARM_UP_SECONDS = 1.0
# Far past a run's own time: a program that never reports is stopped.
RUN_LIMIT_SECONDS = 120


def start_xvfb():
    """A private Xvfb of the tests' screen; its process and display name."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as displays:
        number = displays.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number


def run(program, counter, display, seconds, geometry):
    """One run of the program, ended by the counter: its figures by name."""
    with tempfile.NamedTemporaryFile(prefix="quobix-cost-") as report:
        environment = dict(os.environ, DISPLAY=display, LD_PRELOAD=counter, QUOBIX_COST_FILE=report.name,
                           QUOBIX_COST_WARM_UP_SECONDS=str(WARM_UP_SECONDS), QUOBIX_COST_SECONDS=str(seconds))
        status = subprocess.run([program, "-geometry", geometry], env=environment, timeout=RUN_LIMIT_SECONDS,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        figures = dict(line.rstrip("\n").split(" ", 1) for line in open(report.name) if " " in line)
    if status != 0 or "frames_per_second" not in figures:
        sys.exit(f"{program} ended with status {status} and no figures")
    return figures


def main():
    parser = argparse.ArgumentParser(description="The desktop and ES programs' cost per frame, side by side.")
    parser.add_argument("desktop")
    parser.add_argument("es")
    parser.add_argument("counter")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--geometry", default="300x300")
    arguments = parser.parse_args()
    builds = {"desktop": arguments.desktop, "es": arguments.es}
    xvfb, display = start_xvfb()
    rates = {name: [] for name in builds}
    processor = {name: [] for name in builds}
    peaks = {name: [] for name in builds}
    renderers = {}
    try:
        for round_number in range(arguments.rounds):
            # Each round in the other order, so that a drift in the machine's load falls on both.
            order = list(builds) if round_number % 2 == 0 else list(reversed(builds))
            for name in order:
                figures = run(builds[name], os.path.abspath(arguments.counter), display, arguments.seconds,
                              arguments.geometry)
                rates[name].append(float(figures["frames_per_second"]))
                processor[name].append(float(figures["processor_ms_per_frame"]))
                peaks[name].append(int(figures["peak_resident_kib"]))
                renderers[name] = figures.get("renderer", "?")
                print(f"round {round_number + 1} {name:7} {rates[name][-1]:9.1f} frames/s "
                      f"{processor[name][-1]:7.3f} ms processor/frame {peaks[name][-1] / 1024:7.1f} MiB peak")
    finally:
        xvfb.terminate()
        xvfb.wait()
    for name in builds:
        print(f"{name:7} median {statistics.median(rates[name]):9.1f} frames/s, "
              f"{statistics.median(processor[name]):7.3f} ms processor/frame, "
              f"{statistics.median(peaks[name]) / 1024:7.1f} MiB peak; renderer {renderers[name]}")

    def ratio(figures):
        return statistics.median(figures["es"]) / statistics.median(figures["desktop"])

    print(f"es / desktop: frame rate {ratio(rates):.3f}, processor time a frame {ratio(processor):.3f}, "
          f"peak memory {ratio(peaks):.3f}")


if __name__ == "__main__":
    main()
