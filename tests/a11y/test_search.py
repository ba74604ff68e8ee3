"""The course search as a screen reader meets it: what its controls are called, what it says while
it reads and finds, and that the result the reader hears is the one Enter opens."""

import unittest

from atspi_tree import (Atspi, Events, GLib, Program, find, find_all, has_state, naming_faults,
                        toolkit_version, tree_text, wait_for)

HINT = "4 pages. Typing finds pages; Down chooses one, Enter opens it"


def page(title, text):
    # The title names the view, so the reader, and the test, can tell which page is shown.
    return f"<title>{title}</title><h1>{title}</h1><p>{text}</p>"


# Three lessons the home page links to, two of them about nebulae.
COURSE = {
    "HTML/head.html": '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>',
    "HTML/end.html": "</body></html>",
    "HTML/homepage.html": page("Home", "Start here.")
    + '<a href="about:blank?page:lesson1">1</a> <a href="about:blank?page:lesson2">2</a>'
    + ' <a href="about:blank?page:lesson3">3</a>',
    "HTML/lesson1.html": page("Clusters", "A nebula lies near some clusters."),
    "HTML/lesson2.html": page("Planets", "Nothing of the kind here."),
    "HTML/lesson3.html": page("Nebulae", "Every nebula is a cloud of gas and dust."),
}
FOUND = {"Clusters", "Nebulae"}

# Seventy lessons linked from the home page in the reverse order of their numbers, more than the
# list shows at once; those of even number have the word "even".
LONG_COURSE = dict(COURSE, **{
    "HTML/homepage.html": page("Home", "Start here.") + "".join(
        f' <a href="about:blank?page:lesson{n}">{n}</a>' for n in range(70, 0, -1)),
}, **{f"HTML/lesson{n}.html": page(f"Lesson {n}", "even" if n % 2 == 0 else "odd")
      for n in range(1, 71)})
LONG_CONTENTS = ["Home"] + [f"Lesson {n}" for n in range(70, 0, -1)]


def described(node):
    """The role and name of an event's source, if it is still there."""
    try:
        return node.get_role(), node.get_name()
    except GLib.Error:
        return None


class CourseSearch(unittest.TestCase):
    def open_search(self, program, query):
        """The search's entry, with the query typed and its results listed."""
        window = program.window()
        wait_for(lambda: find(window, name="Home"))
        program.keys("ctrl+shift+f")
        entry = wait_for(lambda: find(window, Atspi.Role.ENTRY, "Search the course"))
        self.assertIsNotNone(entry, tree_text(window))
        program.type(query)
        rows = wait_for(lambda: self.rows(window) if len(self.rows(window)) == len(FOUND) else None)
        self.assertIsNotNone(rows, tree_text(window))
        return window, entry

    def rows(self, window):
        results = find(window, Atspi.Role.LIST, "Results")
        return find_all(results, Atspi.Role.LIST_ITEM) if results else []

    def test_entry_list_and_results_say_what_they_are(self):
        with Program(COURSE) as program:
            window, entry = self.open_search(program, "nebula")
            self.assertTrue(has_state(entry, Atspi.StateType.FOCUSED), tree_text(window))
            self.assertEqual(wait_for(lambda: entry.get_description() == "2 results"), True,
                             entry.get_description())
            rows = self.rows(window)
            self.assertEqual({row.get_name() for row in rows}, FOUND, tree_text(window))
            for row in rows:
                self.assertIn("nebula", row.get_description(), tree_text(row))
                # Its labels would say the title and the text again. GTK 4.18 keeps them in the
                # tree all the same.
                if toolkit_version(program.app) < (4, 14):
                    self.assertEqual(row.get_child_count(), 0, tree_text(row))
            self.assertEqual(naming_faults(program.app), [], tree_text(window))

    def test_before_a_word_is_typed_the_list_is_the_course_in_order(self):
        with Program(COURSE) as program:
            window = program.window()
            wait_for(lambda: find(window, name="Home"))
            program.keys("ctrl+shift+f")
            contents = ["Home", "Clusters", "Planets", "Nebulae"]
            rows = wait_for(lambda: [r.get_name() for r in self.rows(window)] == contents)
            self.assertTrue(rows, tree_text(window))
            program.keys("Down", "Down", "Return")
            self.assertIsNotNone(wait_for(lambda: find(window, name="Clusters", into_page=True) if not find(
                window, Atspi.Role.ENTRY, "Search the course") else None), tree_text(window))

    def test_in_a_long_course_every_row_is_named_by_its_result(self):
        # The list makes rows around those in view, and fills them again as the results change.
        even = [title for title in LONG_CONTENTS if title[-1] in "02468"]
        with Program(LONG_COURSE) as program:
            window = program.window()
            wait_for(lambda: find(window, name="Home"))
            program.keys("ctrl+shift+f")
            entry = wait_for(lambda: find(window, Atspi.Role.ENTRY, "Search the course"))
            self.assertIsNotNone(entry, tree_text(window))
            self.assertTrue(wait_for(lambda: entry.get_description() == "71 pages. Typing finds "
                                     "pages; Down chooses one, Enter opens it"),
                            entry.get_description())
            names = wait_for(lambda: self.names_if_shown(window, LONG_CONTENTS))
            self.assertIsNotNone(names, tree_text(window))
            # GTK 4.8 keeps rows for places out of view too, filled again after those in view;
            # GTK 4.18 has rows for those in view only.
            out_of_view = toolkit_version(program.app) < (4, 10)
            if out_of_view:
                self.assertGreater(len(names), 12, names)
            program.type("even")
            self.assertTrue(wait_for(lambda: entry.get_description() == "35 results"),
                            entry.get_description())
            names = wait_for(lambda: self.names_if_shown(window, even))
            self.assertIsNotNone(names, tree_text(window))
            if out_of_view:
                self.assertGreater(len(names), 12, names)
            # Chosen from the entry far down the list, a row is heard by its result's title.
            program.keys(*["Down"] * 20)
            chosen = wait_for(lambda: self.selected(window))
            self.assertIsNotNone(chosen, tree_text(window))
            self.assertEqual(chosen.get_name(), even[19], tree_text(window))

    def names_if_shown(self, window, titles):
        """The rows' names, once they are the first of these titles, in order."""
        names = [row.get_name() for row in self.rows(window)]
        return names if names and names == titles[:len(names)] else None

    def test_the_first_opening_is_heard(self):
        with Program(COURSE) as program:
            events = Events("object:state-changed:focused")
            window = program.window()
            wait_for(lambda: find(window, name="Home"))
            program.keys("ctrl+shift+f")
            self.assertIsNotNone(events.wait(
                lambda kind, source, gained, data: gained and described(source) == (
                    Atspi.Role.ENTRY, "Search the course")), events.seen)

    def test_the_entry_description_follows_reading_finding_and_finding_nothing(self):
        with Program(COURSE) as program:
            events = Events("object:property-change:accessible-description")
            window, entry = self.open_search(program, "nebula")
            program.type("zzz")
            self.assertTrue(wait_for(lambda: entry.get_description() == "No results"),
                            entry.get_description())
            program.keys("ctrl+a", "BackSpace")
            self.assertTrue(wait_for(lambda: entry.get_description() == HINT),
                            entry.get_description())
            said = [data for _, source, _, data in events.seen
                    if described(source) == (Atspi.Role.ENTRY, "Search the course")]
        # Each change reached the reader, in the order it came.
        heard = [d for d in said if d in ("Reading the course…", "2 results", "No results", HINT)]
        deduplicated = [d for i, d in enumerate(heard) if i == 0 or heard[i - 1] != d]
        self.assertEqual(deduplicated[0], "Reading the course…", said)
        self.assertEqual(deduplicated[-3:], ["2 results", "No results", HINT], said)

    def test_the_result_the_reader_hears_is_the_one_enter_opens(self):
        # From the entry, Down chooses a result and the entry keeps the keys; in the list, the focus
        # moves with the selection.
        for keys_in_list in ([], ["Down"], ["Down", "Up"]):
            with self.subTest(keys_in_list=keys_in_list), Program(COURSE) as program:
                window, entry = self.open_search(program, "nebula")
                program.keys("Down")
                first = wait_for(lambda: self.selected(window))
                self.assertIsNotNone(first, tree_text(window))
                self.assertTrue(has_state(entry, Atspi.StateType.FOCUSED), tree_text(window))
                program.keys("Tab", *keys_in_list)
                heard = wait_for(lambda: self.focused_selected_row(window, keys_in_list, first))
                self.assertIsNotNone(heard, tree_text(window))
                title = heard.get_name()
                program.keys("Return")
                view = wait_for(lambda: find(window, name=title, into_page=True) if not find(
                    window, Atspi.Role.ENTRY, "Search the course") else None)
                self.assertIsNotNone(view, tree_text(window))
                self.assertNotEqual(view.get_role(), Atspi.Role.LIST_ITEM, tree_text(window))

    def selected(self, window):
        return next((r for r in self.rows(window) if has_state(r, Atspi.StateType.SELECTED)), None)

    def focused_selected_row(self, window, keys_in_list, first):
        row = self.selected(window)
        if not row or not has_state(row, Atspi.StateType.FOCUSED):
            return None
        moved = len(keys_in_list) % 2 == 1
        return row if (row.get_name() != first.get_name()) == moved else None


if __name__ == "__main__":
    unittest.main()
