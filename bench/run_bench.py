#!/usr/bin/env python3
"""Vastrel against the engine's own browser (WebKitGTK's MiniBrowser) showing the same course.

MiniBrowser opens the course's pages assembled beforehand as file:// addresses: the same engine
with no assembly at all. The page set's script reports every complete page to this program over
127.0.0.1 and follows the link it is told to, so both programs switch pages the same way. Both
run under one Xvfb screen sized so that their page areas match, one at a time, alternating over
rounds; each figure's ratio is taken within a round, and the table shows the median of the
rounds' ratios."""

import argparse
import http.server
import json
import math
import os
import queue
import re
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time
import urllib.parse

import course

REFERENCE = "/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser"
# Long enough for the 20 MB page on a slow, busy machine; a page that takes longer fails the run,
# it is never counted.
PAGE_TIMEOUT = 180
# Both programs idle this long after the switches before their memory is read.
SETTLE_SECONDS = 2.0
# Visits of each page of the size ladder in one run; the large ones take seconds each.
LADDER_VISITS = {name: (3 if size < 4 * course.MIB else 1) for name, size in course.SIZED}


class RunFailed(Exception):
    pass


class Reports:
    """What the pages send: complete reports, each waiting for its answer, and click beacons."""

    def __init__(self):
        self.completes = queue.Queue()
        self.clicks = {}
        self.clicked = threading.Condition()

    def add_click(self, seq, clicked):
        with self.clicked:
            self.clicks[seq] = clicked
            self.clicked.notify_all()

    def click(self, seq, timeout):
        with self.clicked:
            if not self.clicked.wait_for(lambda: seq in self.clicks, timeout):
                raise RunFailed(f"no click beacon for switch {seq}")
            return self.clicks.pop(seq)

    def drain(self):
        while True:
            try:
                _, answer = self.completes.get_nowait()
            except queue.Empty:
                break
            answer.put({"stop": True})
        with self.clicked:
            self.clicks.clear()


def serve(reports):
    class Handler(http.server.BaseHTTPRequestHandler):
        def reply(self, status, body=b""):
            self.send_response(status)
            # Vastrel's pages have the origin "null", the static files "file://".
            self.send_header("Access-Control-Allow-Origin", "*")
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            address = urllib.parse.urlsplit(self.path)
            if address.path != "/complete":
                self.reply(404)
                return
            report = {k: v[0] for k, v in urllib.parse.parse_qs(address.query).items()}
            answer = queue.Queue(maxsize=1)
            reports.completes.put((report, answer))
            try:
                self.reply(200, json.dumps(answer.get()).encode())
            except OSError:
                pass  # the program went away while its page waited

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            beacon = json.loads(body)
            reports.add_click(beacon["seq"], float(beacon["clicked"]))
            self.reply(204)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Xvfb:
    def __init__(self, width, height):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RunFailed("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait()


def process_tree(root):
    """The root and all its descendants (bwrap, the web and network processes), from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as file:
                stat = file.read()
        except OSError:
            continue
        parent = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(parent, []).append(int(entry))
    tree, todo = [], [root]
    while todo:
        pid = todo.pop()
        tree.append(pid)
        todo += children.get(pid, [])
    return tree


def status_field(pid, name):
    try:
        with open(f"/proc/{pid}/status") as file:
            for line in file:
                if line.startswith(name + ":"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return None


def memory(root):
    """Resident memory of the whole tree in MiB, with the proportional set size (shared pages
    split between the processes) and the processes it counted."""
    rss = pss = 0
    processes = []
    for pid in process_tree(root):
        kib = status_field(pid, "VmRSS")
        if kib is None:
            continue
        rss += int(kib.split()[0])
        try:
            with open(f"/proc/{pid}/smaps_rollup") as file:
                pss += int(re.search(r"^Pss:\s+(\d+)", file.read(), re.M).group(1))
        except (OSError, AttributeError):
            pass
        processes.append(f"{status_field(pid, 'Name')} {int(kib.split()[0]) // 1024}")
    return rss / 1024, pss / 1024, processes


class Program:
    def __init__(self, name, argv, cwd):
        self.name, self.argv, self.cwd = name, argv, cwd


class Run:
    """One start of one program, driven through the course by its page reports."""

    def __init__(self, program, reports, env, log):
        self.program, self.reports, self.env, self.log = program, reports, env, log
        self.pending = None
        self.seq = 0
        self.areas = set()

    def start(self):
        self.reports.drain()
        self.started = time.time()
        self.process = subprocess.Popen(self.program.argv, cwd=self.program.cwd, env=self.env,
                                        stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=self.log, start_new_session=True)

    def complete(self, page):
        """The next complete report, which must be of `page`."""
        deadline = time.time() + PAGE_TIMEOUT
        while True:
            try:
                report, answer = self.reports.completes.get(timeout=0.5)
                break
            except queue.Empty:
                if self.process.poll() is not None:
                    raise RunFailed(f"{self.program.name} stopped waiting for {page}")
                if time.time() > deadline:
                    raise RunFailed(f"{self.program.name}: {page} not complete in {PAGE_TIMEOUT} s")
        self.pending = answer
        if report.get("page") != page or report.get("state") != "complete":
            raise RunFailed(f"{self.program.name}: expected {page} complete, got {report}")
        self.areas.add((int(report["width"]), int(report["height"])))
        return report

    def follow(self, page):
        """Clicks the link to `page`; returns ms from the click to complete and to shown."""
        self.seq += 1
        self.pending.put({"follow": page, "seq": self.seq})
        report = self.complete(page)
        clicked = self.reports.click(self.seq, 10)
        return float(report["done"]) - clicked, float(report["shown"]) - clicked

    def startup(self):
        """Ms from just before the spawn to the first page complete and shown."""
        self.home = self.complete(course.HOME)
        started = self.started * 1000
        return float(self.home["done"]) - started, float(self.home["shown"]) - started

    def stop(self):
        tree = process_tree(self.process.pid)
        names = {pid: status_field(pid, "Name") for pid in tree}
        if self.pending:
            try:
                self.pending.put_nowait({"stop": True})
            except queue.Full:
                pass  # answered already: the page is on its way to the next report
        if self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        # The engine's processes end with their UI process; any left are ended by their own id.
        deadline = time.time() + 5
        for pid in tree[1:]:
            while names[pid] and status_field(pid, "Name") == names[pid] and time.time() < deadline:
                time.sleep(0.05)
            if status_field(pid, "Name") == names[pid] and names[pid]:
                os.kill(pid, signal.SIGKILL)


def measure(program, reports, env, log, switches):
    run = Run(program, reports, env, log)
    run.start()
    try:
        figures = dict(zip(("startup", "startup_shown"), run.startup()))
        run.follow(course.LESSONS[0])
        times = [run.follow(course.LESSONS[(i + 1) % 2]) for i in range(switches)]
        figures["switches"] = [complete for complete, _ in times]
        figures["switches_shown"] = [shown for _, shown in times]
        time.sleep(SETTLE_SECONDS)
        figures["rss"], figures["pss"], figures["processes"] = memory(run.process.pid)
        figures["ladder"], figures["ladder_shown"] = {}, {}
        for name, _ in course.SIZED:
            for _ in range(LADDER_VISITS[name]):
                complete, shown = run.follow(name)
                figures["ladder"].setdefault(name, []).append(complete)
                figures["ladder_shown"].setdefault(name, []).append(shown)
                run.follow(course.LESSONS[0])
        figures["areas"] = sorted(run.areas)
        return figures
    finally:
        run.stop()


def page_area(program, reports, env, log):
    """Starts the program up to its first page: its page area and outer window size."""
    run = Run(program, reports, env, log)
    run.start()
    try:
        run.startup()
        home = run.home
        return (int(home["width"]), int(home["height"]),
                int(home["outerWidth"]), int(home["outerHeight"]))
    finally:
        run.stop()


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def round_figures(figures):
    """The figures of one run that the table compares, by key."""
    return {
        "startup": figures["startup"],
        "startup_shown": figures["startup_shown"],
        "switch_median": statistics.median(figures["switches"]),
        "switch_p90": percentile(figures["switches"], 0.9),
        "switch_shown": statistics.median(figures["switches_shown"]),
        "rss": figures["rss"],
        "pss": figures["pss"],
        "big_page": statistics.median(figures["ladder"][course.BIG_PAGE]),
        "big_page_shown": statistics.median(figures["ladder_shown"][course.BIG_PAGE]),
    }


# The figures to complete carry the targets; those to shown (the first frame after "load") and
# the proportional memory are there to judge them by.
ROWS = [  # key, label, unit, the ratio at most (None: no target)
    ("startup", "start-up: spawn to first page complete", "ms", 0.6),
    ("startup_shown", "  ... to first page shown", "ms", None),
    ("switch_median", "page switch: median, click to complete", "ms", 0.8),
    ("switch_p90", "  ... 90th percentile", "ms", None),
    ("switch_shown", "  ... median, click to shown", "ms", None),
    ("rss", "resident memory of the tree (RSS)", "MiB", 0.75),
    ("pss", "  ... proportional (PSS)", "MiB", None),
    ("big_page", "20 MB page: click to complete", "ms", 1.0),
    ("big_page_shown", "  ... click to shown", "ms", None),
]


def read_file_figures(bench):
    """Runs the page-file benchmark's comparison with cat; parses its figures."""
    output = subprocess.run([bench, "cat"], capture_output=True, text=True, check=True).stdout
    print(output, end="")
    figures = {}
    for line in output.splitlines():
        match = re.match(r"^\s+(.+?)\s{2,}([\d.]+) (MiB/s|ms/MiB)$", line)
        if match:
            figures[match.group(1)] = float(match.group(2))
    return figures


def plot(out, sizes, names, results):
    """bench-results/plot.png: click to complete (and to shown) against page size, both
    programs. The smallest page is the switches' lesson."""
    pages = [course.LESSONS[1]] + [name for name, _ in course.SIZED]
    data_path = os.path.join(out, "pages.dat")
    with open(data_path, "w") as data:
        data.write("# page bytes, then for Vastrel and the reference, to complete and to shown: "
                   "median, fastest and slowest round\n")
        for page in pages:
            row = [page, str(sizes[page])]
            for name in names:
                for kind in ("", "_shown"):
                    per_round = [statistics.median(r["switches" + kind] if page == course.LESSONS[1]
                                                   else r["ladder" + kind][page])
                                 for r in results[name]]
                    row += [f"{statistics.median(per_round):.2f}", f"{min(per_round):.2f}",
                            f"{max(per_round):.2f}"]
            data.write(" ".join(row) + "\n")
    script = f"""set terminal pngcairo size 1000,650 font "DejaVu Sans,10"
set output "{os.path.join(out, 'plot.png')}"
set title "Page time against page size: median of {len(results[names[0]])} rounds, bars from the fastest to the slowest round"
set logscale xy
set format x "%.0s %cB"
set xlabel "assembled page size"
set ylabel "ms from the click"
set grid
set key top left
plot "{data_path}" using 2:3:4:5 with yerrorlines lw 2 lc rgb "#1d3557" title "{names[0]}: to complete", \\
     "" using 2:6:7:8 with yerrorlines lw 1 dt 2 lc rgb "#1d3557" title "{names[0]}: to shown", \\
     "" using 2:9:10:11 with yerrorlines lw 2 lc rgb "#e63946" title "{names[1]} (static files): to complete", \\
     "" using 2:12:13:14 with yerrorlines lw 1 dt 2 lc rgb "#e63946" title "{names[1]} (static files): to shown"
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


def verdict(ok):
    return "PASS" if ok else "FAIL"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--vastrel", required=True)
    parser.add_argument("--reference", default=REFERENCE)
    parser.add_argument("--page-files-bench", required=True)
    parser.add_argument("--out", default="bench-results")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--switches", type=int, default=64)
    args = parser.parse_args()
    if args.rounds < 3 or args.switches < 60:
        parser.error("at least 3 rounds and 60 switches")

    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    reports = Reports()
    server = serve(reports)
    sizes, static = course.generate(os.path.join(out, "course"), server.server_address[1])
    print("Course:", ", ".join(f"{page} {size / 1024:.0f} KiB" for page, size in sizes.items()))

    programs = [
        Program("Vastrel", [os.path.abspath(args.vastrel)], os.path.join(out, "course", "vastrel")),
        Program("MiniBrowser", [args.reference, "--private",
                                f"file://{static}/{course.HOME}.html"], static),
    ]
    names = [p.name for p in programs]
    # Both start with the same empty settings, caches and data folders, and no session bus.
    home = os.path.join(out, "home")
    shutil.rmtree(home, ignore_errors=True)
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
    env.update(GDK_BACKEND="x11", XDG_CONFIG_HOME=f"{home}/config", XDG_CACHE_HOME=f"{home}/cache",
               XDG_DATA_HOME=f"{home}/data", XDG_STATE_HOME=f"{home}/state")
    log = open(os.path.join(out, "programs.log"), "w")

    # A first start of each on a large screen gives the programs' page areas and MiniBrowser's
    # toolbars; it also warms the caches. The screen of the measured runs is then just large
    # enough for MiniBrowser's window around a page area the size of Vastrel's, and GTK fits the
    # window to the screen.
    screen = Xvfb(1280, 1024)
    env["DISPLAY"] = screen.display
    try:
        vastrel_area = page_area(programs[0], reports, env, log)
        reference_area = page_area(programs[1], reports, env, log)
    finally:
        screen.stop()
    width = vastrel_area[0] + reference_area[2] - reference_area[0]
    height = vastrel_area[1] + reference_area[3] - reference_area[1]
    print(f"Vastrel page area {vastrel_area[0]}x{vastrel_area[1]}; MiniBrowser's window is "
          f"{reference_area[2] - reference_area[0]}x{reference_area[3] - reference_area[1]} larger "
          f"than its page area; screen {width}x{height}")

    results = {name: [] for name in names}
    screen = Xvfb(width, height)
    env["DISPLAY"] = screen.display
    try:
        # The first start on a new screen is slower than the next: one of each is not counted.
        for program in programs:
            page_area(program, reports, env, log)
        for number in range(args.rounds):
            order = programs if number % 2 == 0 else programs[::-1]
            for program in order:
                figures = measure(program, reports, env, log, args.switches)
                results[program.name].append(figures)
                print(f"round {number + 1} {program.name:11}: start-up {figures['startup']:.0f} ms, "
                      f"{len(figures['switches'])} switches median "
                      f"{statistics.median(figures['switches']):.1f} ms, "
                      f"RSS {figures['rss']:.0f} MiB ({', '.join(figures['processes'])}), "
                      f"20 MB page {figures['ladder'][course.BIG_PAGE][0]:.0f} ms, "
                      f"page areas {figures['areas']}", flush=True)
    finally:
        screen.stop()
        server.shutdown()
        log.close()

    areas = {name: {a for r in results[name] for a in r["areas"]} for name in names}
    print("Page areas (innerWidth x innerHeight) reported by every page:",
          "; ".join(f"{name} {sorted(a)}" for name, a in areas.items()))
    fair = len(areas[names[0]] | areas[names[1]]) == 1

    read_file = read_file_figures(args.page_files_bench)
    area = " and ".join(f"{w}x{h}" for w, h in sorted(areas[names[0]] | areas[names[1]]))
    print(f"{args.rounds} rounds, the programs alternating; in each run start-up, "
          f"{args.switches} switches {course.LESSONS[0]} <-> {course.LESSONS[1]} (every click "
          f"followed by the report of its page, complete), memory {SETTLE_SECONDS:.0f} s after "
          f"them, then the pages of growing size; page area {area}.")
    print("Complete: the page's window \"load\" (document closed, scripts run, style sheet "
          "loaded). Shown: the first frame rendered after it.")
    write_report(out, names, results, read_file, fair, sizes)
    plot(out, sizes, names, results)
    print("Plot:", os.path.join(out, "plot.png"))
    return 0 if fair else 1


def write_report(out, names, results, read_file, fair, sizes):
    per_round = {name: [round_figures(r) for r in results[name]] for name in names}
    width = max(20, 5 * len(per_round[names[0]]))
    lines = [f"{'figure':42} {names[0]:>10} {names[1]:>12} {'ratio':>7}  {'rounds':{width}} target",
             "-" * (90 + width)]
    verdicts = []
    for key, label, unit, target in ROWS:
        mine = statistics.median(f[key] for f in per_round[names[0]])
        theirs = statistics.median(f[key] for f in per_round[names[1]])
        ratios = [a[key] / b[key] for a, b in zip(per_round[names[0]], per_round[names[1]])]
        ratio = statistics.median(ratios)
        rounds = " ".join(f"{r:.2f}" for r in ratios)
        check = ""
        if target is not None:
            check = f"<= {target:.2f} {verdict(ratio <= target)}"
            verdicts.append(ratio <= target)
        lines.append(f"{label:42} {mine:8.1f}{unit:>3} {theirs:10.1f}{unit:>3} {ratio:7.2f}  "
                     f"{rounds:{width}} {check}")

    cat = read_file.get("cat FILE > /dev/null")
    own = read_file.get("readFile")
    per_mb = [read_file.get(f"{mb} MiB") for mb in (1, 4, 16)]
    lines.append("-" * (90 + width))
    if cat and own and all(per_mb):
        throughput = own / cat
        spread = max(per_mb) / min(per_mb)
        lines.append(f"{'readFile throughput, 100 MiB warm':42} {own:6.0f}MiB/s {cat:7.0f}MiB/s "
                     f"{throughput:7.2f}  {'(against cat)':{width}} >= 0.80 {verdict(throughput >= 0.8)}")
        lines.append(f"{'readFile ms/MiB at 1, 4, 16 MiB':42} "
                     f"{' '.join(f'{t:.2f}' for t in per_mb):>24} {spread:7.2f}  "
                     f"{'(slowest/fastest)':{width}} <= 1.50 {verdict(spread <= 1.5)}")
        verdicts += [throughput >= 0.8, spread <= 1.5]
    else:
        lines.append("readFile figures missing from the page-file benchmark: FAIL")
        verdicts.append(False)
    lines.append("-" * (90 + width))
    lines.append(f"Page areas equal in both programs: {'yes' if fair else 'NO: figures not comparable'}")
    lines.append(f"Targets met: {sum(verdicts)} of {len(verdicts)} "
                 f"({'all PASS' if all(verdicts) else 'not all'})")
    report = "\n".join(lines)
    print(report)
    with open(os.path.join(out, "report.txt"), "w") as file:
        file.write(report + "\n")
    with open(os.path.join(out, "results.json"), "w") as file:
        json.dump({"page_sizes": sizes, "runs": results, "read_file": read_file}, file, indent=1)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except RunFailed as failure:
        sys.exit(f"The benchmark could not measure: {failure}")
