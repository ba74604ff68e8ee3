#pragma once

// Counts the script dialogs of one document. From the third on, the reader may stop the page
// showing more; that holds until the next document, and its dialogs are answered as cancelled.
class DialogCounter {
 public:
  static constexpr unsigned kOfferFrom = 3;

  void newDocument() { *this = {}; }
  // A dialog is asked for: false when the reader has stopped them.
  bool admit();
  // The dialog just admitted offers to stop the page's dialogs.
  bool offersStop() const { return shown_ >= kOfferFrom; }
  void stop() { stopped_ = true; }

 private:
  unsigned shown_ = 0;
  bool stopped_ = false;
};
