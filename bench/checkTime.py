#!/usr/bin/env python3
"""Times `vastrel --check` on a course, as an author's CI would run it, over several runs, and
takes its peak memory against the course's largest page file. With --clean the course must check
without errors; otherwise errors are findings like any other."""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import time

TARGET_SECONDS = 1.0
# Peak memory: twice the largest page file, and this much besides.
MEMORY_ALLOWANCE = 100 * 1000 * 1000


def largest_page_file(course):
    largest = 0
    for folder, _, files in os.walk(os.path.join(course, "HTML")):
        for name in files:
            if name.endswith(".html"):
                largest = max(largest, os.path.getsize(os.path.join(folder, name)))
    return largest


def largest_child_memory():
    """The peak resident memory, in bytes, of the largest run so far: only runs were started."""
    return resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("vastrel")
    parser.add_argument("course")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--clean", action="store_true", help="fail on any error in the course")
    args = parser.parse_args()
    name = os.path.basename(os.path.normpath(args.course))
    times, summary = [], ""
    for _ in range(args.runs):
        started = time.perf_counter()
        run = subprocess.run([args.vastrel, "--check", args.course], capture_output=True, text=True)
        times.append(time.perf_counter() - started)
        summary = run.stdout.splitlines()[-1] if run.stdout else run.stderr.strip()
        # Status 1 is a course with errors; anything else is a failed run.
        if run.returncode not in (0, 1) or (args.clean and run.returncode != 0):
            sys.exit(f"vastrel --check {name} found errors or failed ({run.returncode}): {summary}")
    median = statistics.median(times)
    largest = largest_page_file(args.course)
    allowed = 2 * largest + MEMORY_ALLOWANCE
    peak = largest_child_memory()
    load = ", ".join(f"{value:.1f}" for value in os.getloadavg())
    print(f"vastrel --check {name}: {summary}")
    print(f"vastrel --check {name}: median {median:.2f} s, fastest {min(times):.2f} s, slowest "
          f"{max(times):.2f} s over {args.runs} runs; target <= {TARGET_SECONDS:.1f} s "
          f"{'PASS' if median <= TARGET_SECONDS else 'FAIL'} (load average {load} on "
          f"{os.cpu_count()} processors)")
    print(f"vastrel --check {name}: peak memory {peak / 1e6:.0f} MB; target <= 2 x the largest "
          f"page file ({largest / 1e6:.1f} MB) + 100 MB = {allowed / 1e6:.0f} MB "
          f"{'PASS' if peak <= allowed else 'FAIL'}")


if __name__ == "__main__":
    main()
