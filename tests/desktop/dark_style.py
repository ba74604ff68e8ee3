"""The desktop's colour scheme, as GNOME's Settings stores it, reaches the pages: at start, and
when the reader changes it while the program runs. Run under a display and a private session bus
with no settings portal, where the program reads the setting through GSettings.
Usage: dark_style.py PROGRAM"""

import sys
import unittest

import reader

PROGRAM = sys.argv.pop(1)


class DarkStyle(unittest.TestCase):
    def setUp(self):
        self.reports = reader.PageReports()
        self.home = reader.ReaderHome(self.reports.port)
        self.addCleanup(self.reports.close)
        self.addCleanup(self.home.remove)

    def test_pages_follow_the_colour_scheme_from_the_start_and_as_it_changes(self):
        for scheme, dark, changed in [("prefer-dark", "true", "default"),
                                      ("default", "false", "prefer-dark")]:
            with self.subTest(scheme=scheme):
                self.home.set_color_scheme(scheme)
                program = reader.Program(PROGRAM, self.home)
                try:
                    home = self.reports.wait_for("the home page", lambda r: r["page"] == "home")
                    self.assertEqual(home["dark"], dark)
                    # The window's own style asks the window manager for its dark variant too.
                    variant = reader.window_property("Kendrow", "_GTK_THEME_VARIANT")
                    self.assertEqual(variant.endswith('"dark"'), dark == "true", variant)

                    self.home.set_color_scheme(changed)
                    change = self.reports.wait_for("a change", lambda r: r["event"] == "change")
                    self.assertNotEqual(change["dark"], dark)
                    self.assertEqual(change["page"], "home")
                finally:
                    status, output = program.stop()
                self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
