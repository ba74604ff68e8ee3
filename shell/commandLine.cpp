/*
 * Turns the arguments into a StartUp value and leaves printing and exiting to the caller. GOption
 * parses a copy of the list, then the checks run in a fixed order: parse failure, help, version,
 * options that do not fit together, and last the course folder through findCourse. The first check
 * that settles the matter returns, mostly through ended(), which sets exitStatus. A result without
 * exitStatus tells the caller to carry on.
 */
#include "commandLine.h"

#include <glib.h>

#include <memory>
#include <vector>

#include "../pages/courseAddress.h"
#include "../text/GlibText.h"
#include "courseFolder.h"

namespace {

const char kSummary[] =
    "Shows the course in the folder COURSE, or in the current folder. With --check, checks it.";
const char kDescription[] =
    "COURSE is the folder that holds the course's page set, the folder HTML, or the HTML folder\n"
    "itself, or a file in it. See vastrel(1) for the page set and the keys.";

std::string versionText(const char* program) {
  return std::string(program) + " " VASTREL_VERSION
                                "\n"
                                "Copyright (C) 2026 The Vastrel developers\n"
                                "License MIT: <https://opensource.org/licenses/MIT>\n"
                                "This is free software: you are free to change and redistribute "
                                "it.\nThere is NO WARRANTY, to the extent permitted by law.\n";
}

// The flags not named here keep their defaults, so a result that ends the program never asks for a
// check.
StartUp ended(int status, std::string output, std::string error) {
  return {.exitStatus = status,
          .output = std::move(output),
          .error = std::move(error),
          .courseFolder = {}};
}

}  // namespace

StartUp parseCommandLine(int argc, char** argv) {
  const char* program = g_get_prgname() ? g_get_prgname() : "vastrel";
  const std::string tryHelp = std::string("; see '") + program + " --help'\n";
  // GOption writes a whole gboolean, which is an int, through each address, so these cannot be
  // bool.
  gboolean help = FALSE;
  gboolean version = FALSE;
  gboolean check = FALSE;
  gboolean quiet = FALSE;
  gchar* format = nullptr;
  // The table points at the locals above, so it is good only inside this call. The entry with a
  // null name ends it.
  const GOptionEntry entries[] = {
      {"help", 'h', G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE, &help, "Show this help and exit",
       nullptr},
      {"version", 'V', G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE, &version, "Show the version and exit",
       nullptr},
      {"check", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE, &check,
       "Check the course's links and files instead of showing it", nullptr},
      {"format", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_STRING, &format,
       "How --check reports: text (the default) or json", "FORMAT"},
      {"quiet", 'q', G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE, &quiet,
       "With --check, list only the errors, then the summary", nullptr},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr}};

  using Context = std::unique_ptr<GOptionContext, decltype(&g_option_context_free)>;
  const Context context(g_option_context_new("[COURSE]"), g_option_context_free);
  // Our own --help, so that parsing never ends the process itself.
  g_option_context_set_help_enabled(context.get(), FALSE);
  g_option_context_set_summary(context.get(), kSummary);
  g_option_context_set_description(context.get(), kDescription);
  g_option_context_add_main_entries(context.get(), entries, nullptr);

  // Parsing takes the options out of the list it is given, not out of the caller's.
  std::vector<char*> arguments(argv, argv + argc);
  int count = argc;
  char** list = arguments.data();
  GError* failure = nullptr;
  // Parsing lowers count and closes the gaps in list, with the program's name still first. For
  // `vastrel --check demo`, count goes from 3 to 2 and list[1] becomes "demo".
  const bool parsed = g_option_context_parse(context.get(), &count, &list, &failure);
  // Copied and freed ahead of every return below. An empty --format counts as none given, since
  // both end up as an empty string.
  const std::string formatName = format ? format : "";
  g_free(format);
  if (!parsed) {
    const std::string message = failure->message;
    g_error_free(failure);
    return ended(kExitUsage, {}, std::string(program) + ": " + message + tryHelp);
  }
  // Help and version come before the checks on combinations, so `--help --quiet` prints the help
  // and ends with 0 although --quiet lacks --check.
  if (help) {
    return ended(0, GlibText(g_option_context_get_help(context.get(), TRUE, nullptr)).get(), {});
  }
  if (version) return ended(0, versionText(program), {});
  // The program's name is counted too: 2 means one COURSE, and from 3 on list[2] is the first one
  // too many.
  if (count > 2) {
    return ended(kExitUsage, {},
                 std::string(program) + ": more than one COURSE: " + list[2] + tryHelp);
  }
  if (!formatName.empty() && !check) {
    return ended(kExitUsage, {}, std::string(program) + ": --format goes with --check" + tryHelp);
  }
  if (quiet && !check) {
    return ended(kExitUsage, {}, std::string(program) + ": --quiet goes with --check" + tryHelp);
  }
  // The comparison is exact, so "JSON" is refused.
  if (!formatName.empty() && formatName != "text" && formatName != "json") {
    return ended(
        kExitUsage, {},
        std::string(program) + ": unknown format " + formatName + ": text or json" + tryHelp);
  }
  // No exit status and an empty courseFolder: start in the current folder, which is not looked up
  // here.
  if (count < 2 && !check) return {};

  // Without a COURSE only --check gets this far, and the working folder then passes through the
  // same lookup as a folder that was given.
  const std::string given = count == 2 ? list[1] : workingFolder();
  const CourseLookup course = findCourse(given);
  if (course.folder.empty()) {
    return ended(kExitUsage, {},
                 std::string(program) + ": " + given + ": " + course.problem + "\n");
  }
  StartUp startUp;
  startUp.courseFolder = course.folder;
  startUp.check = check;
  // False for "text" and for no format at all; a format without --check was turned away above.
  startUp.json = formatName == "json";
  startUp.quiet = quiet;
  return startUp;
}
