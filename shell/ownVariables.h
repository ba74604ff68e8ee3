#pragma once

#include <string>

typedef struct _GAppLaunchContext GAppLaunchContext;

// Environment variables the program sets for itself and its engine, only where the user set none.
// They name folders that go when this process ends, so a program it starts gets the environment
// as the user gave it.
void setOwnVariable(const std::string& name, const std::string& value);
void unsetOwnVariable(const std::string& name);

// The environment for a program this one starts; free it with g_strfreev.
char** givenEnvironment();
// The same for a program the desktop starts through context.
void leaveOutOwnVariables(GAppLaunchContext* context);
