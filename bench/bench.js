// The page set's script, the same in both programs, run from the head before any of the body.
// It takes two times and reports them to the benchmark, which answers with the link to follow:
//   shown: the first frame in which the page's own content (its [data-page] element) is laid
//          out; in that frame's animation callback the layout is forced, then the time taken;
//   done:  the window's "load" (document closed, scripts run, style sheet loaded), then a forced
//          layout, then the time.
// Times are the page's own epoch-based clock, so a click in one document and the times of the
// next are comparable.
(() => {
  const server = "http://127.0.0.1:@PORT@";
  const now = () => performance.timeOrigin + performance.now();
  const marker = () => document.querySelector("[data-page]");
  const times = {};

  async function report(state) {
    const params = new URLSearchParams({
      page: marker() ? marker().dataset.page : "",
      ...times,
      state,
      width: innerWidth,
      height: innerHeight,
      outerWidth,
      outerHeight,
    });
    const next = await (await fetch(`${server}/complete?${params}`)).json();
    if (!next.follow) return;
    const link = document.querySelector(`a[data-to="${next.follow}"]`);
    // A beacon outlives the document it leaves; the benchmark pairs it with the next report.
    navigator.sendBeacon(`${server}/click`, JSON.stringify({ seq: next.seq, clicked: now() }));
    link.click();
  }

  // Once both times are in and a frame has passed, so that the next click, like a reader's,
  // comes on a page on the screen.
  function reportWhenBoth() {
    if (times.shown && times.done) requestAnimationFrame(() => setTimeout(() => report("complete")));
  }

  function awaitContent(then) {
    requestAnimationFrame(() => {
      if (!marker()) return awaitContent(then);
      document.body.offsetHeight;
      times.shown = now();
      then();
    });
  }

  awaitContent(reportWhenBoth);
  addEventListener("load", () => {
    document.body.offsetHeight;
    times.done = now();
    reportWhenBoth();
  });
  // A page brought back from the engine's page cache (Back) runs no script again and has no new
  // "load": only its first frame is timed.
  addEventListener("pageshow", (event) => {
    if (!event.persisted) return;
    delete times.done;
    awaitContent(() => report("restored"));
  });
})();
