"""The search benchmark's course: 2,000 pages linked from the home page and from one another,
about 100 MB of page files in all, in the style of the benchmark ladder's course (course.py), with
words in several languages so that folding has work to do."""

import argparse
import os
import random
import shutil

import course

PAGES = 2000
PAGE_BYTES = 48 * 1024
ACCENTED = ("café étoile noël Ångström naïve façade über Straße crème fiancée résumé "
            "señor Øresund déjà").split()
WORDS = course.WORDS + ACCENTED


def name(number):
    return f"page{number:04d}"


def paragraph(rng):
    sentences = []
    for _ in range(rng.randint(3, 6)):
        words = [rng.choice(WORDS) for _ in range(rng.randint(8, 16))]
        sentences.append(" ".join(words).capitalize() + ".")
    return "<p>" + " ".join(sentences) + "</p>"


def page_body(number, pool, rng, pages):
    # Each page links on to the next ones, and further ahead, so the crawl goes deep and wide.
    targets = sorted({number + 1, number + 7, (number * 3) % pages} - {number})
    links = " ".join(f'<a {course.anchor(name(t), "vastrel")}>{name(t)}</a>'
                     for t in targets if 0 <= t < pages)
    parts = [f'<article data-page="{name(number)}">',
             f"<h1>Lesson {number}: {rng.choice(WORDS)} and {rng.choice(WORDS)}</h1>",
             f'<p class="lead">Marker{number} opens this page. {links}</p>']
    total = sum(len(p) + 1 for p in parts)
    section = 0
    while total < PAGE_BYTES:
        if total // 8000 > section:
            section += 1
            parts.append(f"<h2>Part {section}: {rng.choice(WORDS)}</h2>")
        text = rng.choice(pool)
        parts.append(text)
        total += len(text) + 1
    parts.append("<script>var seen = 'scriptword';</script></article>")
    return "\n".join(parts)


def generate(folder, pages=PAGES):
    html = os.path.join(folder, "HTML")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(html)
    rng = random.Random(11)
    pool = [paragraph(rng) for _ in range(600)]
    nav = "\n".join(f"    <a {course.anchor(p, 'vastrel')}>{p}</a>"
                    for p in [course.HOME, name(0), name(1)])
    head = course.HEAD.replace("{nav}", nav).replace(
        '<script src="HTML/bench.js"></script>\n', "")
    course.write(os.path.join(html, "head.html"), head)
    course.write(os.path.join(html, "end.html"),
                 course.END.replace("{home}", course.anchor(course.HOME, "vastrel")))
    course.write(os.path.join(html, "style.css"), course.STYLE)
    course.write(os.path.join(html, "homepage.html"),
                 "<h1>Welcome</h1>\n" + paragraph(rng) + "\n" +
                 f'<p><a {course.anchor(name(0), "vastrel")}>Start</a></p>')
    total = 0
    for number in range(pages):
        body = page_body(number, pool, rng, pages)
        course.write(os.path.join(html, name(number) + ".html"), body)
        total += len(body.encode("utf-8"))
    print(f"Wrote {pages} pages, {total / 1e6:.1f} MB, in {html}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--pages", type=int, default=PAGES)
    arguments = parser.parse_args()
    generate(arguments.folder, arguments.pages)
