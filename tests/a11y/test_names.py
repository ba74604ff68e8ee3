"""Every control of the window says what it is, in every state a reader meets."""

import unittest

from atspi_tree import Program, find, find_all, naming_faults, tree_text


class Names(unittest.TestCase):
    def assert_well_named(self, program):
        faults = naming_faults(program.app)
        self.assertEqual(faults, [], tree_text(program.app))

    def test_window_as_it_opens(self):
        with Program() as program:
            window = program.window()
            self.assert_well_named(program)
            # The page control's page that is never shown is not there to be announced, nor are
            # the closed bars.
            # GTK 4.8 calls the page control's pages "Tab", later versions "Page 1" and "Page 2".
            self.assertEqual(len(find_all(window, name="Tab")) + len(find_all(window, name="Page 1"))
                             + len(find_all(window, name="Page 2")), 1, tree_text(window))
            self.assertIsNone(find(window, name="Find in page"), tree_text(window))

    def test_window_with_find_bar_open(self):
        with Program() as program:
            program.window()
            program.keys("ctrl+f")
            program.type("star")
            self.assert_well_named(program)

    def test_window_with_course_search_open(self):
        with Program() as program:
            program.window()
            program.keys("ctrl+shift+f")
            program.type("star")
            self.assert_well_named(program)


if __name__ == "__main__":
    unittest.main()
