"""A page's alert, confirm and prompt as a screen reader meets them: an alert dialog read with its
message, buttons named without their mnemonic marker, which Alt with the letter still presses."""

import unittest

from atspi_tree import (Atspi, Program, find, find_all, has_state, naming_faults, related,
                        toolkit_version, tree_text, wait_for)

TITLE = "Message from the page"


def course(script):
    """A home page that runs script once it is shown, and shows its answer as the page's title,
    which names the view."""
    return {
        "HTML/head.html": '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>',
        "HTML/end.html": "</body></html>",
        "HTML/homepage.html": "<title>Asking</title><p>A page that asks.</p><script>"
        f"setTimeout(function() {{ document.title = 'Answered ' + {script}; }}, 300)</script>",
    }


# Each kind of dialog: its script, message, buttons, the control that has the focus, and what
# Alt with each button's letter answers.
KINDS = [
    ("alert('The lesson has moved.')", "The lesson has moved.", ["OK"], "OK",
     {"alt+o": "Answered undefined"}),
    ("confirm('Leave this lesson now?')", "Leave this lesson now?", ["Cancel", "OK"], "OK",
     {"alt+o": "Answered true", "alt+c": "Answered false"}),
    ("prompt('What is your name?', 'Ada')", "What is your name?", ["Cancel", "OK"],
     "What is your name?", {"alt+o": "Answered Ada", "alt+c": "Answered null"}),
    ("prompt('')", "", ["Cancel", "OK"], "Answer", {}),
]


class ScriptDialogs(unittest.TestCase):
    def test_each_dialog_is_an_alert_read_with_its_message(self):
        for script, message, buttons, focus, _ in KINDS:
            with self.subTest(script), Program(course(script)) as program:
                dialog = program.toplevel(TITLE)
                self.assertIsNotNone(dialog, tree_text(program.app))
                # GTK 4.8 gives an alert dialog the dialog role over AT-SPI, later versions alert.
                self.assertIn(dialog.get_role(), (Atspi.Role.DIALOG, Atspi.Role.ALERT),
                              tree_text(dialog))
                self.assertTrue(has_state(dialog, Atspi.StateType.MODAL), tree_text(dialog))
                # The message is read with the dialog: what describes it, and on GTK 4.8 its
                # description too (GTK 4.18 reports that empty beside the relation).
                describers = [t.get_name() for t in related(dialog, Atspi.RelationType.DESCRIBED_BY)]
                self.assertEqual(describers, [message] if message else [])
                if toolkit_version(program.app) < (4, 14):
                    self.assertEqual(dialog.get_description(), message)
                names = [b.get_name() for b in find_all(dialog, Atspi.Role.PUSH_BUTTON)]
                self.assertEqual(names, buttons, tree_text(dialog))
                self.assertEqual(naming_faults(dialog), [], tree_text(dialog))
                focused = wait_for(lambda: program.focused())
                self.assertEqual(focused.get_name() if focused else None, focus, tree_text(dialog))

    def test_alt_with_a_buttons_letter_answers(self):
        for script, _, _, _, answers in KINDS:
            for keys, answer in answers.items():
                with self.subTest(script=script, keys=keys), Program(course(script)) as program:
                    self.assertIsNotNone(program.toplevel(TITLE), tree_text(program.app))
                    program.keys(keys, title=TITLE)
                    window = program.window()
                        # The answer is the page's title, which names the view or, where the toolkit
                    # joins the page's tree, its document.
                    self.assertIsNotNone(wait_for(lambda: find(window, name=answer, into_page=True)),
                                         tree_text(program.app))

    def test_the_offer_to_stop_more_dialogs_is_named_without_its_marker(self):
        script = "(alert('one'), alert('two'), alert('three'))"
        with Program(course(script)) as program:
            for message in ("one", "two"):
                self.assertIsNotNone(self.dialog_saying(program, message), tree_text(program.app))
                program.keys("Return", title=TITLE)
            dialog = self.dialog_saying(program, "three")
            self.assertIsNotNone(dialog, tree_text(program.app))
            stop = find(dialog, Atspi.Role.CHECK_BOX)
            self.assertIsNotNone(stop, tree_text(dialog))
            self.assertEqual(stop.get_name(), "Don't let this page show more dialogs")
            self.assertEqual(naming_faults(dialog), [], tree_text(dialog))

    def dialog_saying(self, program, message):
        def says(window):
            return [t.get_name() for t in related(window, Atspi.RelationType.DESCRIBED_BY)] == [
                message]

        return wait_for(lambda: next((w for w in find_all(program.app, name=TITLE) if says(w)),
                                     None))

if __name__ == "__main__":
    unittest.main()
