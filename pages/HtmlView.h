#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <utility>

// A text handed over as it is read, so that the start of a long one can go into the document
// before its end has been read.
class TextSource {
 public:
  virtual ~TextSource() = default;
  // The next piece: about budget bytes (at least one character while any is left), whole
  // characters only. Throws std::exception with a message naming the cause when reading fails.
  virtual std::string next(size_t budget) = 0;
  // Whether all of the text has been given.
  virtual bool done() const = 0;
  // About how many bytes are still to come, as far as is known: for sharing the text out between
  // calls, never for the text itself.
  virtual size_t left() const = 0;
};

// The current document of the view, as the page assembly writes it. Operations run in the order
// issued; the first write after a load starts a new document in place of the loaded one. A failure
// inside the page, or a text source that fails to read, ends the remaining operations on that
// document and is reported through HtmlViewEvents::documentFailed. None of them raises a
// navigation notification.
class HtmlDocument {
 public:
  virtual ~HtmlDocument() = default;
  // Appends the text and a line end.
  virtual void writeln(std::string text) = 0;
  // Appends the text the source gives, and a line end, as writeln does. By default the source is
  // read whole first.
  virtual void writelnFrom(std::unique_ptr<TextSource> text);
  // Sets the body's border style, once the body exists.
  virtual void setBodyBorderStyle(const std::string& style) = 0;
  // Ends writing; the written document is shown complete.
  virtual void close() = 0;
  // Once the document is complete and laid out, scrolls the element of that id into view, or else
  // the first anchor of that name, as a browser does for an address's fragment. Nothing when there
  // is neither.
  virtual void scrollToElement(const std::string& name) = 0;
};

inline void HtmlDocument::writelnFrom(std::unique_ptr<TextSource> text) {
  std::string whole;
  while (!text->done()) {
    std::string piece = text->next(std::numeric_limits<size_t>::max());
    if (whole.empty()) {
      whole = std::move(piece);
    } else {
      whole += piece;
    }
  }
  writeln(std::move(whole));
}

// The embedded HTML view as the rest of the program knows it.
class HtmlView {
 public:
  virtual ~HtmlView() = default;
  // Returns at once; the notifications follow from the main loop. An empty address does nothing.
  virtual void navigate(const std::string& address) = 0;
  // The document of the last completed load. One that cannot be written as HTML fails: here with
  // std::runtime_error, or at its first operation, reported as any failure inside the page.
  virtual std::shared_ptr<HtmlDocument> document() = 0;
};

// The view's notifications, for the main frame only, each with the address as the view reports it.
class HtmlViewEvents {
 public:
  virtual ~HtmlViewEvents() = default;
  virtual void beforeNavigate(const std::string& address) = 0;
  // The view is on its way to address and may write into its document early what is written into
  // ahead now. It does so only if what documentComplete then writes begins the same way, so a page
  // comes out the same either way.
  virtual void documentComing(const std::string& /*address*/,
                              std::shared_ptr<HtmlDocument> /*ahead*/) {}
  virtual void navigateComplete(const std::string& address) = 0;
  virtual void documentComplete(const std::string& address) = 0;
  virtual void documentFailed(const std::string& message) = 0;
};
