/*
 * Checks what RuntimeFolder does to the process's environment while it lives and what is left
 * afterwards. Each test sets its starting variables through Environment, makes the RuntimeFolder
 * in an inner scope, looks at variables and folders there, and looks again once the scope has
 * ended. On the way expectGiven checks that programs started from this one get the user's
 * variables but not those the program set for itself. The environment is shared by the whole
 * process, so these tests cannot run side by side in one process.
 */
#include "../shell/runtimeFolder.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "../shell/ownVariables.h"
#include "TempFolder.h"

namespace {

// Keeps an unset variable apart from one set to an empty string. The value is copied because a
// later g_setenv or g_unsetenv may invalidate the pointer.
std::optional<std::string> variable(const char* name) {
  const char* value = g_getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> variableIn(char** environment, const char* name) {
  const char* value = g_environ_getenv(environment, name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// The slash keeps /tmp/ab from counting as inside /tmp/a. Only the text is compared, so the folder
// itself does not count as inside.
bool isInside(const std::string& path, const std::string& folder) {
  return path.starts_with(folder + "/");
}

// The variables a case sets, unset again whatever happens.
class Environment {
 public:
  // Clears the variables first, so that those of the session running the tests have no say. A name
  // given here must also stand in kNames, or the destructor leaves it set.
  explicit Environment(std::initializer_list<std::pair<const char*, std::string>> given) {
    for (const char* name : kNames) g_unsetenv(name);
    for (const auto& [name, value] : given) g_setenv(name, value.c_str(), TRUE);
  }
  ~Environment() {
    for (const char* name : kNames) g_unsetenv(name);
  }

  static constexpr const char* kNames[] = {"XDG_RUNTIME_DIR", "GST_REGISTRY_1_0", "GST_REGISTRY"};
};

// What programs the program starts get: the environment without the program's own variables.
void expectGiven(const char* name, const std::optional<std::string>& given) {
  // Covers both ways to start a program: an environment list and a GAppLaunchContext. An empty
  // optional as given means that the variable must be missing from both.
  char** environment = givenEnvironment();
  EXPECT_EQ(variableIn(environment, name), given) << name;
  g_strfreev(environment);
  GAppLaunchContext* context = g_app_launch_context_new();
  leaveOutOwnVariables(context);
  char** launched = g_app_launch_context_get_environment(context);
  EXPECT_EQ(variableIn(launched, name), given) << name;
  g_strfreev(launched);
  g_object_unref(context);
}

TEST(RuntimeFolder, GivesTheEngineAndGStreamerPrivateFoldersThatGoWithIt) {
  // Outlives the inner scope, as it would otherwise unset the variables itself and hide whether
  // RuntimeFolder does.
  const Environment none({});
  // Copied out of the inner scope, since the variables that name these paths are gone by the time
  // the paths are checked again.
  std::string runtime;
  std::string registry;
  {
    const RuntimeFolder folder;
    // An unset variable becomes an empty path, which the is_directory check below then refuses.
    runtime = variable("XDG_RUNTIME_DIR").value_or("");
    registry = variable("GST_REGISTRY_1_0").value_or("");
    EXPECT_TRUE(std::filesystem::is_directory(runtime)) << runtime;
    EXPECT_TRUE(isInside(registry, runtime)) << registry;
    // Only the folder has to exist: the file itself comes once GStreamer writes it.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(registry).parent_path()));
    EXPECT_FALSE(variable("GST_REGISTRY"));
    expectGiven("XDG_RUNTIME_DIR", std::nullopt);
    expectGiven("GST_REGISTRY_1_0", std::nullopt);
  }
  EXPECT_FALSE(std::filesystem::exists(runtime));
  EXPECT_FALSE(variable("XDG_RUNTIME_DIR"));
  EXPECT_FALSE(variable("GST_REGISTRY_1_0"));
}

TEST(RuntimeFolder, PutsGStreamersRegistryInTheSessionsRuntimeFolder) {
  const TempFolder session;
  const Environment given({{"XDG_RUNTIME_DIR", session.path()}});
  std::string registry;
  {
    const RuntimeFolder folder;
    EXPECT_EQ(variable("XDG_RUNTIME_DIR"), session.path());
    registry = variable("GST_REGISTRY_1_0").value_or("");
    EXPECT_TRUE(isInside(registry, session.path())) << registry;
    // The session's own folder is passed on to other programs; the registry put in it is not.
    expectGiven("XDG_RUNTIME_DIR", session.path());
    expectGiven("GST_REGISTRY_1_0", std::nullopt);
    // GStreamer writes it once the engine asks.
    g_file_set_contents(registry.c_str(), "registry", -1, nullptr);
  }
  // The registry written above, and whatever folder was made to hold it, must go, while the
  // session's folder itself stays.
  EXPECT_TRUE(std::filesystem::is_empty(session.path()));
  EXPECT_EQ(variable("XDG_RUNTIME_DIR"), session.path());
  EXPECT_FALSE(variable("GST_REGISTRY_1_0"));
}

TEST(RuntimeFolder, LeavesARegistryTheUserNamesAsItIs) {
  for (const char* name : {"GST_REGISTRY_1_0", "GST_REGISTRY"}) {
    const TempFolder session;
    const std::string chosen = session.path() + "/mine.bin";
    const Environment given({{"XDG_RUNTIME_DIR", session.path()}, {name, chosen}});
    {
      const RuntimeFolder folder;
      EXPECT_EQ(variable(name), chosen) << name;
      // Nothing hides the one the user named.
      const std::optional<std::string> versioned =
          std::string_view(name) == "GST_REGISTRY_1_0" ? std::optional(chosen) : std::nullopt;
      // GStreamer looks at GST_REGISTRY_1_0 before GST_REGISTRY, so setting the first would
      // override a user who named only the second.
      EXPECT_EQ(variable("GST_REGISTRY_1_0"), versioned) << name;
      expectGiven(name, chosen);
      // Checked while the RuntimeFolder still lives: with a registry chosen, nothing is even made
      // in the session's folder.
      EXPECT_TRUE(std::filesystem::is_empty(session.path())) << name;
    }
    EXPECT_EQ(variable(name), chosen) << name;
  }
}

}  // namespace
