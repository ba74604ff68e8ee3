/*
 * Pins down when stopping dialogs is offered, by reading the offer after each admitted dialog, and
 * shows that newDocument takes back both the offer and a stop.
 */
#include "../view/dialogCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogCounter, OffersToStopFromTheThirdDialogOfADocument) {
  DialogCounter counter;
  for (unsigned dialog = 1; dialog <= 5; ++dialog) {
    ASSERT_TRUE(counter.admit());
    EXPECT_EQ(counter.offersStop(), dialog >= 3) << dialog;
  }
  counter.newDocument();
  ASSERT_TRUE(counter.admit());
  EXPECT_FALSE(counter.offersStop());
}

TEST(DialogCounter, StoppedHoldsUntilTheNextDocument) {
  DialogCounter counter;
  for (int dialog = 0; dialog < 3; ++dialog) counter.admit();
  counter.stop();
  // Asked twice, since a refusal must not lift the stop.
  EXPECT_FALSE(counter.admit());
  EXPECT_FALSE(counter.admit());
  counter.newDocument();
  EXPECT_TRUE(counter.admit());
}

}  // namespace
