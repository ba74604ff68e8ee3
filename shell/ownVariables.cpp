/*
 * Keeps a record of the environment variables set here, so that they can be left out for child
 * processes. Setting and unsetting keep the record in step with the process environment.
 */
#include "ownVariables.h"

#include <gio/gio.h>

#include <set>

namespace {

std::set<std::string>& ownNames() {
  static std::set<std::string> names;
  return names;
}

}  // namespace

void setOwnVariable(const std::string& name, const std::string& value) {
  g_setenv(name.c_str(), value.c_str(), TRUE);
  ownNames().insert(name);
}

void unsetOwnVariable(const std::string& name) {
  // erase() returns 0 for a name not set here, so a variable of the user's stays.
  if (ownNames().erase(name)) g_unsetenv(name.c_str());
}

char** givenEnvironment() {
  char** environment = g_get_environ();
  for (const std::string& name : ownNames()) {
    // The call consumes the old array; only the one returned may be used.
    environment = g_environ_unsetenv(environment, name.c_str());
  }
  return environment;
}

void leaveOutOwnVariables(GAppLaunchContext* context) {
  for (const std::string& name : ownNames()) g_app_launch_context_unsetenv(context, name.c_str());
}
