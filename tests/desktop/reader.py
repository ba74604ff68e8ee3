"""The program as a reader's desktop starts it, on a course whose pages tell the test what they
see. Each page reports, to a server of the test on 127.0.0.1, its name, its address and whether it
matches prefers-color-scheme: dark, once its document is complete and again whenever that
changes. The settings are a GSettings keyfile under a throw-away home, as GNOME's Settings would
have stored them; the session bus and the display are the caller's."""

import http.server
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.parse

# The page's own script: what it reports and when. A link marked data-follow is followed by the
# page itself once it has reported, where the display gives the test no input to click it with.
REPORTER = """<script>
(() => {
  const dark = matchMedia("(prefers-color-scheme: dark)");
  const report = (event) => fetch("http://127.0.0.1:@PORT@/report?" + new URLSearchParams({
    event,
    page: document.querySelector("[data-page]")?.dataset.page ?? "",
    address: location.href,
    dark: dark.matches,
  }), { mode: "no-cors" });
  addEventListener("DOMContentLoaded", async () => {
    await report("complete");
    document.querySelector("[data-follow]")?.click();
  });
  dark.addEventListener("change", () => report("change"));
})();
</script>"""


class PageReports:
    """The server the pages report to, and the reports in the order they came."""

    def __init__(self):
        reports = self.reports = queue.Queue()

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                address = urllib.parse.urlsplit(self.path)
                if address.path == "/report":
                    fields = urllib.parse.parse_qs(address.query)
                    reports.put({name: values[0] for name, values in fields.items()})
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.port = self.server.server_address[1]

    def wait_for(self, what, condition, seconds=30):
        """The first report from now on that meets the condition; fails, naming what was waited
        for and what came instead, after that many seconds."""
        deadline = time.monotonic() + seconds
        seen = []
        while True:
            try:
                report = self.reports.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise AssertionError(f"no report of {what} in {seconds} s; came: {seen}") from None
            if condition(report):
                return report
            seen.append(report)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def write_course(folder, port, follow_link=False):
    """A home page with a link to lesson1, which the home page follows itself if asked to."""
    pages = {
        "head.html": "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Reports</title>\n"
                     + REPORTER.replace("@PORT@", str(port)) + "\n</head><body>",
        "homepage.html": "<p data-page=\"home\">Home</p><a href=\"about:blank?page:lesson1\""
                         + (" data-follow" if follow_link else "") + ">Lesson 1</a>",
        "lesson1.html": "<p data-page=\"lesson1\">Lesson one</p>",
        "end.html": "</body></html>",
    }
    os.makedirs(os.path.join(folder, "HTML"))
    for name, text in pages.items():
        with open(os.path.join(folder, "HTML", name), "w", encoding="utf-8") as file:
            file.write(text)


class ReaderHome:
    """A throw-away home whose desktop settings are a GSettings keyfile, and a course in it."""

    def __init__(self, port, follow_link=False):
        self.path = tempfile.mkdtemp(prefix="vastrel-reader-")
        self.course = os.path.join(self.path, "course")
        write_course(self.course, port, follow_link)
        self.keyfile = os.path.join(self.path, ".config", "glib-2.0", "settings", "keyfile")
        os.makedirs(os.path.dirname(self.keyfile))

    def set_color_scheme(self, scheme):
        """Stores org.gnome.desktop.interface color-scheme as the keyfile backend writes it: a new
        file put in place of the old."""
        text = f"[org/gnome/desktop/interface]\ncolor-scheme='{scheme}'\n"
        with open(self.keyfile + ".new", "w", encoding="utf-8") as file:
            file.write(text)
        os.replace(self.keyfile + ".new", self.keyfile)

    def environment(self, **changes):
        """This environment with the home's, and the changes given (None unsets a variable)."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME")}
        env.update(HOME=self.path, XDG_CONFIG_HOME=os.path.join(self.path, ".config"),
                   GSETTINGS_BACKEND="keyfile")
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


class Program:
    """The program started on the home's course, and ended as a session ends it: SIGTERM."""

    def __init__(self, program, home, **environment):
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([program, home.course], env=home.environment(**environment),
                                        stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT)

    def stop(self):
        """Ends it; returns its exit status and all it printed."""
        if self.process.poll() is None:
            self.process.terminate()
        try:
            status = self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
        self.log.seek(0)
        output = self.log.read()
        self.log.close()
        return status, output


def window_property(title, name):
    """An X11 property of the window with that title, as xprop prints it, e.g.
    '_GTK_APPLICATION_ID(UTF8_STRING) = "io.github.vastrel.Vastrel"'."""
    window = subprocess.run(["xdotool", "search", "--sync", "--name", f"^{title}$"],
                            capture_output=True, text=True, timeout=30, check=True).stdout.split()[0]
    return subprocess.run(["xprop", "-id", window, name], capture_output=True, text=True,
                          timeout=30, check=True).stdout.strip()
