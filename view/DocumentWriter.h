#pragma once

#include <glib.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../pages/HtmlView.h"
#include "../pages/pieceSchedule.h"
#include "writeCalls.h"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _GVariant GVariant;
typedef struct _WebKitUserMessage WebKitUserMessage;

// Carries the document operations of the page assembly into the page, in order, in as few script
// calls as it can: what is issued while a call is out goes together in the next one, and long texts
// go in pieces of growing size, a call each, so that the page shows what it has meanwhile. A
// failure in the page drops what is left for that document and is reported.
//
// A page's first call may also go ahead, as the navigation to it is let through, for the web
// process to run as soon as the page's empty document has loaded. When the document completes, the
// first call the page assembly makes then is not sent if it is the same: the one ahead stands for
// it.
class DocumentWriter : public std::enable_shared_from_this<DocumentWriter> {
 public:
  using Failed = std::function<void(const std::string& message)>;
  DocumentWriter(WebKitWebView* view, Failed failed);
  ~DocumentWriter();

  // A handle on the document of the current load.
  std::shared_ptr<HtmlDocument> document();
  // A new document has replaced the old, or is on its way: what is left for the old one is
  // dropped.
  void documentReplaced();

  // While one lives, operations gather and go to the page together when it ends: one script call
  // for a whole page.
  class Batch {
   public:
    explicit Batch(DocumentWriter& writer);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    DocumentWriter& writer_;
  };

  // Whether the page is busy with a call that it is expected to need longer for than ending the
  // web process and starting again: a navigation then does not wait for it.
  bool writingLongPiece() const;

  void issue(unsigned generation, PendingOp op);

  // The navigation to address has been let through: what write puts into the document it is
  // given goes ahead, as far as the first call carries. What went ahead before is dropped. A
  // failure to write or read goes untold: the page assembly meets it again as the document
  // completes.
  void writeAhead(const std::string& address,
                  const std::function<void(std::shared_ptr<HtmlDocument>)>& write);
  // What went ahead of a load still to end is not to run: the program starts a navigation of its
  // own.
  void dropAhead();
  // The web process has ended, and what went ahead with it.
  void forgetAhead();
  // The load of address has ended. What went ahead stands only if it was for that address and
  // the web process took it as the load's empty document loaded; it runs whether or not it is
  // used, so the first call after the load either is the same, or writes over it.
  void loadFinished(const std::string& address);
  // What the web process tells of the call that went ahead; false for a message of another kind.
  bool aheadMessage(WebKitUserMessage* message);

 private:
  struct Call;
  struct Ahead;

  void flush();
  // Sends the library in the web process a message; parameters may be floating.
  void tell(const char* name, GVariant* parameters);
  // Whether the call with these arguments went ahead: it is then awaited as if just sent.
  bool wentAhead(GVariant* arguments);
  void send(const std::string& script, GVariant* arguments);
  void finished(unsigned call, bool ok, const std::string& message);
  // Since the call out was sent.
  double secondsOut() const;

  WebKitWebView* view_;
  Failed failed_;
  // Counts documents: operations on an earlier one are dropped.
  unsigned generation_ = 0;
  // Always for the current document: those for an earlier one are never queued.
  std::deque<PendingOp> pending_;
  // The call whose answer is awaited. The engine may never answer a call that a new document
  // overtook, so a new document forgets it.
  std::optional<unsigned> inFlight_;
  size_t bytesInFlight_ = 0;
  gint64 sentAt_ = 0;
  unsigned callsMade_ = 0;
  PieceSchedule schedule_;
  int held_ = 0;
  // Sent ahead of a load still to end.
  std::unique_ptr<Ahead> ahead_;
  // Sent ahead and standing for the current document's first call, until the web process answers.
  // A later decision, a frame's in the page among them, leaves it be.
  std::optional<unsigned> standingAhead_;
};
