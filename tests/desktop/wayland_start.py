"""A start on Wayland, as on GNOME there: the home page is assembled, a link is followed, and the
compositor is told the application id that the desktop entry and the icon are named by.
Runs its own headless weston; run under a private session bus.
Usage: wayland_start.py PROGRAM APP_ID"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import reader

PROGRAM = sys.argv.pop(1)
APP_ID = sys.argv.pop(1)


class HeadlessWeston:
    """A compositor of its own, with no screen or input devices, in a private runtime folder
    (mkdtemp's, 0700 as Wayland asks)."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="vastrel-wayland-")
        self.socket = "vastrel-test"
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={self.socket}",
             "--idle-time=0"],
            env={**os.environ, "XDG_RUNTIME_DIR": self.runtime}, stdin=subprocess.DEVNULL,
            stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 30
        while not os.path.exists(os.path.join(self.runtime, self.socket)):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"weston did not start: {self.output()}")
            time.sleep(0.05)

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def stop(self):
        self.process.terminate()
        self.process.wait(20)
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def toplevels(client_log):
    """The app ids each toplevel sent, by its title, from WAYLAND_DEBUG=client output."""
    titles, app_ids = {}, {}
    for toplevel, request, value in re.findall(
            r'-> xdg_toplevel@(\d+)\.(set_title|set_app_id)\("([^"]*)"\)', client_log):
        if request == "set_title":
            titles[toplevel] = value
        else:
            app_ids.setdefault(toplevel, []).append(value)
    return {titles.get(toplevel, ""): ids for toplevel, ids in app_ids.items()}


class WaylandStart(unittest.TestCase):
    def test_home_page_link_and_application_id(self):
        weston = HeadlessWeston()
        self.addCleanup(weston.stop)
        reports = reader.PageReports()
        self.addCleanup(reports.close)
        # weston has no input devices to click with: the home page follows its link itself.
        home = reader.ReaderHome(reports.port, follow_link=True)
        self.addCleanup(home.remove)

        program = reader.Program(PROGRAM, home, WAYLAND_DISPLAY=weston.socket,
                                 XDG_RUNTIME_DIR=weston.runtime, WAYLAND_DEBUG="client",
                                 DISPLAY=None)
        try:
            shown = reports.wait_for("the home page", lambda r: r["page"] == "home")
            self.assertEqual(shown["address"], "about:blank")
            followed = reports.wait_for("lesson 1", lambda r: r["page"] == "lesson1")
            self.assertEqual(followed["address"], "about:blank?page:lesson1")
        finally:
            status, output = program.stop()
        self.assertEqual(status, 0, output[-4000:])
        # The window is a toplevel of this compositor, named as the desktop entry is.
        self.assertEqual(toplevels(output).get("Kendrow"), [APP_ID], output[-4000:])


if __name__ == "__main__":
    unittest.main()
