"""The bar that tells of a page that does not answer, as a screen reader meets it: announced as an
alert when it appears, reachable by keyboard, named without markers."""

import unittest

from atspi_tree import (holds_page, Atspi, Events, GLib, Program, find, find_all, naming_faults, tree_text,
                        wait_for)

MESSAGE = "This page is not responding"

# A home page whose script never yields once it has started.
COURSE = {
    "HTML/head.html": '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>',
    "HTML/end.html": "</body></html>",
    "HTML/homepage.html": "<title>Looping</title><p>A page that stops answering.</p>"
    "<script>setTimeout(function() { for (;;) {} }, 1000)</script>",
}


def announced(kind, source, gained, data):
    """The focus came to the bar's first button, and with it the alert around it."""
    try:
        parent = source.get_parent()
        return (gained == 1 and source.get_role() == Atspi.Role.PUSH_BUTTON
                and source.get_name() == "Wait" and parent.get_role() == Atspi.Role.ALERT
                and parent.get_name() == MESSAGE)
    except GLib.Error:
        return False


class HangBar(unittest.TestCase):
    def bar(self, window):
        return wait_for(lambda: find(window, Atspi.Role.ALERT, MESSAGE), 30)

    def test_the_bar_is_announced_as_an_alert_when_it_appears(self):
        with Program(COURSE) as program:
            events = Events("object:state-changed:focused")
            window = program.window()
            bar = self.bar(window)
            self.assertIsNotNone(bar, tree_text(window))
            print("\n" + tree_text(bar))
            self.assertIsNotNone(events.wait(announced, 5), events.seen)
            self.assertTrue(bar.get_description())
            self.assertEqual([b.get_name() for b in find_all(bar, Atspi.Role.PUSH_BUTTON)],
                             ["Wait", "Stop"])
            # The warning icon says nothing the message does not.
            self.assertEqual(find_all(bar, Atspi.Role.IMAGE), [], tree_text(bar))
            self.assertEqual(naming_faults(window), [], tree_text(window))

    def test_alt_w_waits_and_gives_the_focus_back_to_the_page(self):
        with Program(COURSE) as program:
            window = program.window()
            self.assertIsNotNone(self.bar(window), tree_text(window))
            self.assertTrue(wait_for(lambda: (program.focused() or window).get_name() == "Wait"),
                            tree_text(window))
            program.keys("alt+w")
            self.assertTrue(wait_for(lambda: not find(window, Atspi.Role.ALERT)), tree_text(window))
            # The page: the view named by its title, or on newer toolkits the view holding it.
            self.assertTrue(wait_for(lambda: (program.focused() or window).get_name() == "Looping"
                                     or holds_page(program.focused() or window)),
                            tree_text(window))

    def test_the_bar_leaves_the_focus_in_the_find_bar(self):
        with Program(COURSE) as program:
            window = program.window()
            program.keys("ctrl+f")
            entry = wait_for(lambda: find(window, Atspi.Role.ENTRY, "Find in page"))
            self.assertIsNotNone(entry, tree_text(window))
            self.assertIsNotNone(self.bar(window), tree_text(window))
            focused = program.focused()
            self.assertEqual((focused.get_role(), focused.get_name()) if focused else None,
                             (Atspi.Role.ENTRY, "Find in page"), tree_text(window))


if __name__ == "__main__":
    unittest.main()
