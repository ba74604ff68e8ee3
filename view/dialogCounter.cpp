/*
 * Counts only the dialogs it admits; after a stop it admits none.
 */
#include "dialogCounter.h"

bool DialogCounter::admit() {
  if (stopped_) return false;
  ++shown_;
  return true;
}
