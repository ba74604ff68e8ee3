/*
 * Starts the program as a child process and checks its exit status and the text on its two output
 * streams. runProgram() waits for the child and returns a ProgramRun, so a test is a call followed
 * by expectations. The statuses tested are 0 for success, 1 for a course with errors or a display
 * that cannot be opened, and 2 for arguments the program cannot work with. Courses come from a
 * TempFolder or from SOURCE_DIR.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

// What one run left behind: status is the exit code, or -1 when the program could not be started
// or did not exit by itself, such as after a signal.
struct ProgramRun {
  int status;
  std::string output;
  std::string error;
};

// The program as a reader starts it, with no display to open; with a scratch folder named, as the
// folder for its temporary files and with no runtime folder of the session's.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& scratch = "") {
  // The vector borrows the characters of arguments, which outlive their use because the spawn is
  // synchronous. The closing null pointer marks the end of the list.
  std::vector<char*> argv{const_cast<char*>(VASTREL_PROGRAM)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // This is a copy, so the test's own environment stays as it is. The set and unset functions may
  // move the list, hence their result is assigned back each time.
  gchar** environment = g_get_environ();
  environment = g_environ_unsetenv(environment, "DISPLAY");
  environment = g_environ_unsetenv(environment, "WAYLAND_DISPLAY");
  if (!scratch.empty()) {
    environment = g_environ_setenv(environment, "TMPDIR", scratch.c_str(), TRUE);
    environment = g_environ_unsetenv(environment, "XDG_RUNTIME_DIR");
  }
  gchar* output = nullptr;
  gchar* error = nullptr;
  int wait = 0;
  ProgramRun run{-1, {}, {}};
  // No flag asks for a search in PATH, so VASTREL_PROGRAM has to be a path to the program. The
  // child inherits the working folder, which a TempFolder may have changed.
  if (g_spawn_sync(nullptr, argv.data(), environment, G_SPAWN_DEFAULT, nullptr, nullptr, &output,
                   &error, &wait, nullptr)) {
    run = {WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, output, error};
  }
  // Both are still null when the spawn failed, which g_free() accepts.
  g_free(output);
  g_free(error);
  g_strfreev(environment);
  return run;
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
  const ProgramRun help = runProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind() with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(help.output.rfind("Usage:\n  vastrel [OPTION…] [COURSE]\n", 0), 0u) << help.output;
  for (const char* option : {"-h, --help", "-V, --version"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.error, "");
  EXPECT_EQ(runProgram({"-h"}).output, help.output);

  const ProgramRun version = runProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("vastrel 1.0.0.0\n", 0), 0u) << version.output;
  EXPECT_NE(version.output.find("License MIT"), std::string::npos);
  EXPECT_EQ(runProgram({"-V"}).output, version.output);
}

TEST(CommandLine, StartUpErrorsAreOneLineAndOpenNoWindow) {
  TempFolder root;
  root.write("empty/notes.txt", "");
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::string here = root.path();
  for (const Case& c : std::vector<Case>{
           {{"--colour"}, "vastrel: Unknown option --colour; see 'vastrel --help'\n"},
           {{here + "/nowhere"}, "vastrel: " + here + "/nowhere: No such file or directory\n"},
           {{here + "/empty"},
            "vastrel: " + here + "/empty: not a course: there is no HTML/head.html\n"},
           {{here, here}, "vastrel: more than one COURSE: " + here + "; see 'vastrel --help'\n"},
       }) {
    const ProgramRun run = runProgram(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments[0];
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.output, "");
  }
}

// Only the window needs a display; without one the start ends in one line, before anything of
// the desktop's session is asked for, and takes away the folders it made for the engine.
TEST(CommandLine, AWindowWithNoDisplayToOpenEndsWithStatusOneAndLeavesNothing) {
  TempFolder scratch;
  // With TMPDIR set to the scratch folder, anything the program leaves among its temporary files
  // shows up in the listing below.
  const ProgramRun run = runProgram({SOURCE_DIR}, scratch.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.error, "vastrel: cannot open display: \n");
  GDir* left = g_dir_open(scratch.path().c_str(), 0, nullptr);
  ASSERT_NE(left, nullptr);
  // g_dir_read_name() leaves out "." and "..", so a null first name means the folder is empty.
  EXPECT_EQ(g_dir_read_name(left), nullptr) << "left in the folder for temporary files";
  g_dir_close(left);
}

TEST(CommandLine, CheckNeedsNoDisplayAndSaysByItsStatusWhetherThereAreErrors) {
  TempFolder broken;
  broken.write("HTML/head.html", "<html><body>\n");
  broken.write("HTML/homepage.html", "<a href=\"about:blank?page:lesson9\">9</a>\n");
  broken.write("HTML/end.html", "</body></html>\n");
  const std::string error =
      "HTML/homepage.html:1: error: page \"lesson9\" not found (HTML/lesson9.html)\n";

  const ProgramRun clean = runProgram({"--check", SOURCE_DIR});
  EXPECT_EQ(clean.status, 0) << clean.output << clean.error;
  EXPECT_NE(clean.output.find(" pages checked: 0 errors, 0 warnings, 0 notes\n"), std::string::npos)
      << clean.output;

  // The HTML folder is given instead of the course, and the paths in the findings still start with
  // HTML/.
  const ProgramRun faulty = runProgram({"--check", broken.path() + "/HTML"});
  EXPECT_EQ(faulty.status, 1);
  EXPECT_EQ(faulty.output,
            error + "1 page checked: 1 error, 0 warnings, 0 notes (1 missing page)\n");

  const ProgramRun json = runProgram({"--check", "--format=json", broken.path()});
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.output.find("\"errors\" : 1"), std::string::npos) << json.output;

  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Status 2 keeps a wrong command line or path apart from status 1, which says that the check ran
  // and found errors.
  for (const Case& c :
       std::vector<Case>{{{"--check", "--format=xml", broken.path()},
                          "vastrel: unknown format xml: text or json; see 'vastrel --help'\n"},
                         {{"--format=json", broken.path()},
                          "vastrel: --format goes with --check; see 'vastrel --help'\n"},
                         {{"--quiet", broken.path()},
                          "vastrel: --quiet goes with --check; see 'vastrel --help'\n"},
                         {{"--check", broken.path() + "/nowhere"},
                          "vastrel: " + broken.path() + "/nowhere: No such file or directory\n"}}) {
    const ProgramRun run = runProgram(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments[0];
    EXPECT_EQ(run.error, c.error);
  }
}

// For a CI log: the errors, then the summary that counts everything. JSON keeps everything.
TEST(CommandLine, QuietCheckListsOnlyTheErrors) {
  TempFolder course;
  course.write("HTML/head.html", "<html><body>\n");
  course.write("HTML/homepage.html",
               "<a href=\"about:blank?page:lesson1#gone\">1</a>\n"
               "<a href=\"about:blank?page:lesson9\">9</a>\n"
               "<a href=\"https://www.example.org/\">web</a>\n");
  course.write("HTML/lesson1.html", "<p>One</p>\n");
  course.write("HTML/end.html", "</body></html>\n");
  for (const char* quiet : {"--quiet", "-q"}) {
    const ProgramRun run = runProgram({"--check", quiet, course.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "HTML/homepage.html:2: error: page \"lesson9\" not found (HTML/lesson9.html)\n"
              "2 pages checked: 1 error, 1 warning, 1 note (1 missing page, 1 missing section, 1 "
              "web address)\n");
  }
  const ProgramRun json = runProgram({"--check", "-q", "--format=json", course.path()});
  EXPECT_NE(json.output.find("\"kind\" : \"missing-section\""), std::string::npos) << json.output;
  EXPECT_NE(json.output.find("\"kind\" : \"web-address\""), std::string::npos) << json.output;
}

}  // namespace
