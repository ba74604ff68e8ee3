"""The find bar as a screen reader meets it: announced when it opens, its count heard, gone when
it closes."""

import unittest

from atspi_tree import Atspi, Events, Program, find, tree_text, wait_for


class FindBar(unittest.TestCase):
    def test_first_ctrl_f_focuses_the_named_entry_and_the_count_reaches_it(self):
        with Program() as program:
            window = program.window()
            events = Events("object:state-changed:focused", "object:property-change:accessible-description")
            program.keys("ctrl+f")
            focused = events.wait(
                lambda kind, source, on, _: kind.endswith("focused") and on
                and source.get_role() == Atspi.Role.ENTRY
            )
            self.assertIsNotNone(focused, tree_text(window))
            entry = focused[1]
            self.assertEqual(entry.get_name(), "Find in page")

            program.type("star")
            self.assertIsNotNone(
                events.wait(
                    lambda kind, source, _, data: kind.endswith("accessible-description")
                    and source.get_name() == "Find in page" and data == "6 matches"
                ),
                [(e[0], e[3]) for e in events.seen],
            )
            program.type("zzz")
            self.assertEqual(wait_for(lambda: entry.get_description() == "No matches"
                                      and entry.get_description()), "No matches")

    def test_closed_bar_leaves_the_tree(self):
        with Program() as program:
            window = program.window()
            program.keys("ctrl+f")
            self.assertIsNotNone(wait_for(lambda: find(window, Atspi.Role.ENTRY, "Find in page")))
            program.keys("Tab", "Escape")
            self.assertIsNotNone(
                wait_for(lambda: find(window, name="Find in page") is None), tree_text(window)
            )


if __name__ == "__main__":
    unittest.main()
