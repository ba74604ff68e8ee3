#include <gtest/gtest.h>
#include <webkit/webkit.h>

#include <string>

#include "CourseWindow.h"
#include "GuiHarness.h"

namespace {

const std::string kHead = "<!DOCTYPE html><html><head></head><body><p id=\"log\"></p>";
const std::string kEnd = "<p id=\"end\"></p></body></html>";
// Past the first piece by more than rides along with it, so that these bodies go in several.
constexpr size_t kLong = 130 * 1024;

// A JavaScript string literal of text, whatever it holds.
std::string jsString(const std::string& text) {
  std::string literal = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      g_snprintf(escape, sizeof escape, "\\u%04x", c);
      literal += escape;
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

// text repeated until it is at least size bytes long.
std::string repeated(const std::string& text, size_t size) {
  std::string result;
  while (result.size() < size) result += text;
  return result;
}

struct Body {
  const char* name;
  std::string text;
  bool fails;
};

class Streaming : public CourseWindow, public testing::WithParamInterface<Body> {
 protected:
  // The document as one write of the same text made it, in this view, before streaming.
  std::string writtenAtOnce(const std::string& text, bool styled) {
    // The document's own functions: a page may have replaced the document's.
    page("document.open(); Document.prototype.write.call(document, " + jsString(text) +
         "); document.close();" + (styled ? "document.body.style.borderStyle = 'none';" : ""));
    waitFor([&] { return page("return document.readyState") == "complete"; });
    return page("return document.documentElement.outerHTML");
  }
};

TEST_P(Streaming, WritesTheDocumentOneWriteWouldHave) {
  const Body& body = GetParam();
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  course.write("HTML/head.html", kHead);
  course.write("HTML/long.html", body.text);
  course.write("HTML/end.html", kEnd);
  form->htmlDoc.navigate("about:blank?page:long");
  if (body.fails) {
    ASSERT_TRUE(waitFor([] { return !errorBoxText().empty(); }));
    // As the engine tells an exception of the program's call, also of a page written ahead.
    EXPECT_EQ(errorBoxText(), "Error: refusedOK");
  } else {
    ASSERT_TRUE(waitFor([&] {
      return page("return document.URL.endsWith('long') && !!document.getElementById('end')") ==
             "true";
    }));
  }
  // A failure leaves the document open, as it always did.
  if (!body.fails) waitFor([&] { return page("return document.readyState") == "complete"; });
  const std::string streamed = page("return document.documentElement.outerHTML");

  // Each file is read with one carriage return after its last line, and written with a line end.
  std::string whole = kHead + "\r\n" + body.text + "\r\n";
  if (!body.fails) whole += kEnd + "\r\n";
  EXPECT_EQ(streamed, writtenAtOnce(whole, !body.fails));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, Streaming,
    testing::Values(
        // One of the scripts is cut by the end of the first piece; each must run once, in order.
        Body{"ScriptsAcrossPieces",
             repeated("<p>filler text</p>", 63 * 1024) +
                 repeated("<script>document.getElementById('log').textContent += "
                          "document.scripts.length + ',';</script>",
                          40 * 1024),
             false},
        Body{"MultiByteCharacters", "<p>" + repeated("\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e", kLong),
             false},
        Body{"NulBytes", "<p>" + repeated(std::string("a\0", 2), kLong), false},
        // The frame's navigation is decided while the first call, which went ahead, is out.
        Body{"FrameInFirstPiece",
             "<iframe src=\"about:blank?page:frame\"></iframe>" +
                 repeated("<p>filler text</p>", 200 * 1024),
             false},
        Body{"BodyWritesItself",
             repeated("<p>filler</p>", 63 * 1024) +
                 repeated("<script>document.write('<i>' + document.scripts.length + '</i>')"
                          "</script>",
                          40 * 1024),
             false},
        // A page that takes writing away in its first call, which goes ahead of the load's end.
        Body{"FailsAtOnce",
             "<script>document.write = document.writeln = () => { throw new "
             "Error('refused'); };</script><p>short</p>",
             true},
        // Half-way, the page takes writing away: the body is whole, the rest fails.
        Body{"FailsHalfWay",
             repeated("<p>filler</p>", 30 * 1024) +
                 "<script>document.write = document.writeln = () => { throw new "
                 "Error('refused'); };</script>" +
                 repeated("<p>more</p>", 80 * 1024),
             true}),
    [](const testing::TestParamInfo<Body>& info) { return info.param.name; });

// Megabytes of paragraphs, with a script ahead of them that notes whether the page's first frame
// came before its end was written.
std::string longBody() {
  return "<p id=\"body\">LONG</p><script>requestAnimationFrame(() => { "
         "document.getElementById('body').dataset.firstFrame = "
         "document.getElementById('end') ? 'after the end' : 'before the end'; });</script>" +
         repeated("<p>Stars rise in the east and set in the west, <em>every night</em>.</p>",
                  8 * 1024 * 1024);
}

TEST_F(CourseWindow, ALongPageIsDrawnBeforeItIsAllWritten) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  course.write("HTML/long.html", longBody());
  form->htmlDoc.navigate("about:blank?page:long");
  EXPECT_TRUE(waitFor(
      [&] {
        return page(
                   "return document.getElementById('end') && "
                   "document.getElementById('body').dataset.firstFrame") == "before the end";
      },
      60));
}

TEST_F(CourseWindow, BackActsAtOnceOnALongPageAndItsRestGoesNowhere) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  course.write("HTML/long.html", longBody());
  form->htmlDoc.navigate("about:blank?page:long");
  ASSERT_TRUE(waitFor([&] {
    return page("return document.getElementById('body')?.dataset.firstFrame ?? ''") ==
           "before the end";
  }));
  xdotool("key alt+Left");
  EXPECT_TRUE(shows("HEAD HOME 1 END")) << shownText().substr(0, 200);
  waitFor([] { return false; }, 1);
  EXPECT_EQ(shownText(), "HEAD HOME 1 END");
  EXPECT_EQ(errorBoxText(), "");
}

// Back in the middle of a piece of megabytes does not wait for the engine to parse it: the web
// process is ended and the page before shown in a new one, with no word of the call cut short. A
// piece that soon ends is waited for.
TEST_F(CourseWindow, BackDuringAPieceOfMegabytesEndsTheWebProcessInstead) {
  ASSERT_TRUE(shows("HEAD HOME 1 END"));
  unsigned ended = 0;
  const gulong counting = g_signal_connect(
      form->htmlDoc.widget(), "web-process-terminated",
      G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason reason, unsigned* count) {
        if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) ++*count;
      }),
      &ended);
  // A mark in the second piece: once it is there, the third, of megabytes, is on its way.
  course.write("HTML/long.html", repeated("<p>Stars rise in the east.</p>", 300 * 1024) +
                                     "<p id=\"second\">SECOND</p>" +
                                     repeated("<p>Stars rise in the east.</p>", 4500 * 1024));
  form->htmlDoc.navigate("about:blank?page:long");
  ASSERT_TRUE(waitFor(
      [&] { return page("return String(!!document.getElementById('second'))") == "true"; }));
  xdotool("key alt+Left");
  EXPECT_TRUE(shows("HEAD HOME 1 END")) << shownText().substr(0, 200);
  EXPECT_EQ(ended, 1u);

  // Only the first pieces of this one are written when Back comes.
  course.write("HTML/short.html",
               "<p id=\"body\">SHORT</p>" + repeated("<p>Stars rise in the east.</p>", 200 * 1024));
  form->htmlDoc.navigate("about:blank?page:short");
  ASSERT_TRUE(
      waitFor([&] { return page("return String(!!document.getElementById('body'))") == "true"; }));
  xdotool("key alt+Left");
  EXPECT_TRUE(shows("HEAD HOME 1 END")) << shownText().substr(0, 200);
  EXPECT_EQ(ended, 1u);
  EXPECT_EQ(errorBoxText(), "");
  g_signal_handler_disconnect(form->htmlDoc.widget(), counting);
}

}  // namespace
