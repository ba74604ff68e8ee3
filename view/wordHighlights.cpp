/*
 * Finds the queried words in the page's text and paints them without changing its elements. The
 * first script collects one range per match, registers them all under one highlight name and the
 * current match under another, and keeps the ranges and position in globalThis.vastrelWords. The
 * move script steps through that state, so it needs the first to have run; the clear script
 * removes it. Text is matched within single text nodes, so a word split by markup is not found.
 */
#include "wordHighlights.h"

namespace wordHighlights {

// Words are runs of letters, digits and marks, and names are words joined by underscores, as the
// search reads them; text the reader does not see as the page's (scripts, styles) is passed over.
const char* const kHighlight = R"js(
const queried = words.split(' ').filter(w => w).map(w => ({word: w.replace(/\*$/, ''), prefix: w.endsWith('*')}));
const fold = w => w.normalize('NFKD').replace(/\p{M}/gu, '').toLowerCase().replace(/ß/g, 'ss');
const wanted = w => {
  const f = fold(w);
  const name = f.includes('_');
  return queried.some(q => (!name || q.word.includes('_')) && (f === q.word || (q.prefix && f.startsWith(q.word))));
};
const skipped = /^(SCRIPT|STYLE|NOSCRIPT|TEMPLATE|TEXTAREA)$/;
const ranges = [];
const root = document.body || document.documentElement;
const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, {
  acceptNode: n => skipped.test(n.parentNode.nodeName) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT
});
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const add = (at, length) => {
    const range = new Range();
    range.setStart(node, at);
    range.setEnd(node, at + length);
    ranges.push(range);
  };
  for (const m of node.data.matchAll(/[\p{L}\p{Nd}\p{M}]+(?:_+[\p{L}\p{Nd}\p{M}]+)*/gu)) {
    if (wanted(m[0])) {
      add(m.index, m[0].length);
    } else if (m[0].includes('_')) {
      for (const part of m[0].matchAll(/[\p{L}\p{Nd}\p{M}]+/gu)) {
        if (wanted(part[0])) add(m.index + part.index, part[0].length);
      }
    }
  }
}
const current = new Highlight();
current.priority = 1;
globalThis.vastrelWords = {
  ranges, at: 0, current,
  show() {
    current.clear();
    const range = this.ranges[this.at];
    if (!range) return;
    current.add(range);
    const box = range.getBoundingClientRect();
    if (box.top < 0 || box.bottom > innerHeight) scrollBy({top: box.top - innerHeight / 3, behavior: 'instant'});
  }
};
CSS.highlights.set('vastrel-words', new Highlight(...ranges));
CSS.highlights.set('vastrel-current', current);
globalThis.vastrelWords.show();
return ranges.length;
)js";

// Returns 0 when nothing is highlighted. Number() matters because adding a text step would join
// strings. Adding the length before the remainder wraps backwards too: with 3 matches, -1 from
// position 0 gives 2.
const char* const kMove = R"js(
const state = globalThis.vastrelWords;
if (!state || state.ranges.length === 0) return 0;
state.at = (state.at + Number(step) + state.ranges.length) % state.ranges.length;
state.show();
return state.ranges.length;
)js";

// Dropping the state as well makes a later move return 0.
const char* const kClear = R"js(
CSS.highlights.delete('vastrel-words');
CSS.highlights.delete('vastrel-current');
delete globalThis.vastrelWords;
)js";

// The names must equal those the script registers. The current match is in both highlights, and
// its priority of 1 over the default 0 lets the second colour win.
const char* const kStyleSheet =
    "::highlight(vastrel-words) { background-color: #fce94f; color: black; }\n"
    "::highlight(vastrel-current) { background-color: #f57900; color: black; }\n";

}  // namespace wordHighlights
