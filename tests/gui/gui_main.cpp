#include <adwaita.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "../../view/rendering.h"
#include "desktopRecorder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  g_set_application_name("gui_tests");
  installDesktopRecorder();
  // The window and the page drawn as the program draws them.
  chooseRenderers();
  gtk_init();
  // The program's style: libadwaita's, which follows the desktop's colour scheme.
  adw_init();
  return RUN_ALL_TESTS();
}
