"""On X11 the window carries the application id that the desktop entry and the icon are named by,
so a desktop matches it to its launcher. Run under a display and a private session bus.
Usage: x11_application_id.py PROGRAM APP_ID"""

import sys
import unittest

import reader

PROGRAM = sys.argv.pop(1)
APP_ID = sys.argv.pop(1)


class X11ApplicationId(unittest.TestCase):
    def test_window_carries_the_application_id(self):
        reports = reader.PageReports()
        self.addCleanup(reports.close)
        home = reader.ReaderHome(reports.port)
        self.addCleanup(home.remove)
        program = reader.Program(PROGRAM, home)
        try:
            reports.wait_for("the home page", lambda r: r["page"] == "home")
            self.assertEqual(reader.window_property("Kendrow", "_GTK_APPLICATION_ID"),
                             f'_GTK_APPLICATION_ID(UTF8_STRING) = "{APP_ID}"')
        finally:
            status, output = program.stop()
        self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
