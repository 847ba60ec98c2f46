#!/usr/bin/env python3
"""Start-up cost of the client beside a minimal Qt Quick window.

Runs each program several times, alternating, on the current display (use
xvfb-run), and reports the median time from process start to the first
rendered frame and the resident memory at that moment, with the ratio of
client to minimal window.

    xvfb-run -a -s "-screen 0 1280x800x24" tools/startup_bench/measure.py [build-dir] [runs]
"""
import os
import statistics
import subprocess
import sys
import time


def measure(executable, extra_env):
    env = dict(os.environ, COINCHE_STARTUP_PROBE="1", **extra_env)
    start_ms = time.time() * 1000.0
    result = subprocess.run([executable], env=env, capture_output=True, text=True, timeout=60)
    for line in result.stdout.splitlines():
        if line.startswith("first-frame-epoch-ms="):
            fields = dict(part.split("=") for part in line.split())
            return float(fields["first-frame-epoch-ms"]) - start_ms, int(fields["rss-kb"])
    raise RuntimeError(f"{executable} printed no frame: {result.stdout}{result.stderr}")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    programs = {
        "client": (os.path.join(build, "app", "coinche"),
                   # An address where nothing listens: the link fails fast.
                   {"COINCHE_SERVER_ENV": "localhost"}),
        "minimal": (os.path.join(build, "tools", "startup_bench", "minimal_quick_window"), {}),
    }
    samples = {name: [] for name in programs}
    for name, (exe, env) in programs.items():
        measure(exe, env)  # warm the file cache once
    for _ in range(runs):
        for name, (exe, env) in programs.items():
            samples[name].append(measure(exe, env))

    medians = {}
    for name, values in samples.items():
        ms = statistics.median(v[0] for v in values)
        rss = statistics.median(v[1] for v in values)
        medians[name] = (ms, rss)
        print(f"{name:8s} first frame {ms:7.1f} ms   resident {rss / 1024:6.1f} MiB   ({runs} runs)")
    print(f"ratio    time {medians['client'][0] / medians['minimal'][0]:.2f} x   "
          f"memory {medians['client'][1] / medians['minimal'][1]:.2f} x")


if __name__ == "__main__":
    main()
