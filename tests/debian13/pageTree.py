"""The page as a screen reader reaches it: starts PROGRAM on a small course and looks for the
page's document, its headings with their levels, its link and its text in the tree of the
program's own window, and for the way back up from the page to that window. Prints the tree from
the window down. Run under a display and a private session bus (dbus-run-session).

Usage: /usr/bin/python3 pageTree.py PROGRAM
"""

import pathlib
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TITLE = "Night sky"
BODY = """<h1>Stars</h1>
<p>The Moon is not a planet.</p>
<h3>Planets</h3>
<a href="about:blank?page:second">Second page</a>
"""
# (role, name, heading level or None); the paragraph is found by its text.
EXPECTED = [
    (Atspi.Role.HEADING, "Stars", "1"),
    (Atspi.Role.HEADING, "Planets", "3"),
    (Atspi.Role.LINK, "Second page", None),
]
PARAGRAPH = "The Moon is not a planet."
SECONDS = 30


def write_course(folder):
    html = pathlib.Path(folder, "HTML")
    html.mkdir()
    (html / "head.html").write_text(
        f"<!DOCTYPE html><html><head><title>{TITLE}</title></head><body>")
    (html / "homepage.html").write_text(BODY)
    (html / "second.html").write_text("<p>Second</p>")
    (html / "end.html").write_text("</body></html>")


def text_of(node):
    if node.get_text_iface() is None:
        return ""
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def walk(node, depth=0):
    """(depth, node) for the node and everything under it, depth first."""
    yield depth, node
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from walk(child, depth + 1)


def application_of(pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def describe(node):
    level = (node.get_attributes() or {}).get("level")
    line = f"{node.get_role_name()} {node.get_name()!r}"
    if level:
        line += f" level {level}"
    text = text_of(node)
    if text and text != node.get_name() and "\ufffc" not in text:
        line += f" text {text!r}"
    return line


def page_nodes(window):
    """The page's document under the window, and the nodes under the window, with their depths."""
    nodes = list(walk(window))
    document = next((n for _, n in nodes if n.get_role() == Atspi.Role.DOCUMENT_WEB), None)
    return document, nodes


def found_all(nodes):
    seen = {(n.get_role(), n.get_name(), (n.get_attributes() or {}).get("level"))
            for _, n in nodes}
    texts = {text_of(n) for _, n in nodes if n.get_role() == Atspi.Role.PARAGRAPH}
    missing = [f"{Atspi.Role(role).value_nick} {name!r} level {level}"
               for role, name, level in EXPECTED if (role, name, level) not in seen]
    if PARAGRAPH not in texts:
        missing.append(f"paragraph {PARAGRAPH!r}")
    return missing


def windows_of(app):
    return [app.get_child_at_index(i) for i in range(app.get_child_count())]


def ancestors_reach(node, window):
    for _ in range(100):
        node = node.get_parent()
        if node is None:
            return False
        if node == window:
            return True
    return False


def main():
    program = sys.argv[1]
    Atspi.init()
    with tempfile.TemporaryDirectory() as course:
        write_course(course)
        process = subprocess.Popen([program, course])
        try:
            return check(process)
        finally:
            process.terminate()
            process.wait()


def check(process):
    deadline = time.monotonic() + SECONDS
    missing = ["the program on the accessibility bus"]
    while time.monotonic() < deadline:
        time.sleep(0.5)
        app = application_of(process.pid)
        if app is None:
            continue
        app.clear_cache()
        for window in windows_of(app):
            document, nodes = page_nodes(window)
            if document is None:
                missing = [f"a document under the window {window.get_name()!r}"]
                continue
            missing = found_all(nodes)
            if missing:
                continue
            print_tree(nodes, document)
            heading = next(n for _, n in nodes if n.get_role() == Atspi.Role.HEADING)
            if not ancestors_reach(heading, window):
                print("the page's heading has no way up to the window", file=sys.stderr)
                return 1
            print(f"page tree: document {document.get_name()!r}, headings, link and text "
                  "reached from the window, and the window from the heading")
            return 0
    print(f"not found within {SECONDS} s: " + "; ".join(missing), file=sys.stderr)
    return 1


def print_tree(nodes, document):
    """The path from the window down to the document, then everything under the document."""
    path = []
    for depth, node in nodes:
        del path[depth:]
        path.append(node)
        if node == document:
            break
    for depth, node in enumerate(path):
        print("  " * depth + describe(node))
    under = False
    for depth, node in nodes:
        if node == document:
            under, base = True, depth
        elif under and depth <= base:
            break
        elif under:
            print("  " * (len(path) - 1 + depth - base) + describe(node))


if __name__ == "__main__":
    sys.exit(main())
