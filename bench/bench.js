// The page set's script, the same in both programs. When its document is complete (window "load":
// closed, parsed, scripts run, style sheet loaded) and shown, it reports both times to the
// benchmark, which answers with the link to follow next. Times are the page's own epoch-based
// clock, so a click in one document and the completion of the next are comparable.
(() => {
  const server = "http://127.0.0.1:@PORT@";
  const now = () => performance.timeOrigin + performance.now();

  addEventListener("load", () => {
    const done = now();
    // Reported once the page has been shown (the first frame rendered after "load" is past), so
    // that the next click, like a reader's, comes on a page on the screen.
    requestAnimationFrame(() => setTimeout(async () => {
      const marker = document.querySelector("[data-page]");
      const report = new URLSearchParams({
        page: marker ? marker.dataset.page : "",
        done,
        shown: now(),
        state: document.readyState,
        width: innerWidth,
        height: innerHeight,
        outerWidth,
        outerHeight,
      });
      const next = await (await fetch(`${server}/complete?${report}`)).json();
      if (!next.follow) return;
      const link = document.querySelector(`a[data-to="${next.follow}"]`);
      // A beacon outlives the document it leaves; the benchmark pairs it with the next report.
      navigator.sendBeacon(`${server}/click`, JSON.stringify({ seq: next.seq, clicked: now() }));
      link.click();
    }));
  });
})();
