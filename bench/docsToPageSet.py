"""Converts a folder of HTML documentation (as a Debian doc package installs it) into a course:
each HTML file becomes a body file holding its <body> content, every link between its pages a
page link with its #section kept. The folder's other files are copied under HTML, where the
references to them are pointed. The documentation's own style sheets go into the shared head,
whose base is the course folder ($prgmURL). The folder's index page is the home page.

Usage: docsToPageSet.py DOCS COURSE [--home index.html]"""

import argparse
import os
import posixpath
import shutil
import sys
from html import escape as html_escape
from urllib.parse import quote, urlsplit

import lxml.html

HOME = "homepage"
HEAD = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<base href="$prgmURL">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
{styles}
</head>
<body>
"""
END = "</body>\n</html>\n"


def html_files(docs):
    found = []
    for folder, subfolders, files in os.walk(docs):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(".html"):
                found.append(os.path.relpath(os.path.join(folder, name), docs).replace(os.sep, "/"))
    return found


class Converter:
    def __init__(self, docs, home):
        self.docs = docs
        self.home = home
        self.pages = set(html_files(docs))

    def page_name(self, path):
        return HOME if path == self.home else path[:-len(".html")]

    def page_address(self, path, fragment):
        if path == self.home and not fragment:
            return "about:blank"
        address = "about:blank?page:" + quote(self.page_name(path), safe="/-_.~")
        return address + ("#" + fragment if fragment else "")

    def local_path(self, page, reference):
        """The path under DOCS that a relative reference of page names, or None when it leaves
        DOCS, as is one that is no address at all ("http://[host]:port" in a manual's text)."""
        try:
            parts = urlsplit(reference)
        except ValueError:
            return None
        if parts.scheme or parts.netloc:
            return None
        if not parts.path:
            return page
        path = posixpath.normpath(posixpath.join(posixpath.dirname(page), parts.path))
        return None if path.startswith("../") or path == ".." else path

    def rewrite(self, page, reference):
        reference = reference.strip()
        path = self.local_path(page, reference)
        if path is None:
            return reference
        fragment = urlsplit(reference).fragment
        if path in self.pages:
            return self.page_address(path, fragment)
        # A file beside the pages: the head's base makes addresses relative to the course.
        return "HTML/" + quote(path, safe="/-_.~") + ("#" + fragment if fragment else "")

    def body_of(self, page):
        with open(os.path.join(self.docs, page), "rb") as file:
            document = lxml.html.fromstring(file.read())
        for element in document.iter():
            if not isinstance(element.tag, str):
                continue
            for attribute in ("href", "src", "action"):
                value = element.get(attribute)
                if value is not None:
                    element.set(attribute, self.rewrite(page, value))
        return document

    def styles_of(self, document):
        styles = []
        for link in document.xpath("//head/link[@rel='stylesheet'][@href]"):
            href = link.get("href")
            if href.startswith("HTML/"):
                styles.append(f'<link rel="stylesheet" href="{href}">')
        for style in document.xpath("//head/style"):
            styles.append(lxml.html.tostring(style, encoding="unicode").strip())
        return styles

    def scripts_of(self, document):
        """The head's scripts in their order: those of the folder, pointed under HTML, and those
        written in the page."""
        scripts = []
        for script in document.xpath("//head/script"):
            src = script.get("src")
            if src is None or src.startswith("HTML/"):
                scripts.append(lxml.html.tostring(script, encoding="unicode", with_tail=False))
        return scripts


def inner_html(element):
    if element is None:
        return ""
    parts = [element.text or ""]
    parts += [lxml.html.tostring(child, encoding="unicode") for child in element]
    return "".join(parts)


def copy_files(docs, html):
    """Every file but the pages, symbolic links followed: Debian links shared scripts in."""
    for folder, _, files in os.walk(docs):
        for name in files:
            if name.endswith(".html"):
                continue
            source = os.path.join(folder, name)
            target = os.path.join(html, os.path.relpath(source, docs))
            if not os.path.exists(source):
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)


def convert(docs, course, home):
    converter = Converter(docs, home)
    if home not in converter.pages:
        sys.exit(f"{docs} has no {home}")
    html = os.path.join(course, "HTML")
    shutil.rmtree(course, ignore_errors=True)
    os.makedirs(html)
    copy_files(docs, html)
    styles = []
    title = ""
    size = 0
    for page in sorted(converter.pages):
        document = converter.body_of(page)
        for style in converter.styles_of(document):
            if style not in styles:
                styles.append(style)
        if page == home:
            title = document.findtext(".//title") or ""
        body = inner_html(document.find("body"))
        target = os.path.join(html, converter.page_name(page) + ".html")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as file:
            file.write(body)
        size += len(body.encode("utf-8"))
    with open(os.path.join(html, "head.html"), "w", encoding="utf-8") as file:
        file.write(HEAD.format(title=html_escape(title), styles="\n".join(styles)))
    with open(os.path.join(html, "end.html"), "w", encoding="utf-8") as file:
        file.write(END)
    print(f"Converted {len(converter.pages)} pages of {docs}, {size / 1e6:.1f} MB, into {html}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("docs")
    parser.add_argument("course")
    parser.add_argument("--home", default="index.html")
    arguments = parser.parse_args()
    convert(arguments.docs, arguments.course, arguments.home)
