"""The benchmark's course, written twice from the same source files: once as a page set for
Vastrel (folder HTML: head, bodies, end), once as the same pages assembled beforehand into static
HTML files for a browser opening file:// addresses. Beside it, one small course for each real
documentation page, with that documentation's own head."""

import os
import random
import shutil
from html import escape


KIB = 1024
MIB = 1024 * KIB

# The two pages the switches go between, then pages of growing size for the plot; the last is the
# 20 MB page.
LESSONS = ["lesson1", "lesson2", "lesson3"]
SIZED = [("size64k", 64 * KIB), ("size256k", 256 * KIB), ("size1m", MIB), ("size4m", 4 * MIB),
         ("size20m", 20 * MIB)]
BIG_PAGE = "size20m"
# The 20 MB page with a character outside ASCII in its first line, in Vastrel's page set only: the
# benchmark times its assembly, which must then read the whole file before the first piece.
BIG_PAGE_UTF8 = "size20m-utf8"
HOME = "homepage"
# Two pages whose one link covers the whole page area, so that a real click at the same screen
# point follows it in either program, whatever is around the page.
CLICK_PAGES = ["click1", "click2"]
# Real pages of Debian's documentation packages: the set's name, its folder, the page.
REAL_PAGES = [("Python", "/usr/share/doc/python3.11/html", "library/stdtypes.html"),
              ("Git", "/usr/share/doc/git-doc", "git-config.html"),
              ("SQLite", "/usr/share/doc/sqlite3", "lang_select.html")]

HERE = os.path.dirname(os.path.abspath(__file__))

HEAD = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<base href="$prgmURL">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Benchmark course</title>
<link rel="stylesheet" href="HTML/style.css">
<script src="HTML/bench.js"></script>
</head>
<body>
<header class="site-header">
  <span class="brand">Benchmark course</span>
  <nav class="site-nav">
{nav}
  </nav>
</header>
<main class="content">"""

END = """</main>
<footer class="site-footer">
  <p>Benchmark course &middot; <a {home}>Course home</a></p>
</footer>
</body>
</html>"""

STYLE = """body { margin: 0; font-family: "DejaVu Sans", sans-serif; line-height: 1.5; color: #222; }
.site-header { display: flex; flex-wrap: wrap; gap: 1em; align-items: center; padding: 0.6em 1em;
  background: #1d3557; color: #f1faee; }
.brand { font-weight: bold; }
.site-nav a { color: #a8dadc; margin-right: 0.6em; }
.content { max-width: 42em; margin: 0 auto; padding: 1em; }
.content h1 { font-size: 1.6em; border-bottom: 2px solid #457b9d; }
.content p.lead { font-size: 1.1em; color: #333; }
table.facts { border-collapse: collapse; }
table.facts td, table.facts th { border: 1px solid #ccc; padding: 0.2em 0.5em; }
.site-footer { padding: 1em; background: #eee; font-size: 0.9em; }
.whole-page { display: block; position: fixed; inset: 0; z-index: 1; overflow: hidden;
  background: #fff; color: inherit; text-decoration: none; }
.whole-page article { max-width: 42em; margin: 0 auto; padding: 1em; }
"""

WORDS = ("star sky night planet orbit light horizon north dipper telescope eye moon dark clear "
         "constellation bright faint galaxy meteor comet twilight zenith measure hand degree "
         "season winter summer autumn spring observer chart map cloud lens mirror focus").split()


def link(target, style):
    """The href of a link to a page: Vastrel's page addresses or the static files' names."""
    if style == "vastrel":
        return "about:blank" if target == HOME else "about:blank?page:" + target
    return target + ".html"


def anchor(target, style):
    return f'data-to="{target}" href="{link(target, style)}"'


def nav(style):
    pages = [HOME] + LESSONS + [name for name, _ in SIZED] + CLICK_PAGES
    return "\n".join(f"    <a {anchor(p, style)}>{p}</a>" for p in pages)


def paragraph(rng, opening="<p>"):
    sentences = []
    for _ in range(rng.randint(3, 6)):
        words = [rng.choice(WORDS) for _ in range(rng.randint(8, 16))]
        sentences.append(" ".join(words).capitalize() + ".")
    return opening + " ".join(sentences) + "</p>"


def lesson_body(name, rng):
    parts = [f'<article data-page="{name}">', f"<h1>{name.capitalize()}: the night sky</h1>",
             paragraph(rng, '<p class="lead">')]
    for section in range(3):
        parts.append(f"<h2>Part {section + 1}</h2>")
        parts += [paragraph(rng) for _ in range(3)]
        parts.append("<ul>" + "".join(f"<li>{rng.choice(WORDS)} and {rng.choice(WORDS)}</li>"
                                      for _ in range(4)) + "</ul>")
    parts.append('<table class="facts"><tr><th>Object</th><th>Degrees</th></tr>' +
                 "".join(f"<tr><td>{rng.choice(WORDS)}</td><td>{rng.randint(1, 90)}</td></tr>"
                         for _ in range(5)) + "</table>")
    parts.append("</article>")
    return "\n".join(parts)


def sized_body(name, size, rng):
    """Paragraphs of text up to about `size` bytes, drawn from a pool so that writing 20 MB
    takes a moment, not minutes."""
    pool = [paragraph(rng) for _ in range(400)]
    parts = [f'<article data-page="{name}">', f"<h1>A page of {size // KIB} KiB</h1>"]
    total = sum(len(p) + 1 for p in parts)
    while total < size:
        text = rng.choice(pool)
        parts.append(text)
        total += len(text) + 1
    parts.append("</article>")
    return "\n".join(parts)


def bodies():
    rng = random.Random(7)
    result = {HOME: "\n".join([f'<article data-page="{HOME}">', "<h1>Welcome</h1>",
                               paragraph(rng), "<ul>"] +
                              [f"<li><a {{link:{p}}}>{p}</a></li>" for p in LESSONS] +
                              ["</ul>", "</article>"])}
    for name in LESSONS:
        result[name] = lesson_body(name, rng)
    for name, size in SIZED:
        result[name] = sized_body(name, size, rng)
    for name, target in zip(CLICK_PAGES, CLICK_PAGES[1:] + CLICK_PAGES[:1]):
        result[name] = (f'<a class="whole-page" {{link:{target}}}>\n' + lesson_body(name, rng) +
                        "\n</a>")
    return result


def styled(text, style):
    for target in [HOME] + LESSONS + CLICK_PAGES:
        text = text.replace("{link:" + target + "}", anchor(target, style))
    return text


def write(path, text):
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def bench_script(port):
    with open(os.path.join(HERE, "bench.js"), encoding="utf-8") as file:
        return file.read().replace("@PORT@", str(port))


def generate(folder, port):
    """Writes folder/vastrel (the page set, to start Vastrel in) and folder/static (assembled
    pages, whose file:// addresses the reference opens). Returns {page: assembled size in bytes}
    and the static folder."""
    vastrel = os.path.join(folder, "vastrel")
    static = os.path.join(folder, "static")
    for target in (vastrel, static):
        shutil.rmtree(target, ignore_errors=True)
        os.makedirs(os.path.join(target, "HTML"))
    script = bench_script(port)
    for target in (vastrel, static):
        write(os.path.join(target, "HTML", "style.css"), STYLE)
        write(os.path.join(target, "HTML", "bench.js"), script)

    def head(style):
        return HEAD.replace("{nav}", nav(style))

    def end(style):
        return END.replace("{home}", anchor(HOME, style))

    write(os.path.join(vastrel, "HTML", "head.html"), head("vastrel"))
    write(os.path.join(vastrel, "HTML", "end.html"), end("vastrel"))
    # The same assembly as Vastrel's, with the placeholder filled by the static folder's address.
    static_head = head("static").replace("$prgmURL", "file://" + static + "/", 1)
    sizes = {}
    texts = bodies()
    for name, body in texts.items():
        write(os.path.join(vastrel, "HTML", name + ".html"), styled(body, "vastrel"))
        page = "\n".join([static_head, styled(body, "static"), end("static")]) + "\n"
        write(os.path.join(static, name + ".html"), page)
        sizes[name] = len(page.encode("utf-8"))
    big = styled(texts[BIG_PAGE], "vastrel").replace("</h1>", " \u2014 UTF-8</h1>", 1)
    write(os.path.join(vastrel, "HTML", BIG_PAGE_UTF8 + ".html"), big)
    return sizes, static


def real_page_name(page):
    """The page name a documentation file has in its course."""
    return page[:-len(".html")]


def generate_real(folder, port):
    """Writes folder/NAME for each real page: a page set with the documentation's own style
    sheets and scripts in the head (docsToPageSet's conversion), its other files under HTML, a
    small home page, and the same two pages assembled beside it for the reference. Returns
    [(set name, page name, course folder)] and {page name: assembled size in bytes}."""
    # Only here: the generated courses need no lxml, which the conversion does.
    import docsToPageSet

    courses, sizes = [], {}
    for name, docs, page in REAL_PAGES:
        course = os.path.join(folder, name.lower())
        converter = docsToPageSet.Converter(docs, "index.html")
        html = os.path.join(course, "HTML")
        shutil.rmtree(course, ignore_errors=True)
        os.makedirs(html)
        docsToPageSet.copy_files(docs, html)
        write(os.path.join(html, "bench.js"), bench_script(port))
        document = converter.body_of(page)
        body = document.find("body")
        # The page's first element is its marker: it exists once the parser has reached the
        # page's own content.
        next(e for e in body if isinstance(e.tag, str)).set("data-page", real_page_name(page))
        title = document.findtext(".//title") or ""
        resources = (['<script src="HTML/bench.js"></script>'] + converter.styles_of(document) +
                     converter.scripts_of(document))
        opening = "".join(f' {key}="{escape(value)}"' for key, value in body.items())
        texts = {
            HOME: (f'<div data-page="{HOME}">\n<h1>{escape(title)}</h1>\n<p>{name}\'s '
                   f"documentation: one of its pages, {escape(page)}.</p>\n</div>"),
            real_page_name(page): docsToPageSet.inner_html(body),
        }

        def head(style):
            links = "\n".join(f"  <a {anchor(p, style)}>{p}</a>" for p in texts)
            return (docsToPageSet.HEAD.format(title=escape(title), styles="\n".join(resources))
                    .replace("<body>", f"<body{opening}>\n<nav hidden>\n{links}\n</nav>", 1))

        write(os.path.join(html, "head.html"), head("vastrel"))
        write(os.path.join(html, "end.html"), docsToPageSet.END)
        static_head = head("static").replace("$prgmURL", "file://" + course + "/", 1)
        for page_name, text in texts.items():
            body_file = os.path.join(html, page_name + ".html")
            os.makedirs(os.path.dirname(body_file), exist_ok=True)
            write(body_file, text)
            # The assembled pages go beside HTML, where their base is.
            assembled = os.path.join(course, page_name + ".html")
            os.makedirs(os.path.dirname(assembled), exist_ok=True)
            full = static_head + text + docsToPageSet.END
            write(assembled, full)
            if page_name != HOME:
                sizes[page_name] = len(full.encode("utf-8"))
        courses.append((name, real_page_name(page), course))
    return courses, sizes
