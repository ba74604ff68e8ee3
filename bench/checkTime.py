#!/usr/bin/env python3
"""Times `vastrel --check` on a course, as an author's CI would run it, over several runs."""

import argparse
import statistics
import subprocess
import sys
import time

TARGET_SECONDS = 1.0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("vastrel")
    parser.add_argument("course")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    times, summary = [], ""
    for _ in range(args.runs):
        started = time.perf_counter()
        run = subprocess.run([args.vastrel, "--check", args.course], capture_output=True, text=True)
        times.append(time.perf_counter() - started)
        summary = run.stdout.splitlines()[-1] if run.stdout else run.stderr.strip()
        if run.returncode != 0:
            sys.exit(f"vastrel --check found errors or failed ({run.returncode}): {summary}")
    median = statistics.median(times)
    print(f"vastrel --check: {summary}")
    print(f"vastrel --check: median {median:.2f} s, fastest {min(times):.2f} s, slowest "
          f"{max(times):.2f} s over {args.runs} runs; target <= {TARGET_SECONDS:.1f} s "
          f"{'PASS' if median <= TARGET_SECONDS else 'FAIL'}")


if __name__ == "__main__":
    main()
