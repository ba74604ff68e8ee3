#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "../../shell/runtimeFolder.h"
#include "../../view/rendering.h"
#include "desktopRecorder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  g_set_application_name("gui_tests");
  installDesktopRecorder();
  // The folders the program keeps while it runs, as it keeps them.
  const RuntimeFolder runtimeFolder;
  // The window and the page drawn as the program draws them.
  chooseRenderers();
  gtk_init();
  return RUN_ALL_TESTS();
}
