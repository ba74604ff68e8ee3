#include <gtest/gtest.h>
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  g_set_application_name("gui_tests");
  gtk_init();
  return RUN_ALL_TESTS();
}
