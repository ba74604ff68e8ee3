#pragma once

#include <string_view>

// Runs a batch of document operations in order and stops at the first that throws. Texts come in
// as arguments, never as script source. The engine takes no arrays as arguments and names them in
// no fixed order, so the batch is flat, read through the list "args" of the argument names that
// CallArguments puts ahead of this: for each operation its kind, the number of pieces of its
// text, then the pieces; NUL bytes, which a GVariant string cannot hold, are the seams between
// pieces. The program's calls run it, and so does the web process for a page written ahead.
inline constexpr std::string_view kRunOps = R"JS(
let at = 0;
while (at < args.length) {
  const kind = args[at++];
  const count = args[at++];
  const text = count == 1 ? args[at] : args.slice(at, at + count).join("\0");
  at += count;
  switch (kind) {
    case "open":
      if (!(document instanceof HTMLDocument)) throw new Error("Interface not supported");
      document.open();
      break;
    case "writeln":
      document.writeln(text);
      break;
    // A long text goes in pieces, a call each. Its first piece finds the page's writeln as the
    // whole text would, so that a page that replaced it fails there as before; the pieces after
    // it are the rest of that one text, which the document's own functions take.
    case "first":
      if (document.writeln !== Document.prototype.writeln) document.writeln(text);
      else Document.prototype.write.call(document, text);
      break;
    case "more":
      Document.prototype.write.call(document, text);
      break;
    case "last":
      Document.prototype.writeln.call(document, text);
      break;
    case "border": {
      // A script in the head can hold the parser, so the body may not exist yet.
      const apply = () => { document.body.style.borderStyle = text; };
      if (document.body) apply();
      else document.addEventListener("DOMContentLoaded", apply, { once: true });
      break;
    }
    case "close":
      document.close();
      break;
    case "scroll": {
      // As a browser takes a fragment; after the load, once images and style sheets have put the
      // element where it stays.
      const scroll = () => {
        const target = document.getElementById(text) ||
            [...document.getElementsByName(text)].find((e) => e.localName == "a");
        if (target) target.scrollIntoView();
      };
      if (document.readyState == "complete") scroll();
      else window.addEventListener("load", scroll, { once: true });
      break;
    }
  }
}
)JS";
