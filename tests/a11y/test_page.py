"""The page itself, reached from the program's window as a screen reader walks it."""

import unittest

from atspi_tree import Atspi, Program, find, find_all, text_of, toolkit_version, tree_text, wait_for

# The toolkit that joins the page's tree, built by the web process, to the window's.
JOINS_PAGE_TREE = (4, 14)


class PageTree(unittest.TestCase):
    def test_view_is_named_by_the_page_title(self):
        with Program() as program:
            window = program.window()
            # The view itself here, the page's document where the toolkit joins the page's tree.
            view = wait_for(lambda: find(window, name="Reading the Night Sky", into_page=True))
            self.assertIsNotNone(view, tree_text(window))

    def test_headings_links_and_text_are_reachable_from_the_window(self):
        with Program() as program:
            if toolkit_version(program.app) < JOINS_PAGE_TREE:
                self.skipTest(f"GTK {program.app.get_toolkit_version()} cannot join the page's tree")
            window = program.window()
            document = wait_for(lambda: find(window, Atspi.Role.DOCUMENT_WEB, into_page=True))
            self.assertIsNotNone(document, tree_text(window, into_page=True))
            headings = wait_for(lambda: find_all(document, Atspi.Role.HEADING, into_page=True))
            levels = {
                text_of(h).strip() or h.get_name(): h.get_attributes().get("level")
                for h in headings or []
            }
            self.assertEqual(levels.get("Welcome"), "1", levels)
            self.assertEqual(levels.get("Lessons"), "2", levels)
            links = [link.get_name() for link in find_all(document, Atspi.Role.LINK, into_page=True)]
            self.assertIn("Lesson 1: Getting your bearings", links)
            paragraphs = " ".join(text_of(p) for p in find_all(document, Atspi.Role.PARAGRAPH, into_page=True))
            self.assertIn("oldest picture book", paragraphs)


if __name__ == "__main__":
    unittest.main()
