"""The page itself, reached from the program's window as a screen reader walks it."""

import unittest

from atspi_tree import Atspi, Program, find, find_all, text_of, toolkit_version, tree_text, wait_for

# The toolkit that joins the page's tree, built by the web process, to the window's.
JOINS_PAGE_TREE = (4, 14)


class PageTree(unittest.TestCase):
    def test_view_is_named_by_the_page_title(self):
        with Program() as program:
            window = program.window()
            view = wait_for(lambda: find(window, name="Reading the Night Sky"))
            self.assertIsNotNone(view, tree_text(window))

    def test_headings_links_and_text_are_reachable_from_the_window(self):
        with Program() as program:
            if toolkit_version(program.app) < JOINS_PAGE_TREE:
                self.skipTest(f"GTK {program.app.get_toolkit_version()} cannot join the page's tree")
            window = program.window()
            document = wait_for(lambda: find(window, Atspi.Role.DOCUMENT_WEB))
            self.assertIsNotNone(document, tree_text(window))
            headings = wait_for(lambda: find_all(document, Atspi.Role.HEADING))
            levels = {
                text_of(h).strip() or h.get_name(): h.get_attributes().get("level")
                for h in headings or []
            }
            self.assertEqual(levels.get("Welcome"), "1", levels)
            self.assertEqual(levels.get("Lessons"), "2", levels)
            links = [link.get_name() for link in find_all(document, Atspi.Role.LINK)]
            self.assertIn("Lesson 1: Getting your bearings", links)
            paragraphs = " ".join(text_of(p) for p in find_all(document, Atspi.Role.PARAGRAPH))
            self.assertIn("oldest picture book", paragraphs)


if __name__ == "__main__":
    unittest.main()
