#!/usr/bin/env python3
"""Vastrel against the engine's own browser (WebKitGTK's MiniBrowser) showing the same course.

MiniBrowser opens the course's pages assembled beforehand as file:// addresses: the same engine
with no assembly at all. The page set's script (bench.js) reports, for every page, when its own
content was first laid out in a frame and when it was complete and laid out, to this program over
127.0.0.1, and follows the link it is told to, so both programs switch pages the same way. The
reader's own clicks are xdotool's, on a link that covers the page area. Real documentation pages
are visited in courses of their own, each with its documentation's head. Both programs run under
one Xvfb screen sized so that their page areas match, one at a time, alternating over rounds; each
figure's ratio is taken within a round, and the table shows the median of the rounds' ratios."""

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
REAL_VISITS = 3
# Back is pressed this long after the click on the 20 MB page, and the page before it should be
# shown within BACK_WITHIN.
BACK_AFTER = 0.6
BACK_WITHIN = 1000
# Vastrel holds back navigations that nobody asked for, as the page's scripted clicks are, beyond
# five a second; clicks this far apart all go through, in both programs. Real clicks keep the same
# spacing.
CLICK_SPACING = 0.3
# A real click that does not reach the link shows nothing: the run fails well before PAGE_TIMEOUT.
REAL_CLICK_TIMEOUT = 30
# xdotool reading commands pauses 0.1 s after each; a little more, so that the next command is read
# at once.
XDOTOOL_PAUSE = 0.15
# A real click holds the button down as long: with xdotool's click, press and release together,
# MiniBrowser's page now and then gets the press and never the release, and follows no link.
CLICK_HOLD = XDOTOOL_PAUSE
# From this page size on, first content is held to a tighter target.
LARGE_PAGE = 256 * course.KIB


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
    """back: xdotool's arguments that press the program's Back, given its window and the height
    of what it has above its page area."""

    def __init__(self, name, argv, cwd, back):
        self.name, self.argv, self.cwd, self.back = name, argv, cwd, back


class Run:
    """One start of one program, driven through the course by its page reports."""

    def __init__(self, program, reports, env, log):
        self.program, self.reports, self.env, self.log = program, reports, env, log
        self.pending = None
        self.seq = 0
        self.areas = set()
        self.clicked_at = 0.0

    def start(self):
        self.reports.drain()
        self.started = time.time()
        self.process = subprocess.Popen(self.program.argv, cwd=self.program.cwd, env=self.env,
                                        stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=self.log, start_new_session=True)

    def complete(self, page, states=("complete",), skip=(), timeout=PAGE_TIMEOUT):
        """The next report, which must be of `page` in one of `states`; reports of the pages in
        `skip` are answered and passed over."""
        deadline = time.time() + timeout
        while True:
            try:
                report, answer = self.reports.completes.get(timeout=0.5)
            except queue.Empty:
                if self.process.poll() is not None:
                    raise RunFailed(f"{self.program.name} stopped waiting for {page}")
                if time.time() > deadline:
                    raise RunFailed(f"{self.program.name}: {page} not complete in {timeout} s")
                continue
            if report.get("page") in skip:
                answer.put({"stop": True})
                continue
            break
        self.pending = answer
        if report.get("page") != page or report.get("state") not in states:
            raise RunFailed(f"{self.program.name}: expected {page} {states}, got {report}")
        self.areas.add((int(report["width"]), int(report["height"])))
        self.chrome = int(report["outerHeight"]) - int(report["height"])
        self.report = report
        return report

    def click(self, page):
        """Answers the pending report with the link to click, CLICK_SPACING after the last."""
        time.sleep(max(0.0, self.clicked_at + CLICK_SPACING - time.time()))
        self.clicked_at = time.time()
        self.seq += 1
        self.pending.put({"follow": page, "seq": self.seq})

    def follow(self, page):
        """Clicks the link to `page`; returns ms from the click to complete and to shown."""
        self.click(page)
        report = self.complete(page)
        clicked = self.reports.click(self.seq, 10)
        return float(report["done"]) - clicked, float(report["shown"]) - clicked

    def window(self):
        return subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                               str(self.process.pid)], env=self.env, capture_output=True,
                              text=True, check=True, timeout=30).stdout.split()[0]

    def real_clicks(self, pages, count):
        """On pages[0], whose one link covers the page area, clicks with the mouse `count` times,
        CLICK_SPACING apart, going round `pages`; returns ms from each click to complete and to
        shown. A click is timed from its release, where a link is followed. One xdotool reads
        the commands, so that the release follows the time taken at once, with no start of a
        process between them."""
        # Points a quarter into the page area from its top left and from its top right, below
        # what the window has above it, by turns: clicks 0.3 s apart at one point would be double
        # and triple clicks to GTK. Not the middle: MiniBrowser keeps a small widget of its own
        # there, over the page, that takes the click.
        width, height = int(self.report["width"]), int(self.report["height"])
        points = [(width // 4, self.chrome + height // 4),
                  (width - width // 4, self.chrome + height // 4)]
        window = self.window()
        clicker = subprocess.Popen(["xdotool", "-"], env=self.env, stdin=subprocess.PIPE,
                                   stdout=self.log, stderr=self.log, text=True)

        def send(command):
            clicker.stdin.write(command + "\n")
            clicker.stdin.flush()

        times = []
        try:
            for number in range(count):
                # The page waits for no link of its own to follow.
                self.pending.put({"stop": True})
                x, y = points[number % 2]
                send(f"mousemove --window {window} {x} {y}")
                moved = time.time()
                time.sleep(max(0.0, self.clicked_at + CLICK_SPACING - CLICK_HOLD - time.time(),
                               moved + XDOTOOL_PAUSE - time.time()))
                send("mousedown 1")
                time.sleep(CLICK_HOLD)
                self.clicked_at = time.time()
                send("mouseup 1")
                try:
                    report = self.complete(pages[(number + 1) % len(pages)],
                                           timeout=REAL_CLICK_TIMEOUT)
                except RunFailed as failure:
                    raise RunFailed(f"real click {number + 1} of {count}: {failure}") from None
                clicked = self.clicked_at * 1000
                times.append((float(report["done"]) - clicked, float(report["shown"]) - clicked))
        finally:
            clicker.stdin.close()
            clicker.wait(10)
        return times

    def back_during(self, page, previous):
        """Clicks the link to `page`, presses Back BACK_AFTER s after the click; returns ms from
        the press to the first content of `previous`, and how it came back."""
        window = self.window()
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True,
                       timeout=30)
        self.click(page)
        clicked = self.reports.click(self.seq, 10) / 1000
        time.sleep(max(0.0, clicked + BACK_AFTER - time.time()))
        pressed = time.time() * 1000
        subprocess.run(["xdotool"] + self.program.back(window, self.chrome), env=self.env,
                       check=True, timeout=30)
        report = self.complete(previous, ("complete", "restored"), skip=(page,))
        return float(report["shown"]) - pressed, report["state"]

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
        run.follow(course.CLICK_PAGES[0])
        times = run.real_clicks(course.CLICK_PAGES, switches)
        figures["real_switches"] = [complete for complete, _ in times]
        figures["real_switches_shown"] = [shown for _, shown in times]
        run.follow(course.LESSONS[0])
        figures["ladder"], figures["ladder_shown"] = {}, {}
        for name, _ in course.SIZED:
            for _ in range(LADDER_VISITS[name]):
                complete, shown = run.follow(name)
                figures["ladder"].setdefault(name, []).append(complete)
                figures["ladder_shown"].setdefault(name, []).append(shown)
                run.follow(course.LESSONS[0])
        figures["back"], figures["back_state"] = run.back_during(course.BIG_PAGE,
                                                                course.LESSONS[0])
        figures["areas"] = sorted(run.areas)
        return figures
    finally:
        run.stop()


def measure_real(program, page, reports, env, log, figures):
    """Visits a real page REAL_VISITS times from its course's home page, in a start of its own;
    adds the times to the ladder of `figures`."""
    run = Run(program, reports, env, log)
    run.start()
    try:
        run.startup()
        for _ in range(REAL_VISITS):
            complete, shown = run.follow(page)
            figures["ladder"].setdefault(page, []).append(complete)
            figures["ladder_shown"].setdefault(page, []).append(shown)
            run.follow(course.HOME)
        figures["areas"] = sorted(set(figures["areas"]) | run.areas)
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


# The pages of the size ladder: the switches' lessons, then the pages of growing size, then the
# real pages.
SYNTHETIC = ["lessons"] + [name for name, _ in course.SIZED]
REAL = [course.real_page_name(page) for _, _, page in course.REAL_PAGES]
REAL_SETS = {course.real_page_name(page): name for name, _, page in course.REAL_PAGES}
LADDER = SYNTHETIC + REAL


def ladder_times(figures, page, kind):
    """One run's times to `kind` ("shown" or "done") of a page of the ladder."""
    if page == "lessons":
        return figures["switches_shown" if kind == "shown" else "switches"]
    return figures["ladder_shown" if kind == "shown" else "ladder"][page]


def round_figures(figures):
    """The figures of one run that the table compares, by key."""
    result = {
        "startup": figures["startup"],
        "startup_shown": figures["startup_shown"],
        "switch_shown": statistics.median(figures["switches_shown"]),
        "switch_shown_p90": percentile(figures["switches_shown"], 0.9),
        "switch_done": statistics.median(figures["switches"]),
        "switch_real": statistics.median(figures["real_switches_shown"]),
        "switch_real_p90": percentile(figures["real_switches_shown"], 0.9),
        "switch_real_done": statistics.median(figures["real_switches"]),
        "rss": figures["rss"],
        "pss": figures["pss"],
    }
    for page in LADDER:
        for kind in ("shown", "done"):
            result[f"{kind}:{page}"] = statistics.median(ladder_times(figures, page, kind))
    result["back"] = figures["back"]
    return result


def page_size(sizes, page):
    return sizes[course.LESSONS[1] if page == "lessons" else page]


def page_label(page):
    return f"{REAL_SETS[page]} {page}" if page in REAL_SETS else page


def rows(sizes):
    """key, label, unit, the ratios it may reach at most, one for each target."""
    table = [
        ("startup", "start-up: spawn to first page complete", "ms", (0.6,)),
        ("startup_shown", "  ... to its first content shown", "ms", ()),
        ("switch_shown", "page switch, scripted click, to shown: median", "ms", ()),
        ("switch_shown_p90", "  ... 90th percentile", "ms", ()),
        ("switch_done", "  ... to complete, median", "ms", ()),
        ("switch_real", "page switch from a real click, median", "ms", (0.9,)),
        ("switch_real_p90", "  ... 90th percentile", "ms", ()),
        ("switch_real_done", "  ... to complete, median", "ms", ()),
        ("rss", "resident memory of the tree (RSS)", "MiB", (0.75,)),
        ("pss", "  ... proportional (PSS)", "MiB", ()),
    ]
    table += [(f"shown:{page}", f"first content shown: {page_label(page)}", "ms",
               (1.0, 0.5) if page_size(sizes, page) >= LARGE_PAGE else (1.0,)) for page in LADDER]
    table += [(f"done:{page}", f"complete and laid out: {page_label(page)}", "ms", (1.0,))
              for page in LADDER]
    table.append(("back", f"Back {BACK_AFTER} s into {course.BIG_PAGE}: to shown", "ms", ()))
    return table


def assembly_figures(bench, courses):
    """The program's own reading and assembly of each page of the courses, given as
    [(folder, pages)], in ms, from the page-file benchmark."""
    figures = {}
    for folder, pages in courses:
        output = subprocess.run([bench, "assemble", folder] + pages, capture_output=True,
                                text=True, check=True).stdout
        print(output, end="")
        for line in output.splitlines():
            match = re.match(r"^\s+(\S+)\s+([\d.]+) ms\s+([\d.]+) ms$", line)
            if match:
                figures[match.group(1)] = float(match.group(2))
                figures[match.group(1) + ":all"] = float(match.group(3))
    for key in ("", ":all"):
        if all(lesson + key in figures for lesson in course.LESSONS[:2]):
            figures["lessons" + key] = statistics.mean(figures[lesson + key]
                                                       for lesson in course.LESSONS[:2])
    return figures


def plot(out, sizes, names, results):
    """bench-results/plot.png: click to first content shown and to complete and laid out against
    page size, both programs: lines for the generated pages, whose smallest is the switches'
    lesson, points for the real ones."""
    data_path = os.path.join(out, "pages.dat")
    real_path = os.path.join(out, "real-pages.dat")
    for path, pages in ((data_path, SYNTHETIC), (real_path, REAL)):
        with open(path, "w") as data:
            data.write("# page bytes, then for Vastrel and the reference, to first content shown "
                       "and to complete: median, fastest and slowest round\n")
            for page in pages:
                row = [page, str(page_size(sizes, page))]
                for name in names:
                    for kind in ("shown", "done"):
                        per_round = [statistics.median(ladder_times(r, page, kind))
                                     for r in results[name]]
                        row += [f"{statistics.median(per_round):.2f}", f"{min(per_round):.2f}",
                                f"{max(per_round):.2f}"]
                data.write(" ".join(row) + "\n")
    script = f"""set terminal pngcairo size 1000,650 font "DejaVu Sans,10"
set output "{os.path.join(out, 'plot.png')}"
set title "Click to first content shown and to complete, against page size: median of {len(results[names[0]])} rounds, bars from the fastest to the slowest round"
set logscale xy
set format x "%.0s %cB"
set xlabel "assembled page size"
set ylabel "ms from the click"
set grid
set key top left
plot "{data_path}" using 2:3:4:5 with yerrorlines lw 2 lc rgb "#1d3557" title "{names[0]}: first content shown", \\
     "" using 2:6:7:8 with yerrorlines lw 1 dt 2 lc rgb "#1d3557" title "{names[0]}: complete and laid out", \\
     "" using 2:9:10:11 with yerrorlines lw 2 lc rgb "#e63946" title "{names[1]} (static files): first content shown", \\
     "" using 2:12:13:14 with yerrorlines lw 1 dt 2 lc rgb "#e63946" title "{names[1]} (static files): complete and laid out", \\
     "{real_path}" using 2:3:4:5 with yerrorbars pt 7 lc rgb "#1d3557" title "{names[0]}: real pages, first content shown", \\
     "" using 2:6:7:8 with yerrorbars pt 6 lc rgb "#1d3557" title "{names[0]}: real pages, complete and laid out", \\
     "" using 2:9:10:11 with yerrorbars pt 7 lc rgb "#e63946" title "{names[1]}: real pages, first content shown", \\
     "" using 2:12:13:14 with yerrorbars pt 6 lc rgb "#e63946" title "{names[1]}: real pages, complete and laid out"
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


# The width of the report's first column.
LABEL = 48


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
    real_courses, real_sizes = course.generate_real(os.path.join(out, "course"),
                                                    server.server_address[1])
    sizes.update(real_sizes)
    print("Course:", ", ".join(f"{page} {size / 1024:.0f} KiB" for page, size in sizes.items()))

    def programs_for(vastrel_folder, static_folder):
        return [
            Program("Vastrel", [os.path.abspath(args.vastrel)], vastrel_folder,
                    lambda window, chrome: ["key", "alt+Left"]),
            # MiniBrowser has no key for Back: its toolbar's first button, a square as high as
            # the toolbar, is clicked.
            Program("MiniBrowser", [args.reference, "--private",
                                    f"file://{static_folder}/{course.HOME}.html"], static_folder,
                    lambda window, chrome: ["mousemove", "--window", window, str(chrome // 2),
                                            str(chrome // 2), "click", "1"]),
        ]

    programs = programs_for(os.path.join(out, "course", "vastrel"), static)
    # Each real page's course holds its page set and, beside it, the same pages assembled.
    real_programs = [(page, programs_for(folder, folder)) for _, page, folder in real_courses]
    names = [p.name for p in programs]
    # Both start with the same empty settings, caches and data folders, and no session bus: the
    # bus's address names none, where dbus-x11 would start one on the screen that outlives the
    # run that started it, and its accessibility bus in that run's runtime folder.
    home = os.path.join(out, "home")
    shutil.rmtree(home, ignore_errors=True)
    # The engine's sandbox binds the folder of the bus's address: it has to exist.
    os.makedirs(home)
    env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
    env.update(GDK_BACKEND="x11", XDG_CONFIG_HOME=f"{home}/config", XDG_CACHE_HOME=f"{home}/cache",
               XDG_DATA_HOME=f"{home}/data", XDG_STATE_HOME=f"{home}/state",
               DBUS_SESSION_BUS_ADDRESS=f"unix:path={home}/no-bus")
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
                index = names.index(program.name)
                for page, pair in real_programs:
                    measure_real(pair[index], page, reports, env, log, figures)
                results[program.name].append(figures)
                real = " ".join(f"{page} {statistics.median(figures['ladder_shown'][page]):.0f}"
                                for page in REAL)
                print(f"round {number + 1} {program.name:11}: start-up {figures['startup']:.0f} ms, "
                      f"{len(figures['switches'])} switches, first content median "
                      f"{statistics.median(figures['switches_shown']):.1f} ms, real clicks "
                      f"{statistics.median(figures['real_switches_shown']):.1f} ms, "
                      f"RSS {figures['rss']:.0f} MiB ({', '.join(figures['processes'])}), "
                      f"20 MB page shown {figures['ladder_shown'][course.BIG_PAGE][0]:.0f} ms, "
                      f"complete {figures['ladder'][course.BIG_PAGE][0]:.0f} ms, "
                      f"Back {figures['back']:.0f} ms ({figures['back_state']}), "
                      f"real pages shown {real} ms, page areas {figures['areas']}", flush=True)
    finally:
        screen.stop()
        server.shutdown()
        log.close()

    areas = {name: {a for r in results[name] for a in r["areas"]} for name in names}
    print("Page areas (innerWidth x innerHeight) reported by every page:",
          "; ".join(f"{name} {sorted(a)}" for name, a in areas.items()))
    fair = len(areas[names[0]] | areas[names[1]]) == 1

    generated = course.LESSONS[:2] + [name for name, _ in course.SIZED] + [course.BIG_PAGE_UTF8]
    assembly = assembly_figures(args.page_files_bench, [(programs[0].cwd, generated)] +
                                [(folder, [page]) for _, page, folder in real_courses])
    area = " and ".join(f"{w}x{h}" for w, h in sorted(areas[names[0]] | areas[names[1]]))
    print(f"{args.rounds} rounds, the programs alternating; in each run start-up, "
          f"{args.switches} scripted switches {course.LESSONS[0]} <-> {course.LESSONS[1]} (every "
          f"click followed by the report of its page), memory {SETTLE_SECONDS:.0f} s after them, "
          f"{args.switches} real clicks {course.CLICK_PAGES[0]} <-> {course.CLICK_PAGES[1]}, then "
          f"the pages of growing size, then Back (Vastrel: Alt+Left; MiniBrowser: its toolbar's "
          f"button) {BACK_AFTER} s after a click on {course.BIG_PAGE}; then, for each real page, "
          f"a start in its own course and {REAL_VISITS} visits from its home page; page area "
          f"{area}.")
    write_report(out, names, results, assembly, fair, sizes)
    plot(out, sizes, names, results)
    print("Plot:", os.path.join(out, "plot.png"))
    return 0 if fair else 1


MEANINGS = """Shown (first content shown): the first frame in which the page's own content is laid out.
  The page's head script asks for a frame callback until the page's marker element exists, forces
  layout in that callback and takes the time; the frame drawn next holds that layout.
Complete (complete and laid out): the window's "load" (document closed, scripts run, style sheet
  loaded), then a forced layout, then the time. Times run from the click in the page before, on
  the pages' clock, which the engine gives in whole milliseconds.
Scripted click: the page's script clicks the link (link.click()) and takes the time just before.
Real click: xdotool presses the mouse button on the page area, which the page's one link
  covers, a quarter in from the left and from the right by turns, and releases it 0.15 s later;
  the time is taken on the benchmark's clock (epoch milliseconds, as the pages') just before
  xdotool is told to release, where the link is followed.
Real pages: Debian's documentation, each in a course of its own whose head has the
  documentation's own style sheets and scripts."""


def write_report(out, names, results, assembly, fair, sizes):
    per_round = {name: [round_figures(r) for r in results[name]] for name in names}
    width = max(20, 5 * len(per_round[names[0]]))
    rule = "-" * (LABEL + 48 + width)
    lines = MEANINGS.splitlines() + [
        "",
        f"{'figure':{LABEL}} {names[0]:>10} {names[1]:>12} {'ratio':>7}  {'rounds':{width}} target",
        rule]
    verdicts = []
    for key, label, unit, targets in rows(sizes):
        mine = statistics.median(f[key] for f in per_round[names[0]])
        theirs = statistics.median(f[key] for f in per_round[names[1]])
        ratios = [a[key] / b[key] for a, b in zip(per_round[names[0]], per_round[names[1]])]
        ratio = statistics.median(ratios)
        rounds = " ".join(f"{r:.2f}" for r in ratios)
        check = "  ".join(f"<= {target:.2f} {verdict(ratio <= target)}" for target in targets)
        verdicts += [ratio <= target for target in targets]
        lines.append(f"{label:{LABEL}} {mine:8.1f}{unit:>3} {theirs:10.1f}{unit:>3} {ratio:7.2f}  "
                     f"{rounds:{width}} {check}")

    lines.append(rule)
    for name in names:
        backs = [f["back"] for f in per_round[name]]
        states = sorted({r["back_state"] for r in results[name]})
        lines.append(f"Back {BACK_AFTER} s after the click on {course.BIG_PAGE}, {name}: previous page "
                     f"shown {' '.join(f'{b:.0f}' for b in backs)} ms after the press "
                     f"({'/'.join(states)}); within {BACK_WITHIN} ms in "
                     f"{sum(b <= BACK_WITHIN for b in backs)} of {len(backs)} rounds")
        if name == names[0]:
            lines[-1] += f": {verdict(all(b <= BACK_WITHIN for b in backs))}"
            verdicts.append(all(b <= BACK_WITHIN for b in backs))

    lines.append(rule)
    lines.append("Assembly: the page's files read and assembled up to the first script call; all "
                 "read: the whole page, most of it read while the engine works on earlier pieces.")
    lines.append(f"{'readFile and assembly, share of click to shown':{LABEL}} {'assembly':>10} "
                 f"{'shown':>12} {'share':>7}  {'':{width}} target")
    for page in LADDER:
        took = assembly.get(page)
        if took is None:
            lines.append(f"  {page}: no assembly figure from the page-file benchmark: FAIL")
            verdicts.append(False)
            continue
        shown = statistics.median(f[f"shown:{page}"] for f in per_round[names[0]])
        share = took / shown
        whole = f"all read {assembly[page + ':all']:.2f} ms"
        lines.append(f"{'  ' + page_label(page):{LABEL}} {took:8.2f}ms {shown:10.1f}ms "
                     f"{share * 100:6.1f}%  {whole:{width}} <= 2.0% {verdict(share <= 0.02)}")
        verdicts.append(share <= 0.02)
    if course.BIG_PAGE_UTF8 in assembly:
        took = assembly[course.BIG_PAGE_UTF8]
        shown = statistics.median(f[f"shown:{course.BIG_PAGE}"] for f in per_round[names[0]])
        whole = f"all read {assembly[course.BIG_PAGE_UTF8 + ':all']:.2f} ms"
        lines.append(f"{'  ' + course.BIG_PAGE + ', text not all ASCII':{LABEL}} {took:8.2f}ms "
                     f"{shown:10.1f}ms {took / shown * 100:6.1f}%  {whole:{width}} (not visited; "
                     f"against {course.BIG_PAGE}'s shown)")
    lines.append(rule)
    lines.append(f"Page areas equal in both programs: {'yes' if fair else 'NO: figures not comparable'}")
    lines.append(f"Targets met: {sum(verdicts)} of {len(verdicts)} "
                 f"({'all PASS' if all(verdicts) else 'not all'})")
    report = "\n".join(lines)
    print(report)
    with open(os.path.join(out, "report.txt"), "w") as file:
        file.write(report + "\n")
    with open(os.path.join(out, "results.json"), "w") as file:
        json.dump({"page_sizes": sizes, "runs": results, "assembly": assembly}, file, indent=1)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except RunFailed as failure:
        sys.exit(f"The benchmark could not measure: {failure}")
