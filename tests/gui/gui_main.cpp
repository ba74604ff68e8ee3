#include <adwaita.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../shell/runtimeFolder.h"
#include "../../view/rendering.h"
#include "desktopRecorder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  g_set_application_name("gui_tests");
  installDesktopRecorder();
  // As the program does: the engine's run-time files out of the home, gone at the end.
  const RuntimeFolder runtimeFolder;
  // The window and the page drawn as the program draws them.
  chooseRenderers();
  gtk_init();
  // The program's style: libadwaita's, which follows the desktop's colour scheme.
  adw_init();
  const int failed = RUN_ALL_TESTS();
  // Tests without a course window of their own are checked here, together.
  const std::vector<std::string> left = takeFilesLeftInHome();
  for (const std::string& file : left) std::fprintf(stderr, "left in the home: %s\n", file.c_str());
  return failed || !left.empty();
}
