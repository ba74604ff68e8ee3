"""Reading the program's accessibility tree over AT-SPI, as a screen reader does.

The program runs as a process of its own under the private session bus and X display that run.sh
sets up; keys reach it through the X server with xdotool.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = os.environ["VASTREL_PROGRAM"]
SAMPLE_COURSE = os.environ["VASTREL_SAMPLE_COURSE"]
WINDOW_TITLE = "Kendrow"


def wait_for(condition, seconds=20, step=0.05):
    """The condition's first true value, or None when it had none within the time. Events that
    arrive meanwhile are delivered to their listeners."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        value = condition()
        if value or time.monotonic() > deadline:
            return value or None
        time.sleep(step)


def pump(seconds):
    """Lets the time pass while the events that arrive meanwhile reach their listeners."""
    wait_for(lambda: False, seconds)


class Events:
    """The AT-SPI events of some kinds that a screen reader would receive, as they come."""

    def __init__(self, *kinds):
        self.seen = []
        self._listener = Atspi.EventListener.new(self._received)
        for kind in kinds:
            self._listener.register(kind)

    def _received(self, event):
        self.seen.append((event.type, event.source, event.detail1, event.any_data))

    def wait(self, matches, seconds=10):
        """The first event seen for which matches(type, source, detail1, data) holds."""
        return wait_for(lambda: next((e for e in self.seen if matches(*e)), None), seconds)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def own(node, child):
    """The child is in the same process: not the page, whose tree the web process answers for, and
    which cannot answer while a script of the page holds it (a dialog, a hang)."""
    return child.get_process_id() == node.get_process_id()


def walk(node, into_page=False):
    """The node and everything below it, in document order; the page's own tree only if asked."""
    yield node
    for child in children(node):
        if into_page or own(node, child):
            yield from walk(child, into_page)


def has_state(node, state):
    return node.get_state_set().contains(state)


def text_of(node):
    """All of a text object's characters (GTK 4.8 answers getText(0, -1) with '')."""
    text = node.get_text_iface()
    if text is None:
        return ""
    return Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))


def describe(node):
    return f'{node.get_role_name()} "{node.get_name()}"'


def tree_text(node, depth=0, into_page=False):
    """The tree as an indented outline: role, name, description, and whether it has the focus."""
    line = "  " * depth + describe(node)
    description = node.get_description()
    if description:
        line += f' ({description})'
    if has_state(node, Atspi.StateType.FOCUSED):
        line += " [focused]"
    below = [tree_text(child, depth + 1, into_page) for child in children(node)
             if into_page or own(node, child)]
    return "\n".join([line] + below)


def find_all(root, role=None, name=None, into_page=False):
    return [
        node
        for node in walk(root, into_page)
        if (role is None or node.get_role() == role) and (name is None or node.get_name() == name)
    ]


def find(root, role=None, name=None, into_page=False):
    found = find_all(root, role, name, into_page)
    return found[0] if found else None


def focused(root):
    return next((node for node in walk(root) if has_state(node, Atspi.StateType.FOCUSED)), None)


def related(node, relation):
    """The objects node has this relation to (an Atspi.RelationType)."""
    return [
        r.get_target(i)
        for r in node.get_relation_set()
        if r.get_relation_type() == relation
        for i in range(r.get_n_targets())
    ]


def write_course(folder, files):
    """A page set: {relative path: text}."""
    for path, text in files.items():
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as out:
            out.write(text)


class Program:
    """The program started on a course, for as long as the `with` block lasts."""

    def __init__(self, files=None, env=None):
        self.folder = tempfile.mkdtemp(prefix="vastrel-a11y-")
        if files is None:
            shutil.copytree(SAMPLE_COURSE, os.path.join(self.folder, "HTML"))
        else:
            write_course(self.folder, files)
        self.env = dict(os.environ, **(env or {}))
        self.process = None
        self.app = None

    def __enter__(self):
        self.process = subprocess.Popen([PROGRAM, self.folder], env=self.env)
        self.app = wait_for(self._application)
        if self.app is None:
            self.close()
            raise AssertionError("the program did not appear on the accessibility bus")
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def _application(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, title=WINDOW_TITLE):
        return wait_for(lambda: find(self.app, Atspi.Role.FRAME, title))

    def toplevel(self, name, seconds=20):
        """The program's window, dialog or alert with this name, of whatever role."""
        return wait_for(
            lambda: next((w for w in children(self.app) if w.get_name() == name), None), seconds)

    def windows(self):
        return list(children(self.app))

    def keys(self, *keys, title=WINDOW_TITLE):
        """Real key presses sent to the window with this title."""
        self._focus_window(title)
        subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)

    def type(self, text, title=WINDOW_TITLE):
        self._focus_window(title)
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)

    def _focus_window(self, title, tries=10):
        # A window is on the bus before it is on the screen, and cannot take the focus until it is
        # mapped. The keys then go to the focus, not to the window: a key may close it.
        for _ in range(tries):
            done = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$",
                 "windowfocus", "--sync"], stderr=subprocess.PIPE, text=True, timeout=60)
            if done.returncode == 0:
                return
            pump(0.3)
        raise AssertionError(f"no window {title} to type in: {done.stderr}")

    def focused(self):
        return focused(self.app)


CLASS_NAME = re.compile(r"^(Gtk|Gdk|Adw|WebKit)[A-Z]\w*$")
MNEMONIC = re.compile(r"(^|\s)_\w")


def holds_page(node):
    """The web view, where the toolkit joins the web process's tree of the page to the window's,
    directly or through an object of the engine's."""
    return any(not own(node, child) or any(not own(child, grandchild) for grandchild in children(child))
               for child in children(node))


def program_controls(node):
    """The node and the program's own controls below it, without the page the web view holds and
    what the engine puts beside it: those are the page's and the engine's."""
    yield node
    if holds_page(node):
        return
    for child in children(node):
        yield from program_controls(child)


def naming_faults(root):
    """What a screen reader would read wrongly among the program's controls below root: class
    names, mnemonic markers, the page control's hidden tabs, and controls without a name."""
    faults = []
    for node in program_controls(root):
        name = node.get_name() or ""
        if CLASS_NAME.match(name):
            faults.append(f"named by its class: {describe(node)}")
        if MNEMONIC.search(name):
            faults.append(f"mnemonic marker in its name: {describe(node)}")
        if node.get_role() in (Atspi.Role.PAGE_TAB, Atspi.Role.PAGE_TAB_LIST):
            faults.append(f"a tab of the hidden page control: {describe(node)}")
        if node.get_role() in NAMED_ROLES and not name:
            faults.append(f"no name: {describe(node)}")
    return faults


# Controls a reader acts on, which must say what they are.
NAMED_ROLES = (
    Atspi.Role.PUSH_BUTTON,
    Atspi.Role.TOGGLE_BUTTON,
    Atspi.Role.CHECK_BOX,
    Atspi.Role.ENTRY,
    Atspi.Role.TEXT,
    Atspi.Role.LIST,
    Atspi.Role.LIST_BOX,
    Atspi.Role.DIALOG,
    Atspi.Role.ALERT,
)


def toolkit_version(app):
    return tuple(int(part) for part in re.findall(r"\d+", app.get_toolkit_version())[:2])
